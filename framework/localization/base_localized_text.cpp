/*
 * Shows the translation of a term on the text of the component's own object and gives that text
 * the current language's font and material. On awake the text's starting font, material and
 * content are captured, the content serves as the first term, and the language event is subscribed
 * to. A language change replays the last non-empty term through the same path. That path writes
 * text and colour first, then waits for the font, and looks at everything again before touching
 * font or material.
 */
#include "framework/localization/base_localized_text.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "framework/localization/localization_service.h"

#include <algorithm>

namespace framework {

// Once the toolkit text is destroyed, reading gives an empty string and writes to text or colour
// are dropped.
class BaseLocalizedText::ToolkitText : public ILocalizableText {
public:
    explicit ToolkitText(engine::Text& text) : text_(text) {}
    std::string Text() const override { return text_ ? text_->text : std::string(); }
    void SetText(const std::string& text) override {
        if (text_) {
            text_->text = text;
        }
    }
    void SetColor(const engine::Color& color) override {
        if (text_) {
            text_->color = color;
        }
    }
    std::shared_ptr<engine::FontAsset> Font() const override { return font_; }
    void SetFont(std::shared_ptr<engine::FontAsset> font) override { font_ = std::move(font); }
    std::string Material() const override { return material_; }
    void SetMaterial(const std::string& material) override { material_ = material; }
    bool Drives(const engine::Text& text) const { return text_.get() == &text; }

private:
    engine::Weak<engine::Text> text_;
    std::shared_ptr<engine::FontAsset> font_;
    std::string material_;
};

ILocalizableText* BaseLocalizedText::txtText() {
    if (auto* own = gameObject().getComponent<ILocalizableText>()) {
        return own;
    }
    auto* text = gameObject().getComponent<engine::Text>();
    if (!text) {
        return nullptr;
    }
    // The adapter is kept while it drives the same text, because it holds the font and material
    // set so far. A replaced text component gets a new adapter with neither.
    if (!toolkitText || !toolkitText->Drives(*text)) {
        toolkitText = std::make_shared<ToolkitText>(*text);
    }
    return toolkitText.get();
}

void BaseLocalizedText::awake() {
    ILocalizableText* text = txtText();
    if (text) {
        // Captured before the first localization, which may replace both.
        currentFont = text->Font();
        defaultMat = text->Material();
    }
    SetTextWithLocalization(text ? text->Text() : std::string());
    if (LocalizationService* service = LocalizationService::Instance) {
        languageChange = service->OnLanguageChange.subscribe([this] { OnLanguageChanged(); });
    }
}

// A destroyed text leaves the event, so a later language change cannot reach it.
void BaseLocalizedText::onDestroy() {
    languageChange.disconnect();
}

void BaseLocalizedText::OnLanguageChanged() {
    // No colour is passed, so a colour set earlier survives the language change.
    SetTextWithLocalization(lastKey);
}

void BaseLocalizedText::SetTextWithLocalization(const std::string& term, engine::Color color) {
    Localize(term, color).forget();
}

// Term and colour are taken by value: the coroutine outlives the caller's statement, so references
// could dangle after the wait.
engine::Task<void> BaseLocalizedText::Localize(std::string term, engine::Color color) {
    LocalizationService* service = LocalizationService::Instance;
    ILocalizableText* text = txtText();
    if (!service || !text) {
        co_return;
    }
    text->SetText(service->GetTextWithKey(term));
    // The default colour of four zeros gives 0 and is skipped; opaque black (0, 0, 0, 1) gives 1
    // and is applied.
    const float lengthSquared = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
    if (lengthSquared > 1e-10f) {
        text->SetColor(color);
    }
    // An empty term blanks the text but does not replace the key a language change replays.
    if (!term.empty()) {
        lastKey = term;
    }
    const std::string language = service->CurrentLanguage();
    engine::Weak<BaseLocalizedText> self(this);
    auto font = co_await service->GetFontAsset();
    // The text may be gone, or the language changed again while the font loaded: the newer call decides.
    if (!self || !LocalizationService::Instance || LocalizationService::Instance->CurrentLanguage() != language) {
        co_return;
    }
    // Looked up again, since the component found before the wait may have been removed or
    // replaced.
    text = txtText();
    if (!text) {
        co_return;
    }
    if (font) {
        defaultMat = font->material();
        // English goes back to the font captured on awake, even though another one was loaded.
        text->SetFont(language == "English" ? currentFont : font);
    } else {
        engine::log::error("Font is null");
    }
    if (!listMaterial.empty()) {
        auto entry = std::find_if(listMaterial.begin(), listMaterial.end(),
                                  [&](const MaterialDictionary& m) { return m.key == language; });
        // A missing entry and an entry with an empty value both fall back to the default material.
        text->SetMaterial(entry != listMaterial.end() && !entry->value.empty() ? entry->value : defaultMat);
    }
}

} // namespace framework
