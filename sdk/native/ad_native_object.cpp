#include "sdk/native/ad_native_object.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/native/destroy_listener.h"
#include "sdk/native/native_widgets.h"

#include <stdexcept>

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

template <typename T>
T* firstInTree(engine::GameObject& object) {
    return object.getComponentInChildren<T>(true);
}

} // namespace

void AdNativeObject_UI::awake() {
    if (!viewRect) {
        viewRect = gameObject().getComponent<engine::RectTransform>();
    }
    endOfFrameHook_ = engine().addPhaseHook(engine::FramePhase::EndOfFrame, [this] { endOfFrame(); });
}

void AdNativeObject_UI::onDestroy() {
    endOfFrameHook_.disconnect();
}

engine::GameObject* AdNativeObject_UI::adBGManager() const {
    auto* fitter = adBGFitter.get();
    return fitter ? fitter->parent() : nullptr;
}

std::vector<engine::GameObject*>
AdNativeObject::fillBackgrounds(engine::GameObject* fitter, const std::vector<services::AdMobTexture>& textures,
                                const std::function<void(engine::GameObject&, const services::AdMobTexture&)>& fill) {
    std::vector<engine::GameObject*> registered;
    engine::GameObject* manager = fitter ? fitter->parent() : nullptr;
    if (!manager) {
        return registered;
    }
    for (std::size_t i = 0; i < textures.size(); ++i) {
        engine::GameObject* holder = nullptr;
        if (i < manager->childCount()) {
            holder = &manager->child(i);
        } else {
            holder =
                &engine().instantiate(*fitter, fitter->transform().position(), engine::Quaternion{1, 0, 0, 0}, manager);
        }
        fill(*holder, textures[i]);
        holder->setActive(true);
        if (holder->childCount() > 0) {
            registered.push_back(&holder->child(0));
        }
    }
    return registered;
}

std::vector<engine::GameObject*> AdNativeObject_UI::setAdBG(const std::vector<services::AdMobTexture>& textures) {
    return fillBackgrounds(
        adBGFitter.get(), textures, [](engine::GameObject& holder, const services::AdMobTexture& texture) {
            if (auto* fitter = firstInTree<AspectRatioFitter>(holder)) {
                fitter->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
                fitter->aspectRatio = static_cast<float>(texture.width) / static_cast<float>(texture.height);
            }
            if (auto* image = firstInTree<RawImage>(holder)) {
                image->setTexture(texture);
            }
        });
}

engine::GameObject* AdNativeObject_UI::SetIconTexture(const std::optional<services::AdMobTexture>& texture) {
    auto* icon = adIcon.get();
    if (!icon) {
        return nullptr;
    }
    if (texture) {
        icon->setTexture(*texture);
    }
    return &icon->gameObject();
}

engine::GameObject* AdNativeObject_UI::SetHeadlineText(const std::optional<std::string>& text) {
    auto* headline = headLine.get();
    if (!headline) {
        return nullptr;
    }
    headline->text = text.value_or("");
    return &headline->gameObject();
}

engine::GameObject* AdNativeObject_UI::SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) {
    auto* logo = adChoice.get();
    if (!logo) {
        return nullptr;
    }
    if (!texture) {
        logo->gameObject().setActive(false);
        return nullptr;
    }
    logo->setTexture(*texture);
    return &logo->gameObject();
}

engine::GameObject* AdNativeObject_UI::SetCallToActionText(const std::optional<std::string>& text) {
    return setText(callToAction.get(), text);
}
engine::GameObject* AdNativeObject_UI::SetAdvertiserText(const std::optional<std::string>& text) {
    return setText(advertiser.get(), text);
}
engine::GameObject* AdNativeObject_UI::SetBodyText(const std::optional<std::string>& text) {
    return setText(body.get(), text);
}
engine::GameObject* AdNativeObject_UI::SetPrice(const std::optional<std::string>& text) {
    return setText(price.get(), text);
}
engine::GameObject* AdNativeObject_UI::SetStore(const std::optional<std::string>& text) {
    return setText(store.get(), text);
}

