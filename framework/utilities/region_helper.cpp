/*
 * Turns a language name into a country code through constant tables and tests country codes for
 * membership in two lists. A lookup runs from name to language code by shared index, then from
 * language code to country code through a flat list of pairs, with a default at both steps. The
 * overloads taking a device only fetch its system language and pass it on. No state changes, so
 * calls may come in any order.
 */
#include "framework/utilities/region_helper.h"

#include "engine/device/device.h"

#include <algorithm>
#include <cctype>

namespace framework::utilities {

// clang-format off
const std::array<std::string_view, 182> RegionHelper::ListLang = {
    "abkhaz", "afar", "afrikaans", "akan", "albanian", "amharic", "arabic", "aragonese", "armenian", "assamese",
    "avaric", "avestan", "aymara", "azerbaijani", "bambara", "bashkir", "basque", "belarusian", "bengali", "bihari",
    "bislama", "bosnian", "breton", "bulgarian", "burmese", "catalan; valencian", "chamorro", "chechen", "chichewa;",
    "chinese", "chuvash", "cornish", "corsican", "cree", "serbocroatian", "czech", "danish", "divehi", "dutch",
    "english", "esperanto", "estonian", "ewe", "faroese", "fijian", "finnish", "french", "fula", "galician",
    "georgian", "german", "greek", "guarani", "gujarati", "haitian", "hausa", "hebrew", "herero", "hindi",
    "hiri motu", "hungarian", "interlingua", "indonesian", "interlingue", "irish", "igbo", "inupiaq", "ido",
    "icelandic", "italian", "inuktitut", "japanese", "javanese", "kalaallisut", "kannada", "kanuri", "kashmiri",
    "kazakh", "khmer", "kikuyu", "kinyarwanda", "kirghiz", "komi", "kongo", "korean", "kurdish", "kwanyama", "latin",
    "luxembourgish", "luganda", "limburgish", "lingala", "lao", "lithuanian", "luba-katanga", "latvian", "manx",
    "macedonian", "malagasy", "malay", "malayalam", "maltese", "mäori", "marathi", "marshallese", "mongolian",
    "nauru", "navajo", "norwegian", "north ndebele", "nepali", "ndonga", "norwegian nynorsk", "norwegian", "nuosu",
    "south ndebele", "occitan", "ojibwe", "church slavic", "oromo", "oriya", "ossetian", "panjabi", "päli",
    "persian", "polish", "pashto", "portuguese", "quechua", "romansh", "kirundi", "romanian", "russian", "sanskrit",
    "sardinian", "sindhi", "northern sami", "samoan", "sango", "serbian", "scottish gaelic", "shona", "sinhala",
    "slovak", "slovenian", "somali", "southern sotho", "spanish", "sundanese", "swahili", "swati", "swedish",
    "tamil", "telugu", "tajik", "thai", "tigrinya", "tibetan standard", "turkmen", "tagalog", "tswana", "tonga",
    "turkish", "tsonga", "tatar", "twi", "tahitian", "uighur", "ukrainian", "urdu", "uzbek", "venda", "vietnamese",
    "volapã¼k", "walloon", "welsh", "wolof", "western frisian", "xhosa", "yiddish", "yoruba", "zhuang, chuang",
};

// Parallel to ListLang: the code at an index belongs to the name at the same index, so "german"
// and "de" share one. Insert or remove in both tables at the same place and adjust both sizes in
// the header; too few entries still compile and leave empty ones at the end.
const std::array<std::string_view, 182> RegionHelper::ListLangCode = {
    "ab", "aa", "af", "ak", "sq", "am", "ar", "an", "hy", "as", "av", "ae", "ay", "az", "bm", "ba", "eu", "be", "bn",
    "bh", "bi", "bs", "br", "bg", "my", "ca", "ch", "ce", "ny", "zh", "cv", "kw", "co", "cr", "hr", "cs", "da", "dv",
    "nl", "en", "eo", "et", "ee", "fo", "fj", "fi", "fr", "ff", "gl", "ka", "de", "el", "gn", "gu", "ht", "ha", "he",
    "hz", "hi", "ho", "hu", "ia", "id", "ie", "ga", "ig", "ik", "io", "is", "it", "iu", "ja", "jv", "kl", "kn", "kr",
    "ks", "kk", "km", "ki", "rw", "ky", "kv", "kg", "ko", "ku", "kj", "la", "lb", "lg", "li", "ln", "lo", "lt", "lu",
    "lv", "gv", "mk", "mg", "ms", "ml", "mt", "mi", "mr", "mh", "mn", "na", "nv", "nb", "nd", "ne", "ng", "nn", "no",
    "ii", "nr", "oc", "oj", "cu", "om", "or", "os", "pa", "pi", "fa", "pl", "ps", "pt", "qu", "rm", "rn", "ro", "ru",
    "sa", "sc", "sd", "se", "sm", "sg", "sr", "gd", "sn", "si", "sk", "sl", "so", "st", "es", "su", "sw", "ss", "sv",
    "ta", "te", "tg", "th", "ti", "bo", "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk", "ur", "uz",
    "ve", "vi", "vo", "wa", "cy", "wo", "fy", "xh", "yi", "yo", "za",
};

// The two codes of a pair can differ, as in "uk" and "ua", and several languages may share a
// country: "ca", "eu" and "gl" all lead to "es".
const std::array<std::string_view, 104> RegionHelper::ListCountryCode = {
    "af", "za", "ar", "sa", "be", "by", "bg", "bg", "bs", "ba", "ca", "es", "cs", "cz", "da", "dk", "de", "de",
    "el", "gr", "en", "us", "es", "es", "et", "ee", "eu", "es", "fa", "ir", "fi", "fi", "fr", "fr", "gl", "es",
    "he", "il", "hi", "in", "hr", "hr", "id", "id", "is", "is", "it", "it", "ja", "jp", "ka", "ge", "km", "kh",
    "kn", "in", "ko", "kr", "lo", "la", "lt", "lt", "mi", "nz", "ml", "in", "ms", "my", "nl", "nl", "nn", "no",
    "no", "no", "ph", "ph", "pt", "pt", "ro", "ro", "ru", "ru", "sk", "sk", "sl", "si", "so", "so", "sq", "al",
    "sv", "se", "ta", "in", "th", "th", "tr", "tr", "uk", "ua", "vi", "vn", "zh", "cn",
};

// Holds country codes, not language codes: Greece is found as "gr", while its language code "el"
// is not.
const std::array<std::string_view, 27> RegionHelper::ListEUCountryCode = {
    "at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi", "fr", "de", "gr", "hu", "ie",
    "it", "lv", "lt", "lu", "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se",
};

const std::array<std::string_view, 3> RegionHelper::ListEEACountryCode = {"no", "is", "li"};
// clang-format on

std::string RegionHelper::getCountryCodeByLang(std::string_view lang) {
    std::string lower(lang);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes outside ASCII can be where char is signed.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    // The entry must contain the whole text, not the reverse. An empty text matches the first
    // entry, whose code "ab" has no pair, and so ends at "us".
    const auto name = std::ranges::find_if(
        ListLang, [&](std::string_view entry) { return entry.find(lower) != std::string_view::npos; });
    // The iterator's distance from the start is the index into the parallel code table.
    const std::string_view langCode =
        name == ListLang.end() ? LANG_CODE_DEFAULT : ListLangCode[static_cast<std::size_t>(name - ListLang.begin())];

    // Steps by two so that only language codes are compared. Otherwise "sa" would match the
    // country of "ar" and return the next entry, "be".
    for (std::size_t i = 0; i + 1 < ListCountryCode.size(); i += 2) {
        if (ListCountryCode[i] == langCode) {
            return std::string(ListCountryCode[i + 1]);
        }
    }
    return std::string(COUNTRY_CODE_DEFAULT);
}

std::string RegionHelper::getCountryCodeByDeviceLang(std::string_view systemLanguage) {
    return getCountryCodeByLang(systemLanguage);
}

std::string RegionHelper::getCountryCodeByDeviceLang(const engine::Device& device) {
    return getCountryCodeByDeviceLang(device.systemLanguage());
}

bool RegionHelper::isEUAndEEACountry(const engine::Device& device) {
    // The temporary string lives until the call returns, so the view passed on stays valid. A
    // language that falls back to "us" gives false.
    return isEUAndEEACountry(getCountryCodeByDeviceLang(device));
}

bool RegionHelper::isEUAndEEACountry(std::string_view countryCode) {
    // Either list is enough: "de" is found in the first, "is" only in the second.
    return std::ranges::find(ListEUCountryCode, countryCode) != ListEUCountryCode.end() ||
           std::ranges::find(ListEEACountryCode, countryCode) != ListEEACountryCode.end();
}

} // namespace framework::utilities
