/*
 * Presents a native ad as canvas elements: the setters fill images and texts, and Show anchors the
 * whole view inside its holder. The shared base supplies the background loop and the steps around
 * the placement. The view has to be parented before Show, since the base takes the holder from the
 * parent. layOutParts runs later, from the base's end-of-frame routine, and sizes the colliders
 * from the resulting rectangles.
 */
#include "sdk/native/ad_native_object.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/native/native_widgets.h"

#include <stdexcept>

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);

template <typename T>
T* firstInTree(engine::GameObject& object) {
    return object.getComponentInChildren<T>(true);
}

} // namespace

void AdNativeObject_UI::awake() {
    AdNativeViewBase::awake();
    // A rectangle assigned beforehand is kept; otherwise the view's own is used.
    if (!viewRect) {
        viewRect = gameObject().getComponent<engine::RectTransform>();
    }
}

std::vector<engine::GameObject*> AdNativeObject_UI::setAdBG(const std::vector<services::AdMobTexture>& textures) {
    return fillBackgrounds(textures, [](engine::GameObject& holder, const services::AdMobTexture& texture) {
        if (auto* fitter = firstInTree<AspectRatioFitter>(holder)) {
            fitter->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
            // The casts keep the fraction: a 1200 by 600 texture gives 2.0, a 600 by 1200 one 0.5.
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
    // Without a texture the icon keeps its current picture and is still returned for registration,
    // unlike the AdChoices logo, which is hidden.
    if (texture) {
        icon->setTexture(*texture);
    }
    return &icon->gameObject();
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

void AdNativeObject_UI::Show(std::int32_t ID, float MinX, float MinY, float MaxX, float MaxY) {
    engine::GameObject* holder = adoptHolder(ID);
    // Looked up again for a view whose awake has not run or found no rectangle.
    if (!viewRect) {
        viewRect = gameObject().getComponent<engine::RectTransform>();
    }
    if (auto* rect = viewRect.get()) {
        rect->anchorMax = {MaxX, MaxY};
        rect->anchorMin = {MinX, MinY};
        // With a zero sizeDelta the rectangle is exactly the anchored part of the holder: anchors
        // from 0, 0 to 1, 0.5 in a 400 by 300 holder give 400 by 150.
        rect->sizeDelta = {0.0f, 0.0f};
        rect->anchoredPosition.y = 0.0f;
    }
    finishShow(holder);
}

void AdNativeObject_UI::layOutParts() {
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
                // Measured after sizeDelta is cleared, so the collider matches the final
                // rectangle.
                collider->size = size(rect);
            }
        }
    }
    if (engine::GameObject* manager = adBGManager()) {
        for (std::size_t i = 0; i < manager->childCount(); ++i) {
            engine::GameObject& holder = manager->child(i);
            // The holder's first child is the object registered with the ad client; a holder
            // without one has nothing to fit.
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
                // Twice the child's width and its full height: a 300 by 150 child gives 600 by
                // 150.
                collider->size = {s.x * 2.0f, s.y};
            }
        }
    }
}

void AdNativeObject_UI::Impression() {
    throw std::logic_error("Impression of a UI native view is not implemented");
}

void AdNativeObject_UI::Close() {
    // AdID is the unit adoptHolder recorded at the last Show; with no current bridge the call does
    // nothing.
    if (AdBridge* bridge = AdBridge::current()) {
        bridge->HideAd(AD_TYPE::Native, AdID);
    }
}

void AdNativeObject_UI::CheckCanvas() {
    const auto* canvas = gameObject().getComponentInParent<engine::Canvas>(true);
    // A canvas in any mode but overlay passes; having no canvas and having an overlay canvas both
    // lead to the warning.
    if (canvas && canvas->renderMode != engine::Canvas::RenderMode::ScreenSpaceOverlay) {
        return;
    }
    const std::string message =
        P + "====>If native object doesnt on canvas OR canvas using RenderMode.ScreenSpaceOverlay, then native AD not "
            "clickable which make your impression not record eventhought you saw native AD show up on editor/device!!! "
            "<====";
    engine::log::error(message);
    // The message replaces the ad's own wording, in red; price and store keep theirs.
    for (engine::Text* part : {callToAction.get(), advertiser.get(), headLine.get(), body.get()}) {
        if (part) {
            part->text = message;
            part->color = engine::Color{1, 0, 0, 1};
        }
    }
}

} // namespace sdk