void AdNativeObject_UI::Show(std::int32_t ID, float MinX, float MinY, float MaxX, float MaxY) {
    engine::GameObject* parent = gameObject().parent();
    AdID = ID;
    if (!viewRect) {
        viewRect = gameObject().getComponent<engine::RectTransform>();
    }
    engine::log::info(P + "==> Set parent native " + (parent ? parent->name() : std::string()));
    if (parent) {
        parent->addComponent<DestroyListener>().Init(ID);
    }
    if (auto* rect = viewRect.get()) {
        rect->anchorMax = {MaxX, MaxY};
        rect->anchorMin = {MinX, MinY};
        rect->sizeDelta = {0.0f, 0.0f};
        rect->anchoredPosition.y = 0.0f;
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

void AdNativeObject_UI::endOfFrame() {
    if (!parentWasActive_) {
        return;
    }
    const bool wasActive = *parentWasActive_;
    parentWasActive_.reset();
    engine::GameObject* parent = shownParent_.get();
    if (!wasActive && parent) {
        parent->setActive(true);
    }
    auto size = [](engine::RectTransform* rect) {
        const auto r = rect ? rect->localRect() : engine::Rect{};
        return engine::Vector2{r.width, r.height};
    };
    std::vector<engine::GameObject*> parts;
    for (engine::Component* c :
         std::initializer_list<engine::Component*>{adIcon.get(), adChoice.get(), callToAction.get(), advertiser.get(),
                                                   headLine.get(), body.get(), price.get(), store.get()}) {
        if (c) {
            parts.push_back(&c->gameObject());
        }
    }
    for (engine::GameObject* part : parts) {
        if (auto* rect = part->getComponent<engine::RectTransform>()) {
            rect->anchoredPosition = {0.0f, 0.0f};
            rect->sizeDelta = {0.0f, 0.0f};
            if (auto* collider = part->getComponent<BoxCollider2D>()) {
                collider->size = size(rect);
            }
        }
    }
    if (engine::GameObject* manager = adBGManager()) {
        for (std::size_t i = 0; i < manager->childCount(); ++i) {
            engine::GameObject& holder = manager->child(i);
            if (holder.childCount() == 0) {
                continue;
            }
            auto* childRect = holder.child(0).getComponent<engine::RectTransform>();
            if (childRect) {
                childRect->anchoredPosition = {0.0f, 0.0f};
                childRect->sizeDelta = {0.0f, 0.0f};
            }
            if (auto* collider = holder.getComponent<BoxCollider2D>()) {
                const auto s = size(childRect);
                collider->size = {s.x * 2.0f, s.y};
            }
        }
    }
    if (!wasActive && parent) {
        parent->setActive(false);
    }
}

void AdNativeObject_UI::Impression() {
    throw std::logic_error("Impression of a UI native view is not implemented");
}

void AdNativeObject_UI::Close() {
    if (AdBridge* bridge = AdBridge::current()) {
        bridge->HideAd(AD_TYPE::Native, AdID);
    }
}

void AdNativeObject_UI::CheckCanvas() {
    const auto* canvas = gameObject().getComponentInParent<engine::Canvas>(true);
    if (canvas && canvas->renderMode != engine::Canvas::RenderMode::ScreenSpaceOverlay) {
        return;
    }
    const std::string message =
        P + "====>If native object doesnt on canvas OR canvas using RenderMode.ScreenSpaceOverlay, then native AD not "
            "clickable which make your impression not record eventhought you saw native AD show up on editor/device!!! "
            "<====";
    engine::log::error(message);
    for (engine::Text* part : {callToAction.get(), advertiser.get(), headLine.get(), body.get()}) {
        if (part) {
            part->text = message;
            part->color = engine::Color{1, 0, 0, 1};
        }
    }
}

} // namespace sdk
