/*
 * Turns the configuration asset's JSON text into a QOLT_Data and picks the resource that text
 * comes from. loadQoltData resolves the ad profile to a resource, reads it, hands the text to
 * parseQoltData and then copies three keys over from the settings. The small readers report a bad
 * field by throwing through fail(), and loadQoltData catches that, logs it and goes on with a
 * default object, so an asset counts whole or not at all. A direct caller of parseQoltData gets
 * the exception itself.
 */
#include "sdk/core/qolt_data_reader.h"

#include "engine/json/json_limits.h"
#include "engine/json/json_number.h"
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Callers rely on this not returning: they use the checked value on the next line without an else.
// fail("NO_ADS", "must be true or false") throws with the text: QOLT_Data: "NO_ADS" must be true
// or false.
[[noreturn]] void fail(const std::string& field, const std::string& what) {
    throw std::runtime_error("QOLT_Data: \"" + field + "\" " + what);
}

template <typename E>
E readEnum(const Json& value, const std::string& field) {
    // Tested before get(), whose own type error would not name the field. A number is refused even
    // when it equals an enumerator's value.
    if (!value.is_string()) {
        fail(field, "must be a name");
    }
    auto parsed = parseEnum<E>(value.get<std::string>());
    if (!parsed) {
        fail(field, "has the unknown name \"" + value.get<std::string>() + "\"");
    }
    return *parsed;
}

// An absent key leaves out as it was, which is how the member initializers of QOLT_Data and
// AdUnitData act as defaults. An explicit null counts as present and is refused. The text and
// enumeration readers below work the same way.
void readBool(const Json& doc, const char* key, bool& out) {
    if (auto it = doc.find(key); it != doc.end()) {
        if (!it->is_boolean()) {
            fail(key, "must be true or false");
        }
        out = it->get<bool>();
    }
}

void readString(const Json& doc, const char* key, std::string& out) {
    if (auto it = doc.find(key); it != doc.end()) {
        if (!it->is_string()) {
            fail(key, "must be a text");
        }
        out = it->get<std::string>();
    }
}

template <typename E>
void readEnumField(const Json& doc, const char* key, E& out) {
    if (auto it = doc.find(key); it != doc.end()) {
        out = readEnum<E>(*it, key);
    }
}

Vector2f readVector(const Json& value, const std::string& field) {
    // The size is tested before the elements are indexed, because indexing a const array past its
    // end is undefined. Whole numbers pass too: [320, 50] gives x = 320 and y = 50.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        fail(field, "must be [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// UnitId is the one member a unit must have, though an empty text passes; the others fall back to
// the initializers of AdUnitData. The field argument carries the path so far, so that a message
// points at the exact unit.
AdUnitData readUnit(const Json& value, const std::string& field) {
    if (!value.is_object()) {
        fail(field, "must be an object");
    }
    AdUnitData unit;
    readEnumField(value, "network", unit.network);
    if (auto it = value.find("UnitId"); it == value.end() || !it->is_string()) {
        fail(field + ".UnitId", "must be a text");
    } else {
        unit.UnitId = it->get<std::string>();
    }
    readString(value, "ViewTemplate", unit.ViewTemplate);
    if (auto it = value.find("Size"); it != value.end()) {
        unit.Size = readVector(*it, field + ".Size");
    }
    if (auto it = value.find("Position"); it != value.end()) {
        unit.Position = readVector(*it, field + ".Position");
    }
    readBool(value, "isAutoLoad", unit.isAutoLoad);
    return unit;
}

void readAdUnits(const Json& doc, QOLT_Data& data) {
    auto it = doc.find("adUnits");
    if (it == doc.end()) {
        return;
    }
    if (!it->is_object()) {
        fail("adUnits", "must map formats to unit lists");
    }
    for (const auto& [name, list] : it->items()) {
        const std::string field = "adUnits." + name;
        // The key is wrapped in a Json value so that the same name check serves it. An unknown
        // format name rejects the whole asset instead of being skipped.
        const AD_TYPE format = readEnum<AD_TYPE>(Json(name), field);
        if (!list.is_array()) {
            fail(field, "must be a list");
        }
        // The lookup creates the entry even when the list is empty, so a format written with [] is
        // present in the map, unlike one left out. Clearing makes the asset's list replace what
        // the object already held for the format instead of adding to it.
        auto& units = data.adUnits[format].AdUnitDatas;
        units.clear();
        // List order must be kept, since a unit's index is its ID. A bad unit therefore throws:
        // skipping it would shift the IDs of all units after it.
        for (std::size_t i = 0; i < list.size(); ++i) {
            units.push_back(readUnit(list[i], field + "[" + std::to_string(i) + "]"));
        }
    }
}

void readKeepTryReload(const Json& doc, QOLT_Data& data) {
    auto it = doc.find("KeepTryReload");
    if (it == doc.end()) {
        return;
    }
    if (!it->is_object()) {
        fail("KeepTryReload", "must map formats to true or false");
    }
    for (const auto& [name, value] : it->items()) {
        const std::string field = "KeepTryReload." + name;
        const AD_TYPE format = readEnum<AD_TYPE>(Json(name), field);
        if (!value.is_boolean()) {
            fail(field, "must be true or false");
        }
        // Set one format at a time, so formats the asset does not name stay as the object was
        // constructed.
        data.KeepTryReload[format] = value.get<bool>();
    }
}

void readRemoteDefaults(const Json& doc, QOLT_Data& data) {
    auto it = doc.find("FirebaseRemoteDatas");
    if (it == doc.end()) {
        return;
    }
    if (!it->is_object()) {
        fail("FirebaseRemoteDatas", "must map keys to texts");
    }
    for (const auto& [key, value] : it->items()) {
        // Numbers and booleans have to be written as texts here: "5" is taken, a bare 5 is
        // refused. This is stricter than the cached remote values, which the Firebase bridge
        // converts.
        if (!value.is_string()) {
            fail("FirebaseRemoteDatas." + key, "must be a text");
        }
        data.FirebaseRemoteDatas.set(key, value.get<std::string>());
    }
}

std::string readResourceText(std::string_view name) {
    auto text = KitEnvironment::resourceText(name);
    // Throwing sends a missing resource down the same path as a malformed one: loadQoltData logs
    // it and uses the defaults.
    if (!text) {
        throw std::runtime_error("built-in resource " + std::string(name) + " is missing");
    }
    return std::move(*text);
}

} // namespace

