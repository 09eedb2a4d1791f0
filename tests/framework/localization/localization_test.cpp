/*
 * Tests translation from a language sheet at three levels: lookup and formatting by the service,
 * the kept language choice, and text components that follow language changes. Most tests use a
 * small sheet written below and a fake text that records what it is given; the last two read the
 * sheet shipped with the game. A language change replaces the text at once, while fonts and
 * materials are checked only after an engine step. Texts are therefore built inactive, filled in,
 * activated and then stepped.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "framework/fake_preference_store.h"
#include "framework/localization/base_localized_text.h"
#include "framework/localization/localization_service.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using engine::LogLevel;

// The terms cover the edge cases: Hello has an English text equal to its term, Braces has no
// Chinese entry and OnlyEnglish has an empty one. TextMeshFontSmart gives each language's font key
// instead of a visible text.
constexpr const char* kSheet = R"({
  "languages": ["English", "Chinese"],
  "terms": {
    "TextMeshFontSmart": { "English": "Font_English", "Chinese": "Font_Chinese" },
    "Loading": { "English": "Loading {0}%", "Chinese": "加载中 {0}%" },
    "Hello": { "English": "Hello", "Chinese": "你好" },
    "Braces": { "English": "{0} and {1} of {{x}}" },
    "OnlyEnglish": { "English": "Only", "Chinese": "" }
  }
})";

// Plain fields take whatever the localizer sets, so tests can read the text, colour, font and
// material directly.
class FakeText : public engine::CloneableComponent<FakeText>, public ILocalizableText {
public:
    std::string text;
    engine::Color color = engine::Color::white();
    std::shared_ptr<engine::FontAsset> font;
    std::string material = "Mat_Default";
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetColor(const engine::Color& c) override { color = c; }
    std::shared_ptr<engine::FontAsset> Font() const override { return font; }
    void SetFont(std::shared_ptr<engine::FontAsset> f) override { font = std::move(f); }
    std::string Material() const override { return material; }
    void SetMaterial(const std::string& m) override { material = m; }
};

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        // These keys match the sheet's TextMeshFontSmart entries. The second name is the material
        // that comes with the font.
        store->addFont("Font_English", "Mat_English");
        store->addFont("Font_Chinese", "Mat_Chinese");
    }
    // Returns the text on an inactive object, with the term as its initial content. The caller
    // activates it after any further setup, and localized points to the most recently made one.
    FakeText& makeText(const std::string& term) {
        engine::GameObject& object = engine.createObject("label");
        // Keeps the localizer from running before the term and font are set and the test has added
        // its own settings.
        object.setActive(false);
        auto& text = object.addComponent<FakeText>();
        text.text = term;
        text.font = original;
        localized = &object.addComponent<BaseLocalizedText>();
        return text;
    }

    engine::LogCapture log;
    engine::Engine engine;
    // The service below is built from the engine, the store and the library, so these must stay
    // declared before it.
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<LocalizationLibrary> library =
        std::make_shared<LocalizationLibrary>(LocalizationTable::FromJson(kSheet));
    std::shared_ptr<SetLanguage> languageFor(std::shared_ptr<LocalizationLibrary> lib) {
        auto& component = engine.createObject("SetLanguage").addComponent<SetLanguage>();
        component.Inject(std::move(lib));
        // The aliasing constructor with an empty owner gives a pointer that owns nothing. The
        // component belongs to its engine object and must not be deleted through it.
        return std::shared_ptr<SetLanguage>(std::shared_ptr<void>(), &component);
    }
    LocalizationService service{std::make_shared<GameAssets>(store), languageFor(library), library};
    std::shared_ptr<engine::FontAsset> original = std::make_shared<engine::FontAsset>("Built-in", "Mat_BuiltIn");
    BaseLocalizedText* localized = nullptr;
};

TEST_F(LocalizationTest, TermsTranslateFormatAndFallBackToTheTermWithAWarning) {
    struct Case {
        std::string term;
        std::vector<std::string> items;
        std::optional<std::string> language;
        std::string expected;
        bool warns;
    };
    // No language means the current one, English. Braces with the single item "a" fills {0},
    // leaves {1} as it is and turns {{x}} into {x}. An empty Chinese entry falls back to the term
    // itself, not to the English text. Apart from the empty term, a result equal to its term
    // brings the warning.
    const std::vector<Case> cases{
        {"", {}, std::nullopt, "", false},
        {"Hello", {}, std::nullopt, "Hello", true}, // the English text equals its term
        {"Hello", {}, "Chinese", "你好", false},
        {"Loading", {"42"}, "Chinese", "加载中 42%", false},
        {"Loading", {}, std::nullopt, "Loading {0}%", false},
        {"Braces", {"a"}, std::nullopt, "a and {1} of {x}", false},
        {"OnlyEnglish", {}, "Chinese", "OnlyEnglish", true},
        {"Missing", {}, std::nullopt, "Missing", true},
    };
    for (const auto& c : cases) {
        // Removes the previous case's warning, which could otherwise satisfy this one.
        log.clear();
        // A case without items passes a null pointer, not an empty list.
        EXPECT_EQ(service.GetTextWithKey(c.term, c.items.empty() ? nullptr : &c.items, c.language), c.expected)
            << c.term;
        EXPECT_EQ(log.contains(LogLevel::Warning, c.term + " have no localization"), c.warns) << c.term;
    }
}

TEST_F(LocalizationTest, ChangeLanguageAppliesAndTellsListeners) {
    int changes = 0;
    auto connection = service.OnLanguageChange.subscribe([&] { ++changes; });
    EXPECT_EQ(service.ListLanguages(), (std::vector<std::string>{"English", "Chinese"}));
    EXPECT_EQ(service.CurrentLanguage(), "English");
    service.ChangeLanguage("Chinese");
    EXPECT_EQ(service.CurrentLanguage(), "Chinese");
    service.ChangeLanguage("Klingon");
    EXPECT_EQ(service.CurrentLanguage(), "Chinese");
    // One notification for each ChangeLanguage call, including the refused one that left Chinese
    // in place.
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptForTheNextStart) {
    auto prefs = std::make_shared<testing::FakePreferenceStore>();
    auto first = std::make_shared<LocalizationLibrary>(LocalizationTable::FromJson(kSheet), prefs);
    LocalizationService firstRun{std::make_shared<GameAssets>(store), languageFor(first), first};
    EXPECT_EQ(firstRun.CurrentLanguage(), "English");
    firstRun.ChangeLanguage("Chinese");
    firstRun.ChangeLanguage("Klingon");
    EXPECT_EQ(prefs->getString(LocalizationLibrary::kLanguageKey), "Chinese") << "a refused language is not kept";

    // A new library on the same preferences plays the part of the next start. The fake reads its
    // live values, so this does not show that they were flushed.
    auto next = std::make_shared<LocalizationLibrary>(LocalizationTable::FromJson(kSheet), prefs);
    EXPECT_EQ(next->CurrentLanguage(), "Chinese");

    // Written straight to the store, since ChangeLanguage would refuse a language the sheet lacks.
    prefs->setString(LocalizationLibrary::kLanguageKey, "Klingon");
    auto afterSheetChange = std::make_shared<LocalizationLibrary>(LocalizationTable::FromJson(kSheet), prefs);
    EXPECT_EQ(afterSheetChange->CurrentLanguage(), "English") << "a kept language the sheet no longer has";
}

TEST_F(LocalizationTest, ALocalizedTextFollowsEveryLanguageChangeWithItsLastTerm) {
    FakeText& text = makeText("Hello");
    text.gameObject().setActive(true);
    EXPECT_EQ(text.text, "Hello");
    engine.step();
    EXPECT_EQ(text.font, original) << "English keeps the font the text was made with";

    // An empty term is ignored, so the text still follows Hello at the next language change.
    localized->SetTextWithLocalization("");
    EXPECT_EQ(localized->LastKey(), "Hello");
    service.ChangeLanguage("Chinese");
    EXPECT_EQ(text.text, "你好");
    // The translated text is already in place, but the font is expected only after this frame.
    engine.step();
    ASSERT_NE(text.font, nullptr);
    EXPECT_EQ(text.font->key(), "Font_Chinese");

    // Loading replaces Hello as the remembered term, so the switch to English gives "Loading
    // {0}%", its placeholder unfilled because no items were passed.
    localized->SetTextWithLocalization("Loading", engine::Color::red());
    EXPECT_EQ(text.color, engine::Color::red());
    service.ChangeLanguage("English");
    EXPECT_EQ(text.text, "Loading {0}%");

    engine.destroy(text.gameObject());
    // Lets the destruction go through before the language changes again.
    engine.step();
    service.ChangeLanguage("Chinese"); // must not reach the destroyed text
}

TEST_F(LocalizationTest, MaterialsComeFromTheListOrTheFontOfTheLanguage) {
    FakeText& text = makeText("Hello");
    // Set while the object is inactive, so that the first pass on activation already finds the
    // list.
    localized->listMaterial = {{"English", "Mat_List_English"}, {"Chinese", ""}};
    text.gameObject().setActive(true);
    engine.step();
    EXPECT_EQ(text.material, "Mat_List_English");
    service.ChangeLanguage("Chinese");
    engine.step();
    EXPECT_EQ(text.material, "Mat_Chinese") << "an entry without material falls back to the font's";
}

TEST_F(LocalizationTest, AFontThatDoesNotLoadIsLoggedAndTheTextKeepsItsFont) {
    auto bare = std::make_shared<engine::AssetStore>(engine);
    auto noFontLibrary = std::make_shared<LocalizationLibrary>(LocalizationTable::FromJson(kSheet));
    // The text is given no service directly. The fixture's service has the fonts, so the expected
    // error shows that the text uses this later one.
    LocalizationService noFonts{std::make_shared<GameAssets>(bare), languageFor(noFontLibrary), noFontLibrary};
    FakeText& text = makeText("Hello");
    text.gameObject().setActive(true);
    engine.step();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Font is null"));
    // A failed load leaves both the font and the material as they were.
    EXPECT_EQ(text.font, original);
    EXPECT_EQ(text.material, "Mat_Default");
}

TEST_F(LocalizationTest, TheToolkitTextIsLocalizedToo) {
    engine::GameObject& object = engine.createObject("title");
    object.setActive(false);
    // Runs the same path through the engine's own text component, which the localizer must
    // recognise without the fake.
    auto& text = object.addComponent<engine::Text>();
    text.text = "Hello";
    object.addComponent<BaseLocalizedText>();
    object.setActive(true);
    service.ChangeLanguage("Chinese");
    EXPECT_EQ(text.text, "你好");
    engine.step();
    // The Chinese font is in the fixture's store, so its load should not log the error.
    EXPECT_FALSE(log.contains(LogLevel::Error, "Font is null"));
}

TEST(LocalizationSheet, TheShippedSheetHasEveryTermInEveryLanguage) {
    engine::Resources resources(engine::findResourcesRoot());
    auto text = resources.loadText(LocalizationTable::kSheetPath);
    // Stops here if the sheet is missing, as the next line dereferences the optional.
    ASSERT_TRUE(text.has_value());
    LocalizationTable table = LocalizationTable::FromJson(*text);
    ASSERT_GE(table.Languages().size(), 2u);
    EXPECT_EQ(table.Languages().front(), "English");
    EXPECT_EQ(table.Translate("Loading", "Chinese"), "加载中 {0}%");
    for (const std::string term : {"TextMeshFontSmart", "Loading", "Notice", "OK", "Close", "Yes", "No"}) {
        for (const auto& language : table.Languages()) {
            EXPECT_TRUE(table.Translate(term, language).has_value()) << term << " in " << language;
        }
    }
    // The first input is valid JSON but not an object, the second does not parse at all. Both must
    // give the same exception type.
    EXPECT_THROW(LocalizationTable::FromJson("[1, 2]"), std::invalid_argument);
    EXPECT_THROW(LocalizationTable::FromJson("{not json"), std::invalid_argument);
}

// Without the fonts in the store every text of the game logs "Font is null" and keeps the font it was built with.
TEST(LocalizationSheet, EveryLanguagesFontOfTheShippedSheetIsAFontOfTheStore) {
    engine::Resources resources(engine::findResourcesRoot());
    const LocalizationTable table = LocalizationTable::FromJson(*resources.loadText(LocalizationTable::kSheetPath));
    engine::Engine engine;
    engine::AssetStore store(engine);
    // Fills an otherwise empty store from the sheet itself, so each font key the sheet names
    // should be loadable.
    AddSheetFonts(store, table);
    for (const auto& language : table.Languages()) {
        const std::string key = table.Translate(LocalizationService::FontTerm, language).value_or("");
        auto handle = store.loadAsset<engine::FontAsset>(key);
        // Finishes the load on the spot, so no engine frame is needed before reading the result.
        store.completeNow(handle);
        ASSERT_NE(handle.result(), nullptr) << language << "'s font " << key;
        // The material's name is derived from the key: a font "F" must carry "F Material".
        EXPECT_EQ(handle.result()->material(), key + " Material");
    }
}

} // namespace
} // namespace framework
