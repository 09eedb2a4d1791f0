#pragma once

#include "engine/assets/asset.h"
#include "engine/events/event.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/localization/localization_table.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
}

namespace framework {

// Terms into the current language's text, the language list and changes, and the font for the language.
class LocalizationService {
public:
    using Dependencies = di::Deps<IGameAssets, SetLanguage, LocalizationLibrary>;

    static constexpr const char* FontTerm = "TextMeshFontSmart";
    // The most recently constructed service, for text components.
    static inline LocalizationService* Instance = nullptr;

    LocalizationService(std::shared_ptr<IGameAssets> gameAssets, std::shared_ptr<SetLanguage> setLanguage,
                        std::shared_ptr<LocalizationLibrary> library);
    ~LocalizationService();
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    // The translation (or the term itself, with a warning), formatted with the items when there are any.
    std::string GetTextWithKey(const std::string& term, const std::vector<std::string>* formation = nullptr,
                               const std::optional<std::string>& overrideLanguage = std::nullopt);
    void ChangeLanguage(const std::string& language);
    std::vector<std::string> ListLanguages() const;
    std::string CurrentLanguage() const;
    // The font named by the translation of "TextMeshFontSmart"; null when it does not load.
    engine::Task<std::shared_ptr<engine::FontAsset>> GetFontAsset();

    // Raised after every language change.
    engine::Event<> OnLanguageChange;

private:
    std::shared_ptr<IGameAssets> gameAssets;
    std::shared_ptr<SetLanguage> setLanguage;
    std::shared_ptr<LocalizationLibrary> library;
};

// Adds to the store the font of each language of the sheet (the translations of "TextMeshFontSmart"), each with a
// material named after it, so every language's texts find their font.
void AddSheetFonts(engine::AssetStore& store, const LocalizationTable& table);

// Reads the sheet from the built-in resources and registers the library, the language component (on a new
// object under the root) and the service.
void RegisterLocalization(di::ContainerBuilder& builder, engine::Transform& rootTransform);

} // namespace framework