// The profile "eu" gives "QOLT_Data_eu", while "a/b" is logged and gives "QOLT_Data". Whether the
// named resource exists is not checked here; loadQoltData does that.
std::string qoltDataResourceFor(std::string_view adProfile) {
    if (adProfile.empty()) {
        return std::string(kQoltDataResource);
    }
    const bool plain = std::all_of(adProfile.begin(), adProfile.end(), [](char c) {
        // The cast matters: isalnum is undefined for a negative char, which bytes beyond ASCII can
        // be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!plain) {
        engine::log::error(std::string(CONSTANT::Prefix) + "==> ad profile \"" + std::string(adProfile) +
                           "\" is not a plain name, using the built-in configuration");
        return std::string(kQoltDataResource);
    }
    return std::string(kQoltDataResource) + "_" + std::string(adProfile);
}

QOLT_Data parseQoltData(std::string_view json) {
    // Checked on the raw text, so a document nested too deeply is refused before a tree is built
    // from it.
    if (const auto problem = engine::json::depthProblem(json)) {
        throw std::runtime_error("QOLT_Data: " + *problem);
    }
    // With exceptions switched off a syntax error yields a discarded value, which the next test
    // turns into the same error as a document that is not an object.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("QOLT_Data: not a JSON object");
    }
    // Filled locally and returned only after all readers have passed, so a throw leaves no
    // half-read configuration with the caller.
    QOLT_Data data;
    if (auto it = doc.find("NativeTrickRate"); it != doc.end()) {
        const auto rate = engine::json::exactInteger<std::int32_t>(*it);
        if (!rate) {
            fail("NativeTrickRate", "must be a whole number within the 32-bit range");
        }
        data.NativeTrickRate = *rate;
    }
    readString(doc, "ad_impression_key", data.ad_impression_key);
    readBool(doc, "IsMediationDebugger", data.IsMediationDebugger);
    readEnumField(doc, "MEDIATION_NETWORK", data.MEDIATION_NETWORK);
    readAdUnits(doc, data);
    readKeepTryReload(doc, data);
    readEnumField(doc, "BannerPosition", data.BannerPosition);
    readEnumField(doc, "MrecsPosition", data.MrecsPosition);
    readEnumField(doc, "CollapsePosition", data.CollapsePosition);
    readBool(doc, "BannerDefaultShow", data.BannerDefaultShow);
    readBool(doc, "MrecsDefaultShow", data.MrecsDefaultShow);
    readBool(doc, "IsAdptiveBanner", data.IsAdptiveBanner);
    readRemoteDefaults(doc, data);
    readBool(doc, "NO_ADS", data.NO_ADS);
    readBool(doc, "NoReward", data.NoReward);
    return data;
}

std::shared_ptr<QOLT_Data> loadQoltData(const KitSettings& settings) {
    auto data = std::make_shared<QOLT_Data>();
    try {
        std::string resource = qoltDataResourceFor(settings.adProfile);
        // A profile without a resource of its own falls back to the built-in asset. The built-in
        // name skips this test, as its absence is reported by readResourceText.
        if (resource != kQoltDataResource && !KitEnvironment::resourceText(resource)) {
            engine::log::error(std::string(CONSTANT::Prefix) + "==> no ad profile " + resource +
                               ", using the built-in configuration");
            resource = kQoltDataResource;
        }
        *data = parseQoltData(readResourceText(resource));
    } catch (const std::exception& e) {
        // The assignment above happens only after a complete parse, so after a throw data still
        // holds its constructed defaults.
        engine::log::error(std::string(CONSTANT::Prefix) + "==> " + e.what() + ", using the defaults");
    }
    // Kept outside the try block so that the keys are filled in even when the asset could not be
    // used.
    data->AppFlyer_DevKey = settings.AppFlyer_DevKey;
    data->Facebook_AppID = settings.Facebook_AppID;
    data->AppLovin_SDK_Key = settings.AppLovin_SDK_Key;
    return data;
}

std::shared_ptr<QOLT_Data> loadQoltData() {
    return loadQoltData(loadKitSettings());
}

} // namespace sdk
