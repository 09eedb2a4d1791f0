#pragma once

#include "engine/scene/component.h"
#include "framework/di/container.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// The localization sheet: the enabled languages, in order, and each term's translation per language. The
// sheet is JSON: {"languages": [...], "terms": {"term": {"English": "...", ...}}}.
class LocalizationTable {
public:
    static constexpr std::string_view kSheetPath = "Localization/LocalizationSheet";

    // Throws std::invalid_argument on a sheet that is not of that shape.
    static LocalizationTable FromJson(std::string_view json);

    const std::vector<std::string>& Languages() const { return languages; }
    bool HasLanguage(std::string_view language) const;
    // An empty translation counts as none.
    std::optional<std::string> Translate(std::string_view term, std::string_view language) const;

private:
    std::vector<std::string> languages;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms;
};

// The current language over a table; the first enabled language to begin with.
class LocalizationLibrary {
public:
    explicit LocalizationLibrary(LocalizationTable table);

    const LocalizationTable& Table() const { return table; }
    const std::string& CurrentLanguage() const { return currentLanguage; }
    // False (and the language unchanged) for a language the table does not enable.
    bool SetCurrentLanguage(std::string_view language);
    std::optional<std::string> TryGetTranslation(std::string_view term, std::string_view language) const {
        return table.Translate(term, language);
    }

private:
    LocalizationTable table;
    std::string currentLanguage;
};

// The language-setting component: holds the language to apply and applies it to the library.
class SetLanguage : public engine::Component {
public:
    std::string _Language;

    void Inject(std::shared_ptr<LocalizationLibrary> localizationLibrary) { library = std::move(localizationLibrary); }
    // An unknown language is logged and leaves the current one.
    void ApplyLanguage();

private:
    std::shared_ptr<LocalizationLibrary> library;
};

// "{0}", "{1}": each replaced by the item of that index; "{{" and "}}" are braces. A placeholder without an item
// stays as written.
std::string FormatPositional(std::string_view text, const std::vector<std::string>& items);

} // namespace framework
