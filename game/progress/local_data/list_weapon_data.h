#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One weapon and whether it is bought.
struct WeaponData {
    std::int32_t Id = 0;
    bool Unlocked = false;
};
BOOST_DESCRIBE_STRUCT(WeaponData, (), (Id, Unlocked))

// The saved weapons; a missing record is made on first use by the local-data facade.
class ListWeaponData : public framework::ILocalData {
public:
    std::vector<std::shared_ptr<WeaponData>> ListWeapon;

    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListWeaponData, (), (ListWeapon))

const framework::LocalDataType& LocalDataTypeOf(ListWeaponData*);

} // namespace game
