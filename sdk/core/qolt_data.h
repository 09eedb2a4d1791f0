#pragma once

#include "sdk/core/ad_vocabulary.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct Vector2f {
    float x = 0.0f;
    float y = 0.0f;
};

// One configured ad unit. Its ID everywhere in the kit is its position in its format's list.
struct AdUnitData {
    AD_NETWORK network = AD_NETWORK::Base;
    std::string UnitId;
    std::string ViewTemplate; // template key of a native unit's view
    Vector2f Size;
    Vector2f Position;
    bool isAutoLoad = true;
};

struct ListAdUnitData {
    std::vector<AdUnitData> AdUnitDatas;
};

// Format to its units. Kept as a map so that "no entry for a format" stays expressible.
using DictionAdUnit = std::map<AD_TYPE, ListAdUnitData>;

// Key to value text, in the order the asset lists them (the debug popup walks them in order).
class DictRemoteData {
public:
    void set(const std::string& key, std::string value);
    const std::string* find(const std::string& key) const;
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// The kit's configuration asset. Keys and app ids are not stored with it: they are filled from the
// settings file at load time (see qolt_data_reader.h).
class QOLT_Data {
public:
    QOLT_Data();

    std::int32_t NativeTrickRate = 0;
    std::string AppFlyer_DevKey;
    std::string Facebook_AppID;
    std::string ad_impression_key = "ad_impression";
    bool IsMediationDebugger = false;
    AD_NETWORK MEDIATION_NETWORK = AD_NETWORK::Base;
    std::string AppLovin_SDK_Key;
    DictionAdUnit adUnits;
    std::map<AD_TYPE, bool> KeepTryReload;
    sdk::BannerPosition BannerPosition = BannerPosition::CenterLeft;
    sdk::BannerPosition MrecsPosition = BannerPosition::Centered;
    sdk::BannerPosition CollapsePosition = BannerPosition::Centered;
    bool BannerDefaultShow = false;
    bool MrecsDefaultShow = false;
    bool IsAdptiveBanner = false;
    DictRemoteData FirebaseRemoteDatas;
    bool NO_ADS = false;
    bool NoReward = false;

    // Unit ids of the format in list order, only those of the network when one is given.
    // Adds an empty list for a format the map lacks.
    std::vector<std::string> getAdUnitIds(AD_TYPE format, std::optional<AD_NETWORK> network = std::nullopt);
    // Network of the unit at position ID; Base when the format has no entry or the ID is out of range.
    AD_NETWORK getAdNetOfID(AD_TYPE format, std::int32_t ID) const;
    // Network of the first unit of the format with that unit id; Base when none matches.
    AD_NETWORK getAdNetOfID(AD_TYPE format, const std::string& unitId) const;

    // The units of a format, or nothing when the map has no entry.
    const std::vector<AdUnitData>* units(AD_TYPE format) const;
};

} // namespace sdk
