#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <string>

namespace framework {

// The table archive that was last unpacked: its version, MD5 hash and download address.
class BlueprintInfoData : public ILocalData {
public:
    std::string Version;
    std::string Hash;
    std::string Url;

    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(BlueprintInfoData, (), (Version, Hash, Url))

const LocalDataType& LocalDataTypeOf(BlueprintInfoData*);

} // namespace framework
