#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/context_signals.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

// Shows its object for one context button type and fires OnBtnContextClickSignal when tapped. Init subscribes;
// destruction and Dispose end the subscriptions, a second time harmlessly.
class ContextButtonHelper : public engine::Component, public engine::IPointerClickHandler {
public:
    ButtonType contextActionType = ButtonType::Grab;
    bool isInitEnable = false;

    void Init(std::shared_ptr<framework::SignalBus> bus);
    void Dispose();
    void onPointerClick(const engine::PointerEventData& event) override;

protected:
    void onDestroy() override { Dispose(); }

private:
    void OnActive(const OnContextActiveButtonSignal& signal);
    void OnDeactivate(const OnContextDeactivateButtonSignal& signal);

    std::shared_ptr<framework::SignalBus> bus_;
};

// The ad break's countdown banner: from timeToCount seconds left it keeps its texts on the time left, and shows
// the big countdown from timeToCountDown seconds left; the banner's content itself is shown by its owner.
class AdsItemView : public engine::Component {
public:
    engine::Weak<engine::GameObject> content;
    engine::Weak<engine::GameObject> countDown;
    engine::Weak<engine::Text> TxtSmallCountDown;
    engine::Weak<engine::Text> TxtBigCountDown;
    bool formatTime = true;
    float timeToCount = 3.0f;
    float timeToCountDown = 3.0f;

    // The bus to hear once it starts.
    void SetSignalBus(std::shared_ptr<framework::SignalBus> bus) { bus_ = std::move(bus); }
    void OnCountDown(const AdsInterCountDownSignal& signal);
    void OnHide();

protected:
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<framework::SignalBus> bus_;
    bool subscribed_ = false;
};

// Turns its object to face the camera every frame, leaving out the locked axes of the direction.
class LookAtCamera : public engine::Component {
public:
    bool isLookAtCam = true;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

protected:
    void start() override;
    void update() override;

private:
    engine::Weak<engine::Camera> camera_;
};

// A grid whose rows and columns follow the number of children, with cells sized to fit the box where asked; a
// last row of centred alignments that is not full is centred.
class FelexiableLayoutGroup : public engine::CloneableComponent<FelexiableLayoutGroup, engine::LayoutGroup> {
public:
    enum class FitType { Uniform = 0, Width = 1, Heigh = 2, FixedRow = 3, FixedColum = 4 };

    FitType fitType = FitType::Uniform;
    int rows = 1;
    int columns = 1;
    engine::Vector2 cellSize{100.0f, 100.0f};
    engine::Vector2 spacing{0.0f, 0.0f};
    bool FitX = false;
    bool FitY = false;

    void applyLayout() override;
    engine::Vector2 preferredSize() const override;
};

// A snapping scroll list, as ScaleOnDistance reads it: whether it is scrolling this frame, and the rectangles of
// its elements, each anchored relative to the list's snapping point.
class MagneticScrollRect : public engine::Component {
public:
    virtual bool IsScrolling() const = 0;
    virtual std::vector<engine::RectTransform*> ElementRects() const = 0;
};

// Makes a snapping list's elements grow towards its snapping point while it scrolls: maxScale at the point,
// minScale from scaleDistance away, linear between. A list at rest is left as it is.
class ScaleOnDistance : public engine::Component {
public:
    engine::Weak<MagneticScrollRect> magneticScrollRect;
    float maxScale = 1.2f;
    float minScale = 0.8f;
    float scaleDistance = 200.0f;

protected:
    void lateUpdate() override;
};

} // namespace game
