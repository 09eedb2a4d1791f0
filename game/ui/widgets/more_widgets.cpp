/*
 * Small interface components, driven in three ways. The context button and the ad banner react to
 * signals from a shared bus: they subscribe their handlers, switch objects on and off from them,
 * and must unsubscribe before they are destroyed. The camera-facing and distance-scaling
 * components recompute a transform from current positions during the frame and leave it alone when
 * their target is gone. The layout group first settles its rows and columns, then the cell size,
 * then places its active children, and its preferred size is read from those same fields.
 */
#include "game/ui/widgets/more_widgets.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_view.h"
#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_signals.h"
#include "game/ui/widgets/string_utils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

// Ends an earlier subscription first, so a repeated call neither doubles the handlers nor leaves
// them on the old bus. The object's starting visibility comes from isInitEnable; with a null bus
// it stays that way, since no signal arrives and clicks do nothing.
void ContextButtonHelper::Init(std::shared_ptr<framework::SignalBus> bus) {
    Dispose();
    gameObject().setActive(isInitEnable);
    bus_ = std::move(bus);
    if (bus_) {
        bus_->Subscribe<&ContextButtonHelper::OnActive>(this);
        bus_->Subscribe<&ContextButtonHelper::OnDeactivate>(this);
    }
}

// Tolerates a second call (destroyed after being disposed): the removal of pairs already gone is not an error.
void ContextButtonHelper::Dispose() {
    if (bus_) {
        bus_->TryUnsubscribe<&ContextButtonHelper::OnActive>(this);
        bus_->TryUnsubscribe<&ContextButtonHelper::OnDeactivate>(this);
    }
    // Dropping the bus is what makes a later Dispose, or a click after it, do nothing.
    bus_.reset();
}

void ContextButtonHelper::onPointerClick(const engine::PointerEventData&) {
    if (bus_) {
        bus_->Fire(OnBtnContextClickSignal{static_cast<std::int32_t>(contextActionType)});
    }
}

void ContextButtonHelper::OnActive(const OnContextActiveButtonSignal& signal) {
    // Buttons of different types share the bus, so each one must pass over signals meant for
    // another type.
    if (signal.type == contextActionType) {
        gameObject().setActive(true);
    }
}

void ContextButtonHelper::OnDeactivate(const OnContextDeactivateButtonSignal& signal) {
    if (signal.type == contextActionType) {
        gameObject().setActive(false);
    }
}

// The bus has to be set before this runs, because SetSignalBus stores it without subscribing. The
// subscribed_ flag pairs this subscription with the removal in onDestroy.
void AdsItemView::start() {
    if (bus_ && !subscribed_) {
        bus_->Subscribe<&AdsItemView::OnCountDown>(this);
        // The signal type is spelled out because OnHide takes no parameter to deduce it from.
        bus_->Subscribe<HideInterCountDownSignal, &AdsItemView::OnHide>(this);
        subscribed_ = true;
    }
}

void AdsItemView::onDestroy() {
    if (bus_ && subscribed_) {
        bus_->TryUnsubscribe<&AdsItemView::OnCountDown>(this);
        bus_->TryUnsubscribe<HideInterCountDownSignal, &AdsItemView::OnHide>(this);
        subscribed_ = false;
    }
}

// Works through the time left in stages. With both limits at 3, a time of 3.5 hides the banner and
// returns, while 2.4 shows the big countdown and writes "Ads in: 00:02" and "00:02". The content
// is hidden here but not shown here.
void AdsItemView::OnCountDown(const AdsInterCountDownSignal& signal) {
    const float t = signal.time;
    if (t > timeToCount) {
        if (content && content->activeSelf()) {
            content->setActive(false);
            if (countDown) {
                countDown->setActive(false);
            }
        }
        return;
    }
    if (countDown) {
        countDown->setActive(t <= timeToCountDown);
    }
    // At zero or below the texts keep their last value, so a negative time is not formatted.
    if (t <= 0.0f) {
        return;
    }
    // Both forms round down: 2.9 gives "00:02" when formatted and "2" when not.
    const std::string left =
        formatTime ? StringUtils::FormatTime(t) : std::to_string(static_cast<long long>(std::floor(t)));
    if (TxtSmallCountDown) {
        TxtSmallCountDown->text = "Ads in: " + left;
    }
    if (TxtBigCountDown) {
        TxtBigCountDown->text = left;
    }
}

void AdsItemView::OnHide() {
    if (content) {
        content->setActive(false);
    }
    if (countDown) {
        countDown->setActive(false);
    }
}

// The camera is looked up once and held weakly; if it is destroyed later, update stops turning the
// object.
void LookAtCamera::start() {
    camera_ = engine::findMainCamera(engine());
}

void LookAtCamera::update() {
    engine::Camera* camera = camera_.get();
    if (!camera || !isLookAtCam) {
        return;
    }
    engine::Vector3 d = camera->transform().position() - transform().position();
    if (lockX) {
        d.x = 0.0f;
    }
    if (lockY) {
        d.y = 0.0f;
    }
    if (lockZ) {
        d.z = 0.0f;
    }
    // With the object at the camera, or all axes locked, no direction is left to look along, so
    // the last rotation is kept. The limit is on the squared length, which means a distance of
    // about 0.00001.
    if (glm::dot(d, d) < 1e-10f) {
        return;
    }
    transform().setRotation(engine::lookRotation(d));
}

