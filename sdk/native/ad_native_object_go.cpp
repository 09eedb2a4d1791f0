#include "sdk/native/ad_native_object_go.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "sdk/core/constant.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/native/destroy_listener.h"

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);

engine::GameObject* setText(engine::Text* part, const std::optional<std::string>& text) {
    if (!part) {
        return nullptr;
    }
    if (!text) {
        part->gameObject().setActive(false);
        return nullptr;
    }
    part->text = *text;
    return &part->gameObject();
}

// Renderers without a material have nowhere to show a texture.
void setMainTexture(engine::Renderer* renderer, const std::optional<services::AdMobTexture>& texture) {
    if (!renderer) {
        return;
    }
    if (engine::Material* material = renderer->material()) {
        material->mainTexture = texture ? texture->name : std::string();
    }
}

} // namespace

void AdNativeObject_GO::awake() {
    endOfFrameHook_ = engine().addPhaseHook(engine::FramePhase::EndOfFrame, [this] { endOfFrame(); });
}

void AdNativeObject_GO::onDestroy() {
    endOfFrameHook_.disconnect();
}

engine::GameObject* AdNativeObject_GO::adBGManager() const {
    auto* fitter = adBGFitter.get();
    return fitter ? fitter->parent() : nullptr;
}

std::vector<engine::GameObject*> AdNativeObject_GO::setAdBG(const std::vector<services::AdMobTexture>& textures) {
    return fillBackgrounds(adBGFitter.get(), textures,
                           [](engine::GameObject& holder, const services::AdMobTexture& texture) {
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

engine::GameObject* AdNativeObject_GO::SetHeadlineText(const std::optional<std::string>& text) {
    auto* headline = headLine.get();
    if (!headline) {
        return nullptr;
    }
    headline->text = text.value_or("");
    return &headline->gameObject();
}

engine::GameObject* AdNativeObject_GO::SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) {
    auto* logo = adChoice.get();
    if (!logo) {
        return nullptr;
    }
    setMainTexture(logo, texture);
    return &logo->gameObject();
}

engine::GameObject* AdNativeObject_GO::SetCallToActionText(const std::optional<std::string>& text) {
    return setText(callToAction.get(), text);
}
engine::GameObject* AdNativeObject_GO::SetAdvertiserText(const std::optional<std::string>& text) {
    return setText(advertiser.get(), text);
}
engine::GameObject* AdNativeObject_GO::SetBodyText(const std::optional<std::string>& text) {
    return setText(body.get(), text);
}
engine::GameObject* AdNativeObject_GO::SetPrice(const std::optional<std::string>& text) {
    return setText(price.get(), text);
}
engine::GameObject* AdNativeObject_GO::SetStore(const std::optional<std::string>& text) {
    return setText(store.get(), text);
}

void AdNativeObject_GO::Show(std::int32_t ID, float, float, float, float) {
    engine::GameObject* parent = gameObject().parent();
    AdID = ID;
    engine::log::info(P + "==> Set parent native " + (parent ? parent->name() : std::string()));
    if (parent) {
        parent->addComponent<DestroyListener>().Init(ID);
    }
    transform().setLocalScale({1, 1, 1});
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalRotation({1, 0, 0, 0});
    if (!gameObject().activeInHierarchy()) {
        engine::log::error("You must active parent BEFORE call show ad native!");
    }
    shownParent_ = parent;
    parentWasActive_ = parent ? parent->activeSelf() : true;
}

void AdNativeObject_GO::endOfFrame() {
    if (!parentWasActive_) {
        return;
    }
    const bool wasActive = *parentWasActive_;
    parentWasActive_.reset();
    engine::GameObject* parent = shownParent_.get();
    if (!wasActive && parent) {
        parent->setActive(true);
        parent->setActive(false);
    }
}

void AdNativeObject_GO::Impression() {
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
