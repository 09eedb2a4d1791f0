/*
 * Shows a native ad with mesh renderers instead of canvas images, putting the textures on their
 * materials. It reuses the base's background loop and show steps and inherits the empty
 * layOutParts, so nothing is resized at the end of the frame.
 */
#include "sdk/native/ad_native_object_go.h"

#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "sdk/core/main_thread_dispatcher.h"

namespace sdk {
namespace {

// Renderers without a material have nowhere to show a texture.
void setMainTexture(engine::Renderer* renderer, const std::optional<services::AdMobTexture>& texture) {
    if (!renderer) {
        return;
    }
    if (engine::Material* material = renderer->material()) {
        // The material takes the texture's name; an absent texture clears it to an empty one.
        material->mainTexture = texture ? texture->name : std::string();
    }
}

} // namespace

std::vector<engine::GameObject*> AdNativeObject_GO::setAdBG(const std::vector<services::AdMobTexture>& textures) {
    return fillBackgrounds(textures, [](engine::GameObject& holder, const services::AdMobTexture& texture) {
        setMainTexture(holder.getComponentInChildren<engine::MeshRenderer>(true), texture);
    });
}

engine::GameObject* AdNativeObject_GO::SetIconTexture(const std::optional<services::AdMobTexture>& texture) {
    auto* icon = adIcon.get();
    if (!icon) {
        return nullptr;
    }
    setMainTexture(icon, texture);
    return &icon->gameObject();
}

engine::GameObject* AdNativeObject_GO::SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) {
    auto* logo = adChoice.get();
    if (!logo) {
        return nullptr;
    }
    // Unlike in the UI view, a missing logo texture clears the picture but leaves the object
    // active and returned.
    setMainTexture(logo, texture);
    return &logo->gameObject();
}

// The anchor arguments are ignored, as there is no rectangle to anchor.
void AdNativeObject_GO::Show(std::int32_t ID, float, float, float, float) {
    finishShow(adoptHolder(ID));
}

void AdNativeObject_GO::Impression() {
    // The job holds a weak reference to the backgrounds and none to the view, so it does nothing
    // if they are destroyed before it runs.
    engine::Weak<engine::GameObject> manager = adBGManager();
    MainThreadDispatcher::wkr()->AddJob([manager] {
        engine::GameObject* backgrounds = manager.get();
        if (!backgrounds) {
            return;
        }
        for (auto* renderer : backgrounds->getComponentsInChildren<engine::MeshRenderer>(true)) {
            if (engine::Material* material = renderer->material()) {
                material->color = engine::Color{1, 0, 0, 1};
            }
        }
    });
}

} // namespace sdk
