#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Device;
}

namespace framework::utilities {

// Guesses a two-letter country code from an English language name, and tells whether a country code belongs
// to the European Union or the other European Economic Area states.
class RegionHelper {
public:
    static constexpr std::string_view COUNTRY_CODE_DEFAULT = "us";
    static constexpr std::string_view LANG_CODE_DEFAULT = "en";

    static const std::array<std::string_view, 182> ListLang;
    static const std::array<std::string_view, 182> ListLangCode;
    // Pairs: a language code at an even position, its country code at the next.
    static const std::array<std::string_view, 104> ListCountryCode;
    static const std::array<std::string_view, 27> ListEUCountryCode;
    static const std::array<std::string_view, 3> ListEEACountryCode;

    // The first language whose lower-case name contains the lower-cased `lang` gives the language code ("en"
    // when none does); its country comes from the pairs ("us" when it has none).
    static std::string getCountryCodeByLang(std::string_view lang);
    // The same for the device's system language as the engine names it ("English", "ChineseSimplified").
    static std::string getCountryCodeByDeviceLang(std::string_view systemLanguage);
    static std::string getCountryCodeByDeviceLang(const engine::Device& device);
    // Exact, case-sensitive comparison.
    static bool isEUAndEEACountry(std::string_view countryCode);
    // The same for the country guessed from the device's system language.
    static bool isEUAndEEACountry(const engine::Device& device);
};

} // namespace framework::utilities
