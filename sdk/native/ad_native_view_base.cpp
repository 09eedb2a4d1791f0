/*
 * Holds the steps shared by the UI and 3D native views: filling backgrounds and texts, and showing
 * in two halves around the view's own placement. adoptHolder runs first and records the unit;
 * finishShow runs last and leaves a request in parentWasActive_ and shownParent_. The hook set up
 * in awake fires at the end of each frame and carries out such a request once, calling
 * layOutParts.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "sdk/core/constant.h"
#include "sdk/native/ad_native_object.h"
#include "sdk/native/destroy_listener.h"

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);

// An empty text counts as present; an absent one hides its part, which the ad client then does not get.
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

} // namespace

void AdNativeViewBase::awake() {
    endOfFrameHook_ = engine().addPhaseHook(engine::FramePhase::EndOfFrame, [this] { endOfFrame(); });
}

void AdNativeViewBase::onDestroy() {
    // The hook's lambda captures this, so it must not outlive the view.
    endOfFrameHook_.disconnect();
}

engine::GameObject* AdNativeViewBase::adBGManager() const {
    auto* fitter = adBGFitter.get();
    return fitter ? fitter->parent() : nullptr;
}

std::vector<engine::GameObject*>
AdNativeViewBase::fillBackgrounds(const std::vector<services::AdMobTexture>& textures,
                                  const std::function<void(engine::GameObject&, const services::AdMobTexture&)>& fill) {
    std::vector<engine::GameObject*> registered;
    engine::GameObject* fitter = adBGFitter.get();
    engine::GameObject* manager = adBGManager();
    // A manager exists only when there is a fitter, which the copy below dereferences.
    if (!manager) {
        return registered;
    }
    for (std::size_t i = 0; i < textures.size(); ++i) {
        engine::GameObject* holder = nullptr;
        // With one child and three textures, child 0 is reused and copies are made for textures 1
        // and 2; a later call with three finds all the holders in place.
        if (i < manager->childCount()) {
            holder = &manager->child(i);
        } else {
            holder =
                &engine().instantiate(*fitter, fitter->transform().position(), engine::Quaternion{1, 0, 0, 0}, manager);
        }
        // Dressed before it is activated, so a hidden holder does not appear with old content.
        fill(*holder, textures[i]);
        holder->setActive(true);
        // A holder without a child is shown but yields no object to register.
        if (holder->childCount() > 0) {
            registered.push_back(&holder->child(0));
        }
    }
    return registered;
}

engine::GameObject* AdNativeViewBase::SetHeadlineText(const std::optional<std::string>& text) {
    auto* headline = headLine.get();
    if (!headline) {
        return nullptr;
    }
    // Unlike the other texts, a missing headline becomes an empty text and its object is still
    // returned.
    headline->text = text.value_or("");
    return &headline->gameObject();
}

engine::GameObject* AdNativeViewBase::SetCallToActionText(const std::optional<std::string>& text) {
    return setText(callToAction.get(), text);
}
engine::GameObject* AdNativeViewBase::SetAdvertiserText(const std::optional<std::string>& text) {
    return setText(advertiser.get(), text);
}
engine::GameObject* AdNativeViewBase::SetBodyText(const std::optional<std::string>& text) {
    return setText(body.get(), text);
}
engine::GameObject* AdNativeViewBase::SetPrice(const std::optional<std::string>& text) {
    return setText(price.get(), text);
}
engine::GameObject* AdNativeViewBase::SetStore(const std::optional<std::string>& text) {
    return setText(store.get(), text);
}

engine::GameObject* AdNativeViewBase::adoptHolder(std::int32_t ID) {
    // The view must already be under its holder; AdBridge::ShowAd calls setParent before Show for
    // this reason.
    engine::GameObject* parent = gameObject().parent();
    AdID = ID;
    engine::log::info(P + "==> Set parent native " + (parent ? parent->name() : std::string()));
    if (parent) {
        parent->addComponent<DestroyListener>().Init(ID);
    }
    return parent;
}

void AdNativeViewBase::finishShow(engine::GameObject* holder) {
    transform().setLocalScale({1, 1, 1});
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalRotation({1, 0, 0, 0});
    // An inactive view is only reported; the show goes on.
    if (!gameObject().activeInHierarchy()) {
        engine::log::error("You must active parent BEFORE call show ad native!");
    }
    shownParent_ = holder;
    // Setting this value asks endOfFrame for one layout; without a holder it is true, so nothing
    // is woken.
    parentWasActive_ = holder ? holder->activeSelf() : true;
}

// A holder that was inactive at show time is woken for this moment only, so the parts can be laid out.
void AdNativeViewBase::endOfFrame() {
    if (!parentWasActive_) {
        return;
    }
    const bool wasActive = *parentWasActive_;
    // Cleared first, so that one show gives one layout however many frames follow.
    parentWasActive_.reset();
    engine::GameObject* parent = shownParent_.get();
    // A holder destroyed since the show is null here; the layout then runs without waking
    // anything.
    const bool wake = !wasActive && parent;
    if (wake) {
        parent->setActive(true);
    }
    layOutParts();
    if (wake) {
        parent->setActive(false);
    }
}

} // namespace sdk
