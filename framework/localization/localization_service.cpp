/*
 * Translates terms, switches the language, loads the language's font and registers these parts
 * with the container. The current language lives in the library: the language component writes it
 * and the service reads it back on each request, keeping no copy. Text components reach the
 * service through the static instance and listen to its event.
 */
#include "framework/localization/localization_service.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "framework/di/component_registration.h"

namespace framework {

LocalizationService::LocalizationService(std::shared_ptr<IGameAssets> gameAssets,
                                         std::shared_ptr<SetLanguage> setLanguage,
                                         std::shared_ptr<LocalizationLibrary> library)
    : gameAssets(std::move(gameAssets)), setLanguage(std::move(setLanguage)), library(std::move(library)) {
    Instance = this;
}

LocalizationService::~LocalizationService() {
    // A service that has already been superseded leaves the pointer alone, so destroying the older
    // one after a newer one was made does not unpublish the newer.
    if (Instance == this) {
        Instance = nullptr;
    }
}

std::string LocalizationService::GetTextWithKey(const std::string& term, const std::vector<std::string>* formation,
                                                const std::optional<std::string>& overrideLanguage) {
    if (term.empty()) {
        return {};
    }
    const std::string& language = overrideLanguage ? *overrideLanguage : library->CurrentLanguage();
    // A term without a translation stands in for itself.
    std::string result = library->TryGetTranslation(term, language).value_or(term);
    // The items fill the fallback as well: an untranslated "Hi {0}" with the item "Bob" becomes
    // "Hi Bob".
    if (formation && !formation->empty()) {
        result = FormatPositional(result, *formation);
    }
    if (result == term) {
        engine::log::warning(term + " have no localization");
    }
    return result;
}

void LocalizationService::ChangeLanguage(const std::string& language) {
    // The order matters: the name is stored, the library switched, and then the listeners are
    // told, since they read the language back from the library. An unknown name leaves the library
    // as it was, and the event is still raised.
    setLanguage->_Language = language;
    setLanguage->ApplyLanguage();
    OnLanguageChange.raise();
}

std::vector<std::string> LocalizationService::ListLanguages() const {
    return library->Table().Languages();
}

std::string LocalizationService::CurrentLanguage() const {
    return library->CurrentLanguage();
}

engine::Task<std::shared_ptr<engine::FontAsset>> LocalizationService::GetFontAsset() {
    // The sheet translates the font term into an asset key, so a language picks its font like any
    // other text. Without a translation the term itself is the key.
    const std::string key = library->TryGetTranslation(FontTerm, library->CurrentLanguage()).value_or(FontTerm);
    auto handle = gameAssets->LoadAssetAsync<engine::FontAsset>(key, true, "");
    co_await handle;
    co_return handle.result();
}

void AddSheetFonts(engine::AssetStore& store, const LocalizationTable& table) {
    for (const std::string& language : table.Languages()) {
        // Languages with no font translation add nothing. A font "Sans" is added with the material
        // "Sans Material".
        if (auto font = table.Translate(LocalizationService::FontTerm, language)) {
            store.addFont(*font, *font + " Material");
        }
    }
}

void RegisterLocalization(di::ContainerBuilder& builder, engine::Transform& rootTransform) {
    builder
        .Register<LocalizationLibrary>(
            di::Lifetime::Singleton,
            [](di::Scope& scope) {
                auto text = scope.Resolve<engine::Resources>()->loadText(LocalizationTable::kSheetPath);
                if (!text) {
                    // Thrown by the factory, so it surfaces when the library is made and not
                    // during registration.
                    throw std::runtime_error("The localization sheet is missing");
                }
                std::shared_ptr<engine::PreferenceStore> store;
                scope.TryResolve(store);
                return std::make_shared<LocalizationLibrary>(LocalizationTable::FromJson(*text), std::move(store));
            })
        .AsSelf();
    ContainerExtensions::RegisterComponentOnNewGameObject<SetLanguage>(builder, di::Lifetime::Singleton, rootTransform)
        .AsSelf();
    builder.Register<LocalizationService>(di::Lifetime::Singleton).AsSelf();
}

} // namespace framework