// Uniform, Width and Heigh start from a square just large enough for the children, and Width and
// Heigh then trim one side. With 5 children the side is 3: Uniform keeps 3 by 3, Width gives 3
// columns and 2 rows, Heigh gives 3 rows and 2 columns. The fixed types keep their own count and
// derive the other.
void FelexiableLayoutGroup::applyLayout() {
    // Inactive children are counted here, though they are not placed below.
    const int n = static_cast<int>(gameObject().childCount());
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Heigh) {
        FitX = true;
        FitY = true;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        rows = side;
        columns = side;
    }
    // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The check on
    // columns prevents a division by zero.
    if ((fitType == FitType::Width || fitType == FitType::FixedColum) && columns > 0) {
        rows = (n + columns - 1) / columns;
    }
    if ((fitType == FitType::Heigh || fitType == FitType::FixedRow) && rows > 0) {
        columns = (n + rows - 1) / rows;
    }
    const auto* own = gameObject().getComponent<engine::RectTransform>();
    // Without children the derived counts are 0, so this return also protects the divisions below.
    if (!own || columns <= 0 || rows <= 0) {
        return;
    }
    const engine::Rect box = own->localRect();
    const float w = box.width;
    const float h = box.height;
    // The gaps and the padding come off before the width is shared out: 320 wide, 3 columns,
    // spacing 10 and no padding give (320 - 20) / 3 = 100 per cell. Without FitX the configured
    // width stands.
    if (FitX) {
        cellSize.x = (w - spacing.x * static_cast<float>(columns - 1) - padding.left - padding.right) /
                     static_cast<float>(columns);
    }
    if (FitY) {
        cellSize.y =
            (h - spacing.y * static_cast<float>(rows - 1) - padding.top - padding.bottom) / static_cast<float>(rows);
    }
    std::vector<engine::RectTransform*> children;
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject& child = gameObject().child(i);
        if (child.activeSelf()) {
            if (auto* rect = child.getComponent<engine::RectTransform>()) {
                children.push_back(rect);
            }
        }
    }
    const int m = static_cast<int>(children.size());
    // Number of cells in a last row that is not full: 7 cells in 3 columns leave 1, and 0 means
    // the last row is full.
    const int rest = m % columns;
    // Just the horizontal half of the alignment matters here; upper, middle and lower are treated
    // alike.
    const bool centred = childAlignment == engine::TextAlignment::UpperCenter ||
                         childAlignment == engine::TextAlignment::MiddleCenter ||
                         childAlignment == engine::TextAlignment::LowerCenter;
    for (int i = 0; i < m; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        float offset = 0.0f;
        if (centred && rest != 0 && row == rows - 1) {
            offset = (w - cellSize.x * static_cast<float>(rest) - spacing.x * static_cast<float>(columns - 1) -
                      padding.left - padding.right) /
                     2.0f;
        }
        // Cells fill row by row. With 3 columns, cells of 100, spacing 10 and no padding or
        // offset, child 4 is in row 1, column 1, and lands at (110, 110).
        const float x = offset + (cellSize.x + spacing.x) * static_cast<float>(column) + padding.left;
        const float y = (cellSize.y + spacing.y) * static_cast<float>(row) + padding.top;
        children[static_cast<std::size_t>(i)]->placeTopLeft({x, y}, cellSize);
    }
}

// Reads the rows, columns and cell size that applyLayout last stored, so it reflects a change in
// children after the next layout. Three columns of 100 with spacing 10 and no padding are 320
// wide; the max keeps zero columns from subtracting a gap.
engine::Vector2 FelexiableLayoutGroup::preferredSize() const {
    return {padding.left + padding.right + cellSize.x * static_cast<float>(columns) +
                spacing.x * static_cast<float>(std::max(0, columns - 1)),
            padding.top + padding.bottom + cellSize.y * static_cast<float>(rows) +
                spacing.y * static_cast<float>(std::max(0, rows - 1))};
}

void ScaleOnDistance::lateUpdate() {
    MagneticScrollRect* list = magneticScrollRect.get();
    if (!list || !list->IsScrolling()) {
        return;
    }
    for (engine::RectTransform* element : list->ElementRects()) {
        // An element's place in its list is its anchored position (the toolkit keeps layout off the transform).
        const engine::Vector2 local = element->anchoredPosition;
        const float distance = std::sqrt(local.x * local.x + local.y * local.y);
        // With the default values, an element 100 away gets t = 0.5 and scale 1.0, and from 200 on
        // it stays at 0.8. A scaleDistance of 0 or less would break the division, so t becomes 1
        // and the elements take minScale.
        const float t = scaleDistance > 0.0f ? std::clamp(distance / scaleDistance, 0.0f, 1.0f) : 1.0f;
        element->transform().setLocalScale(engine::Vector3(maxScale + (minScale - maxScale) * t));
    }
}

} // namespace game
