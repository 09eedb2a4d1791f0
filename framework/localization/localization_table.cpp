/*
 * Reads the localization sheet, tracks the current language and fills numbered placeholders.
 * Parsing yields a table that the library then owns; the library accepts only languages the table
 * lists, so its current language is a listed one, or empty when the list is empty. The language
 * component hands its requested name to the library and logs a refusal. Placeholder formatting is
 * independent of the table and works on any string.
 */
#include "framework/localization/localization_table.h"

#include "engine/log/log.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace framework {

LocalizationTable LocalizationTable::FromJson(std::string_view json) {
    // With exceptions switched off, malformed JSON comes back as a discarded value, so it is
    // reported by the same exception as a wrong shape.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array() ||
        !doc.contains("terms") || !doc["terms"].is_object()) {
        throw std::invalid_argument("The localization sheet needs a list of languages and an object of terms");
    }
    LocalizationTable table;
    for (const auto& language : doc["languages"]) {
        // Entries that are not strings are skipped and the order is kept, which decides the
        // starting language.
        if (language.is_string()) {
            table.languages.push_back(language.get<std::string>());
        }
    }
    for (const auto& [term, translations] : doc["terms"].items()) {
        if (!translations.is_object()) {
            continue;
        }
        auto& row = table.terms[term];
        for (const auto& [language, text] : translations.items()) {
            if (text.is_string()) {
                // The language is not checked against the list, so a translation for an unlisted
                // language is stored and can still be looked up.
                row[language] = text.get<std::string>();
            }
        }
    }
    return table;
}

bool LocalizationTable::HasLanguage(std::string_view language) const {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

std::optional<std::string> LocalizationTable::Translate(std::string_view term, std::string_view language) const {
    auto row = terms.find(term);
    if (row == terms.end()) {
        return std::nullopt;
    }
    auto text = row->second.find(language);
    if (text == row->second.end() || text->second.empty()) {
        return std::nullopt;
    }
    return text->second;
}

LocalizationLibrary::LocalizationLibrary(LocalizationTable table) : table(std::move(table)) {
    // The parameter has been moved from and hides the member of the same name, hence the explicit
    // this.
    if (!this->table.Languages().empty()) {
        currentLanguage = this->table.Languages().front();
    }
}

bool LocalizationLibrary::SetCurrentLanguage(std::string_view language) {
    if (!table.HasLanguage(language)) {
        return false;
    }
    currentLanguage = std::string(language);
    return true;
}

void SetLanguage::ApplyLanguage() {
    // Before injection there is no library, and the call does nothing.
    if (!library) {
        return;
    }
    if (!library->SetCurrentLanguage(_Language)) {
        engine::log::warning("Unknown language " + _Language + ", keeping " + library->CurrentLanguage());
    }
}

// One pass from left to right; inserted items are not scanned again, so an item containing "{1}"
// appears as it is.
std::string FormatPositional(std::string_view text, const std::vector<std::string>& items) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Checked before placeholders, so "{{0}}" gives "{0}" and not the first item.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = text.find('}', i);
            if (close != std::string_view::npos) {
                const auto inside = text.substr(i + 1, close - i - 1);
                // Anything after a comma or colon is ignored: "{0:N2}" inserts item 0 unchanged.
                const auto digits = inside.substr(0, inside.find_first_of(",:"));
                std::size_t index = 0;
                const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole index must be digits and in range. "{}", "{1x}", a number too large to
                // hold, or "{2}" with two items fall through, and the brace is copied literally.
                if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
                    index < items.size()) {
                    out += items[index];
                    // Moves to the closing brace; the loop's own step then passes it.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace framework
