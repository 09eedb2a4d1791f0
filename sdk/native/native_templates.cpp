/*
 * Builds native ad views in code and finds them by key. buildNativeTemplate looks the key up in
 * kTemplates and calls its builder, which creates the objects under the given parent and wires
 * them into the view's public fields. The view's setters, background loop and layout then work on
 * these objects, so the shape of the tree matters: the fitter needs a parent of its own and a
 * first child.
 */
#include "sdk/native/native_templates.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "sdk/native/ad_native_object.h"
#include "sdk/native/native_widgets.h"

namespace sdk {
namespace {

engine::GameObject& node(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                         engine::Vector2 max) {
    engine::GameObject& object = parent.engine().createObject(name, &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

engine::Text& textPart(engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                       float size) {
    engine::GameObject& object = node(parent, name, min, max);
    // layOutParts later sizes this collider to the text's rectangle.
    object.addComponent<BoxCollider2D>();
    auto& text = object.addComponent<engine::Text>();
    text.fontSize = size;
    text.color = engine::Color::black();
    return text;
}

RawImage& imagePart(engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max) {
    engine::GameObject& object = node(parent, name, min, max);
    object.addComponent<BoxCollider2D>();
    return object.addComponent<RawImage>();
}

// The kit's default view: a card with the image on top, icon and headline, body, and the call to action.
AdNativeObject* buildDefault(engine::GameObject& parent) {
    engine::GameObject& root = parent.engine().createObject("AdNative", &parent);
    // The rectangle goes on before the view, whose awake looks for one.
    root.addComponent<engine::RectTransform>().stretchToParent();
    root.addComponent<engine::Image>().color = engine::Color::white();
    auto& view = root.addComponent<AdNativeObject_UI>();

    engine::GameObject& backgrounds = node(root, "BG", {0.0f, 0.0f}, {1.0f, 0.55f});
    // The fitter is the first child of BG, so it takes the first texture itself and is copied for
    // the others.
    engine::GameObject& holder = node(backgrounds, "BGFitter", {0.0f, 0.0f}, {1.0f, 1.0f});
    holder.addComponent<BoxCollider2D>();
    holder.addComponent<AspectRatioFitter>();
    holder.addComponent<RawImage>();
    // This first child is what fillBackgrounds returns for registration; without it the holder
    // would yield no object and layOutParts would skip it.
    node(holder, "Click", {0.0f, 0.0f}, {1.0f, 1.0f});
    view.adBGFitter = holder;

    view.adIcon = imagePart(root, "Icon", {0.02f, 0.57f}, {0.18f, 0.72f});
    view.adChoice = imagePart(root, "AdChoices", {0.92f, 0.0f}, {1.0f, 0.05f});
    view.headLine = textPart(root, "Headline", {0.2f, 0.57f}, {0.98f, 0.65f}, 34.0f);
    view.advertiser = textPart(root, "Advertiser", {0.2f, 0.65f}, {0.98f, 0.72f}, 24.0f);
    view.body = textPart(root, "Body", {0.02f, 0.74f}, {0.98f, 0.86f}, 24.0f);
    view.price = textPart(root, "Price", {0.02f, 0.88f}, {0.3f, 0.98f}, 24.0f);
    view.store = textPart(root, "Store", {0.32f, 0.88f}, {0.6f, 0.98f}, 24.0f);
    view.callToAction = textPart(root, "CallToAction", {0.62f, 0.88f}, {0.98f, 0.98f}, 30.0f);
    return &view;
}

struct Template {
    std::string_view key;
    AdNativeObject* (*build)(engine::GameObject&);
};
// A further template is one more row, since both lookups below read this table.
constexpr Template kTemplates[] = {{"AD/AdNative", &buildDefault}};

} // namespace

AdNativeObject* buildNativeTemplate(std::string_view key, engine::GameObject& parent) {
    for (const auto& t : kTemplates) {
        if (t.key == key) {
            return t.build(parent);
        }
    }
    // Null means the key is unknown, and nothing has been created under the parent.
    return nullptr;
}

bool hasNativeTemplate(std::string_view key) {
    for (const auto& t : kTemplates) {
        if (t.key == key) {
            return true;
        }
    }
    return false;
}

} // namespace sdk
