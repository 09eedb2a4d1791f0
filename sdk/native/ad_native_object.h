#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "services/admob/admob_ads.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace sdk {

class RawImage;

// The view of one native ad, built from an object template. Each setter fills one part and answers the object
// the ad client registers for it, or nothing when the part is left out.
class AdNativeObject : public engine::Component {
public:
    std::shared_ptr<services::AdMobNativeAd> NativeAd;

    virtual std::vector<engine::GameObject*> setAdBG(const std::vector<services::AdMobTexture>& textures) = 0;
    virtual engine::GameObject* SetIconTexture(const std::optional<services::AdMobTexture>& texture) = 0;
    virtual engine::GameObject* SetHeadlineText(const std::optional<std::string>& text) = 0;
    virtual engine::GameObject* SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) = 0;
    virtual engine::GameObject* SetCallToActionText(const std::optional<std::string>& text) = 0;
    virtual engine::GameObject* SetAdvertiserText(const std::optional<std::string>& text) = 0;
    virtual engine::GameObject* SetBodyText(const std::optional<std::string>& text) = 0;
    virtual engine::GameObject* SetPrice(const std::optional<std::string>& text) = 0;
    virtual engine::GameObject* SetStore(const std::optional<std::string>& text) = 0;
    virtual void Show(std::int32_t ID, float MinX, float MinY, float MaxX, float MaxY) = 0;
    virtual void Impression() = 0;
};

// What both views do the same: the background holder, the six text parts and their setters, and the show
// steps around the view's own placement, with a routine at the end of the show's frame.
class AdNativeViewBase : public AdNativeObject {
public:
    engine::Weak<engine::GameObject> adBGFitter;
    engine::Weak<engine::Text> callToAction;
    engine::Weak<engine::Text> advertiser;
    engine::Weak<engine::Text> headLine;
    engine::Weak<engine::Text> body;
    engine::Weak<engine::Text> price;
    engine::Weak<engine::Text> store;
    std::int32_t AdID = 0;

    engine::GameObject* adBGManager() const;

    engine::GameObject* SetHeadlineText(const std::optional<std::string>& text) override;
    engine::GameObject* SetCallToActionText(const std::optional<std::string>& text) override;
    engine::GameObject* SetAdvertiserText(const std::optional<std::string>& text) override;
    engine::GameObject* SetBodyText(const std::optional<std::string>& text) override;
    engine::GameObject* SetPrice(const std::optional<std::string>& text) override;
    engine::GameObject* SetStore(const std::optional<std::string>& text) override;

protected:
    void awake() override;
    void onDestroy() override;

    // Fills one background holder per texture under the backgrounds' parent: the parent's children in order,
    // then copies of `adBGFitter` for the rest; `fill` dresses each with its texture. Answers the objects the
    // ad client registers (each holder's first child). Nothing without a fitter under a parent.
    std::vector<engine::GameObject*>
    fillBackgrounds(const std::vector<services::AdMobTexture>& textures,
                    const std::function<void(engine::GameObject& holder, const services::AdMobTexture&)>& fill);

    // The show steps before the view's own placement: remembers the unit and puts a destroy listener on the
    // holder. Answers the holder (the view's parent), if any.
    engine::GameObject* adoptHolder(std::int32_t ID);
    // The show steps after it: origin, the active check, and the end-of-frame routine with the holder's own
    // active flag of this moment.
    void finishShow(engine::GameObject* holder);
    // Runs inside the end-of-frame routine, with the holder active.
    virtual void layOutParts() {}

private:
    void endOfFrame();
    std::optional<bool> parentWasActive_;
    engine::Weak<engine::GameObject> shownParent_;
    engine::Connection endOfFrameHook_;
};

// The UI form: raw images and texts under a rectangle, placed by anchors inside the holder it is shown in.
class AdNativeObject_UI : public AdNativeViewBase {
public:
    engine::Weak<RawImage> adIcon;
    engine::Weak<RawImage> adChoice;
    engine::Weak<engine::RectTransform> viewRect;

    std::vector<engine::GameObject*> setAdBG(const std::vector<services::AdMobTexture>& textures) override;
    engine::GameObject* SetIconTexture(const std::optional<services::AdMobTexture>& texture) override;
    engine::GameObject* SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) override;
    void Show(std::int32_t ID, float MinX, float MinY, float MaxX, float MaxY) override;
    void Impression() override;
    // Hides the unit this view last showed; for a close button in a template.
    void Close();
    // Warns, in the log and in the view itself, when taps on this view cannot reach the ad client.
    void CheckCanvas();

protected:
    void awake() override;
    void layOutParts() override;
};

} // namespace sdk
