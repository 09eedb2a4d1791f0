/*
 * Checks the tables and lookups that turn a language name into a country code and decide whether
 * that country lies in the European Economic Area, then the conversion of clock times to seconds
 * and milliseconds. The lookups come in two forms, one taking text and one taking a device whose
 * system language is read first. Text is matched exactly, and a language without a country of its
 * own in the lookup ends up as us.
 */
#include "engine/device/device.h"
#include "framework/utilities/region_helper.h"
#include "framework/utilities/time_utils.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fu = framework::utilities;
using fu::RegionHelper;

TEST(RegionHelper, TablesAreComplete) {
    // A table declared with more slots than values would hold empty views in the rest, which this
    // finds.
    auto filled = [](const auto& table) { return std::ranges::none_of(table, &std::string_view::empty); };
    EXPECT_TRUE(filled(RegionHelper::ListLang));
    EXPECT_TRUE(filled(RegionHelper::ListLangCode));
    EXPECT_TRUE(filled(RegionHelper::ListCountryCode));
    EXPECT_TRUE(filled(RegionHelper::ListEUCountryCode));
    EXPECT_TRUE(filled(RegionHelper::ListEEACountryCode));
    // The last name and the last code must belong to the same language, so an entry added to one
    // table alone at the end shows up here.
    EXPECT_EQ(RegionHelper::ListLang.back(), "zhuang, chuang");
    EXPECT_EQ(RegionHelper::ListLangCode.back(), "za");
}

TEST(RegionHelper, CountryCodeFromALanguageName) {
    struct Case {
        const char* lang;
        const char* country;
    };
    // Two languages may share a country, as Catalan and Basque do. The us rows include real
    // languages such as Polish, so giving one of them its own country means changing its row.
    const std::vector<Case> cases = {
        {"English", "us"}, {"French", "fr"},        {"Chinese", "cn"},    {"Catalan", "es"},
        {"Basque", "es"},  {"SerboCroatian", "hr"}, {"Greek", "gr"},      {"ChineseSimplified", "us"},
        {"Unknown", "us"}, {"Norwegian", "us"},     {"Latvian", "us"},    {"Polish", "us"},
        {"", "us"},        {"Japanese", "jp"},      {"Vietnamese", "vn"}, {"Icelandic", "is"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegionHelper::getCountryCodeByLang(c.lang), c.country) << c.lang;
        EXPECT_EQ(RegionHelper::getCountryCodeByDeviceLang(c.lang), c.country) << c.lang;
    }
}

TEST(RegionHelper, EuropeanEconomicArea) {
    struct Case {
        const char* code;
        bool inside;
    };
    // Iceland and Liechtenstein are in the area without being in the EU, and Switzerland is in
    // neither. Codes count in lower case only, so GR is refused.
    for (const auto& c : std::vector<Case>{{"gr", true},
                                           {"hr", true},
                                           {"is", true},
                                           {"li", true},
                                           {"se", true},
                                           {"GR", false},
                                           {"ch", false},
                                           {"us", false},
                                           {"", false}}) {
        EXPECT_EQ(RegionHelper::isEUAndEEACountry(c.code), c.inside) << c.code;
    }
}

TEST(RegionHelper, TheDeviceLanguageFormsReadTheDevicesSystemLanguage) {
    struct Case {
        const char* language;
        const char* country;
        bool inside;
    };
    engine::Device device;
    for (const auto& c : std::vector<Case>{
             {"English", "us", false}, {"Greek", "gr", true}, {"Icelandic", "is", true}, {"Unknown", "us", false}}) {
        // The same device changes language between rows, so a result remembered from an earlier
        // call would fail here.
        device.setSystemLanguage(c.language);
        EXPECT_EQ(RegionHelper::getCountryCodeByDeviceLang(device), c.country) << c.language;
        EXPECT_EQ(RegionHelper::isEUAndEEACountry(device), c.inside) << c.language;
    }
}

TEST(TimeUtils, SecondsAndMillisecondsSinceTheEpoch) {
    using namespace std::chrono;
    const auto oneSecond = system_clock::time_point(seconds(1));
    EXPECT_DOUBLE_EQ(fu::TimeUtils::localSeconds(oneSecond), 1.0);
    // The 123 milliseconds would be lost if seconds were cut to whole numbers. As 1700000000.123
    // has no exact double, the comparison has to allow for rounding.
    const auto instant = system_clock::time_point(milliseconds(1'700'000'000'123));
    EXPECT_DOUBLE_EQ(fu::TimeUtils::localMilliSeconds(instant), 1000.0 * fu::TimeUtils::localSeconds(instant));
    EXPECT_DOUBLE_EQ(fu::TimeUtils::localMilliSeconds(instant), 1'700'000'000'123.0);
}
