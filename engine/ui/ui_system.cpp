/*
 * Turns the canvases into a bottom-first draw list and the pointer samples into events on widgets.
 * Both rest on the same list: raycast walks it backwards, so the topmost raycast target is hit.
 * Each sample updates the touch list, then hover, then the press, drag or release state kept per
 * pointer id in pointers_. Typed text waits in text_ and goes to the focused field before the
 * samples. Handlers may destroy objects or throw, so targets are held as Weak between samples and
 * send catches exceptions.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"

#include <algorithm>

namespace engine {
namespace {

// The object holding the nearest live handler of T, the hit object first, then its parents.
template <typename T>
GameObject* handlerObject(GameObject* from) {
    // An object counts as soon as one of its handlers is active and enabled; if all are disabled,
    // the climb goes on to the parent.
    for (GameObject* o = from; o; o = o->parent()) {
        for (T* handler : o->getComponents<T>()) {
            if (auto* c = dynamic_cast<Component*>(handler); c && c->isActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls every live handler of T on the object, in component order (a button and its press animation both hear a
// press); an exception stays inside that one handler.
template <typename T, typename Fn>
void send(GameObject* object, Fn&& fn) {
    if (!object || object->destroyRequested()) {
        return;
    }
    // A handler may remove a later one: each is checked again just before its call.
    std::vector<std::pair<T*, Weak<Component>>> handlers;
    for (T* handler : object->getComponents<T>()) {
        if (auto* c = dynamic_cast<Component*>(handler)) {
            handlers.emplace_back(handler, Weak<Component>(c));
        }
    }
    for (auto& [handler, component] : handlers) {
        if (component && component->isActiveAndEnabled()) {
            try {
                fn(*handler);
            } catch (...) {
                log::currentException();
            }
        }
    }
}

float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    // Boxes that do not meet give a size of 0 rather than no rect, because no rect would mean
    // unclipped: spans 0 to 100 and 150 to 200 give x0 = 150, x1 = 100 and a width of 0.
    const float x0 = std::max(a->x, b.x);
    const float y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width);
    const float y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Masks, scroll lists and scroll views show their contents only inside their own box.
bool clipsChildren(const GameObject& object) {
    return object.getComponent<RectMask2D>() || object.getComponent<ScrollList>();
}

} // namespace

bool DrawItem::contains(Vector2 point) const {
    if (clip && !clip->contains(point)) {
        return false;
    }
    if (rotation == 0.0f) {
        return rect.contains(point);
    }
    // Inside a convex quad: on the same side of every edge, whichever way round the corners go.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        // A point on an edge's line gives 0 and sets neither flag, so the border counts as inside.
        const float side = cross(quad[(i + 1) % quad.size()] - quad[i], point - quad[i]);
        positive = positive || side > 0.0f;
        negative = negative || side < 0.0f;
    }
    return !(positive && negative);
}

Rect DrawItem::uprightRect() const {
    if (rotation == 0.0f) {
        return rect;
    }
    // Opposite corners have the centre midway, and edges keep their length under a turn: a 200 by
    // 100 box turned a quarter has a 100 by 200 rect, but gives 200 by 100 here.
    const Vector2 centre = (quad[0] + quad[2]) * 0.5f;
    const float width = glm::length(quad[1] - quad[0]);
    const float height = glm::length(quad[3] - quad[0]);
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    inputHook_ = engine.addPhaseHook(FramePhase::Input, [this] {
        updateLayout();
        processPointers();
    });
    lateHook_ = engine.addPhaseHook(FramePhase::LateUpdate, [this] { updateLayout(); });
}

void UiSystem::setScreenSize(Vector2 size) {
    screenSize_ = size;
    for (Canvas* c : engine_.scenes().findObjectsOfType<Canvas>(true)) {
        c->screenSize = size;
    }
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : engine_.scenes().findObjectsOfType<Canvas>()) {
        // Set here too, so a canvas added after setScreenSize gets the size before it is drawn.
        c->screenSize = screenSize_;
        if (c->isSortingRoot()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::collect(const Canvas& canvas, const GameObject& object, std::optional<Rect> clip,
                       std::vector<DrawItem>& out) const {
    if (!object.activeInHierarchy() || object.destroyRequested()) {
        return;
    }
    // canvases() lists such a canvas by itself, so going on would draw its subtree twice. A nested
    // canvas that is no sorting root stays in this layer.
    if (const auto* own = object.getComponent<Canvas>(); own && own != &canvas && own->isSortingRoot()) {
        return; // draws as its own layer
    }
    const auto* rt = object.getComponent<RectTransform>();
    if (rt) {
        const auto graphics = object.getComponents<Graphic>();
        if (!graphics.empty()) {
            const UiMatrix m = rt->screenMatrix();
            const Rect box = rt->localRect();
            const std::array<Vector2, 4> quad{m.apply(box.min()), m.apply({box.x + box.width, box.y}),
                                              m.apply(box.max()), m.apply({box.x, box.y + box.height})};
            // Exactly 0 is the mark that contains() and uprightRect() test for to take the plain
            // rect, so tiny rounding errors are dropped here.
            const float rotation = m.isAxisAligned() ? 0.0f : m.angle();
            Vector2 lo = quad[0];
            Vector2 hi = quad[0];
            for (const Vector2& p : quad) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            const Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            const float alpha = groupStateOf(object).alpha;
            for (const Graphic* g : graphics) {
                if (g->enabled()) {
                    Color color = g->color;
                    color.a *= alpha;
                    out.push_back({&canvas, g, bounds, color, quad, rotation, clip});
                }
            }
        }
        // Narrowed only after the object's own graphics are listed, so a mask clips its children
        // and not itself. clip is a by-value copy, so siblings keep the wider one.
        if (clipsChildren(object)) {
            clip = intersect(clip, rt->screenRect());
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collect(canvas, object.child(i), clip, out);
    }
}

std::vector<DrawItem> UiSystem::drawList() const {
    std::vector<DrawItem> out;
    for (const Canvas* c : canvases()) {
        collect(*c, c->gameObject(), std::nullopt, out);
    }
    return out;
}

GameObject* UiSystem::raycast(Vector2 screenPoint) const {
    const auto items = drawList();
    // The list is built anew on each call, so a hit test sees what earlier handlers of the same
    // frame changed.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->graphic->raycastTarget && it->contains(screenPoint) &&
            groupStateOf(it->graphic->gameObject()).blocksRaycasts) {
            return &it->graphic->gameObject();
        }
    }
    return nullptr;
}

void UiSystem::updateLayout() {
    UiLayoutRegistry::of(engine_).applyLayouts();
}

void UiSystem::processPointers() {
    // Touches that ended in the previous phase have been visible since then and go now.
    std::erase_if(touches_, [](const Touch& t) { return t.ended; });
    // Taken even while input is off, so samples from a lock are not played back after it.
    auto samples = input_.take();
    if (!inputEnabled_) {
        text_.clear();
        return;
    }
    // Text first, to the field that had the keyboard when it was typed; then the presses of this frame.
    deliverText();
    for (const PointerSample& sample : samples) {
        trackTouch(sample);
        handle(sample);
    }
}

void UiSystem::scrollWheel(Vector2 screenPoint, Vector2 steps) {
    if (!inputEnabled_) {
        return;
    }
    GameObject* hit = raycast(screenPoint);
    PointerEventData event{0, screenPoint, screenPoint, steps, false, hit, nullptr};
    send<IScrollHandler>(handlerObject<IScrollHandler>(hit), [&](IScrollHandler& h) { h.onScroll(event); });
}

void UiSystem::typeText(std::string utf8) {
    text_.push_back({std::move(utf8), std::nullopt});
}

void UiSystem::pressTextKey(TextKey key) {
    text_.push_back({{}, key});
}

void UiSystem::deliverText() {
    // Moved out first, so text a handler adds waits for the next phase instead of growing the list
    // being walked.
    auto pending = std::move(text_);
    text_.clear();
    for (const TextEvent& e : pending) {
        InputField* field = focused_.get();
        // Text without a focused field is dropped, not kept for the next field.
        if (!field || !field->isFocused()) {
            focused_.reset();
            continue;
        }
        try {
            e.key ? field->pressKey(*e.key) : field->typeText(e.text);
        } catch (...) {
            log::currentException();
        }
    }
}

void UiSystem::focusOnPress(GameObject* hit) {
    InputField* field = hit ? hit->getComponentInParent<InputField>() : nullptr;
    InputField* old = focused_.get();
    if (old && old != field) {
        // Forgotten before the call, so an exception does not leave the old field holding the
        // keyboard.
        focused_.reset();
        try {
            old->deactivateInputField();
        } catch (...) {
            log::currentException();
        }
    }
    // press() calls this after its down handlers; the field gets the keyboard only if it reports
    // itself focused by then.
    if (field && field->isFocused()) {
        focused_ = field;
    }
}

void UiSystem::setInputEnabled(bool enabled) {
    if (enabled == inputEnabled_) {
        return;
    }
    inputEnabled_ = enabled;
    if (enabled) {
        return;
    }
    // Let go of every press without a click, so nothing stays pressed or dragged behind the lock.
    for (auto& [id, state] : pointers_) {
        if (!state.pressed) {
            continue;
        }
        PointerEventData event{id,      state.position,         state.pressPosition, {}, state.dragging,
                               nullptr, state.pressObject.get()};
        send<IPointerUpHandler>(state.pressObject.get(), [&](IPointerUpHandler& h) { h.onPointerUp(event); });
        if (state.dragging) {
            send<IEndDragHandler>(state.dragObject.get(), [&](IEndDragHandler& h) { h.onEndDrag(event); });
        }
        // Hover survives the reset, so a widget still under the pointer gets no second enter event
        // when input returns.
        state = PointerState{state.position, state.position, false, false, state.hovered, {}, {}, {}};
    }
    touches_.clear();
    text_.clear();
}

void UiSystem::trackTouch(const PointerSample& sample) {
    // An ended touch does not match, so lifting and pressing again within one phase makes a second
    // entry with the same id.
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.pointerId == sample.pointerId && !t.ended; });
    if (it == touches_.end()) {
        if (sample.action == PointerAction::Down) {
            touches_.push_back({sample.pointerId, sample.position, false});
        }
        return;
    }
    it->position = sample.position;
    it->ended = sample.action == PointerAction::Up;
}

void UiSystem::handle(const PointerSample& sample) {
    PointerState& state = pointers_[sample.pointerId];
    const Vector2 delta = sample.position - state.position;
    state.position = sample.position;
    GameObject* hit = raycast(sample.position);
    updateHover(state, hit, sample);
    switch (sample.action) {
    case PointerAction::Down:
        press(state, hit, sample);
        break;
    case PointerAction::Move:
        moveWhilePressed(state, sample, delta);
        break;
    case PointerAction::Up:
        // A release away from the last position counts as a move first. Down at (100, 100) and Up
        // at (100, 130) with nothing between gives 30 pixels, past the default threshold of 10, so
        // over a drag handler it is a drag and not a click.
        if (delta != Vector2{0.0f}) {
            moveWhilePressed(state, sample, delta);
        }
        release(state, hit, sample);
        break;
    }
}

void UiSystem::updateHover(PointerState& state, GameObject* hit, const PointerSample& sample) {
    // Hover follows the object with the enter handler, not the graphic hit, so moving between two
    // children of one button sends nothing.
    GameObject* enterTarget = handlerObject<IPointerEnterHandler>(hit);
    GameObject* old = state.hovered.get();
    if (old == enterTarget) {
        return;
    }
    PointerEventData event{sample.pointerId, sample.position, state.pressPosition, {}, state.dragging, hit, nullptr};
    send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.onPointerExit(event); });
    state.hovered = enterTarget;
    send<IPointerEnterHandler>(enterTarget, [&](IPointerEnterHandler& h) { h.onPointerEnter(event); });
}

void UiSystem::press(PointerState& state, GameObject* hit, const PointerSample& sample) {
    state.pressed = true;
    state.dragging = false;
    state.pressPosition = sample.position;
    // The three targets are looked up separately: over a button in a scrolling list, the button
    // can take the press and the click while the list takes the drag. They stay the same until
    // release, wherever the pointer goes.
    state.pressObject = handlerObject<IPointerDownHandler>(hit);
    state.clickObject = handlerObject<IPointerClickHandler>(hit);
    state.dragObject = handlerObject<IDragHandler>(hit);
    PointerEventData event{sample.pointerId, sample.position, sample.position, {}, false, hit, state.pressObject.get()};
    send<IPointerDownHandler>(state.pressObject.get(), [&](IPointerDownHandler& h) { h.onPointerDown(event); });
    focusOnPress(hit);
}

void UiSystem::moveWhilePressed(PointerState& state, const PointerSample& sample, Vector2 delta) {
    // Without a drag handler the press never becomes a drag, so it can still click however far it
    // moved.
    if (!state.pressed || !state.dragObject) {
        return;
    }
    PointerEventData event{sample.pointerId, sample.position, state.pressPosition,    delta,
                           state.dragging,   nullptr,         state.pressObject.get()};
    if (!state.dragging) {
        if (glm::length(sample.position - state.pressPosition) < dragThreshold) {
            return;
        }
        state.dragging = true;
        event.dragging = true;
        // The begin carries the whole movement so far, so no distance is lost to the threshold.
        event.delta = sample.position - state.pressPosition;
        send<IBeginDragHandler>(state.dragObject.get(), [&](IBeginDragHandler& h) { h.onBeginDrag(event); });
    }
    // The first drag follows the begin in the same call with the same delta. At a threshold of 10,
    // moves of 6 and then 5 to the right send nothing, then a begin and a drag of 11 each; later
    // drags carry only their own step.
    send<IDragHandler>(state.dragObject.get(), [&](IDragHandler& h) { h.onDrag(event); });
}

void UiSystem::release(PointerState& state, GameObject* hit, const PointerSample& sample) {
    PointerEventData event{sample.pointerId,       sample.position, state.pressPosition, {}, state.dragging, hit,
                           state.pressObject.get()};
    // The up goes to the object that was pressed, even when the pointer has left it.
    send<IPointerUpHandler>(state.pressObject.get(), [&](IPointerUpHandler& h) { h.onPointerUp(event); });
    GameObject* clickTarget = state.clickObject.get();
    // A click needs the release to lead to the same click handler object as the press; another
    // child of that object will do.
    if (!state.dragging && clickTarget && handlerObject<IPointerClickHandler>(hit) == clickTarget) {
        send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.onPointerClick(event); });
    }
    if (state.dragging) {
        send<IEndDragHandler>(state.dragObject.get(), [&](IEndDragHandler& h) { h.onEndDrag(event); });
    }
    state = PointerState{state.position, state.position, false, false, state.hovered, {}, {}, {}};
}

} // namespace engine
