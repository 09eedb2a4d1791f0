#pragma once

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

#include <memory>
#include <string>
#include <vector>

namespace framework {

// What a localized text drives. A component implementing it wins; otherwise the UI toolkit's text on the same
// object is driven (it has no font or material of its own, so those are kept beside it).
class ILocalizableText {
public:
    virtual ~ILocalizableText() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetColor(const engine::Color& color) = 0;
    virtual std::shared_ptr<engine::FontAsset> Font() const = 0;
    virtual void SetFont(std::shared_ptr<engine::FontAsset> font) = 0;
    virtual std::string Material() const = 0;
    virtual void SetMaterial(const std::string& material) = 0;
};

struct MaterialDictionary {
    std::string key;   // a language name, "English"
    std::string value; // the material texts use in that language
};

// Localizes the text on its object when created and again after every language change.
class BaseLocalizedText : public engine::CloneableComponent<BaseLocalizedText> {
public:
    BaseLocalizedText() = default;
    BaseLocalizedText(const BaseLocalizedText& other)
        : CloneableComponent<BaseLocalizedText>(other), listMaterial(other.listMaterial) {}

    std::vector<MaterialDictionary> listMaterial;

    // Colour all zeros: keep the text's colour.
    void SetTextWithLocalization(const std::string& term, engine::Color color = {0, 0, 0, 0});
    const std::string& LastKey() const { return lastKey; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    class ToolkitText;
    ILocalizableText* txtText();
    engine::Task<void> Localize(std::string term, engine::Color color);
    void OnLanguageChanged();

    std::string lastKey;
    std::shared_ptr<engine::FontAsset> currentFont;
    std::string defaultMat;
    engine::Connection languageChange;
    std::shared_ptr<ToolkitText> toolkitText;
};

} // namespace framework
