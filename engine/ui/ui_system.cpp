#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"

#include <algorithm>

namespace engine {
namespace {

// The object holding the nearest live handler of T, the hit object first, then its parents.
template <typename T>
GameObject* handlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (T* handler : o->getComponents<T>()) {
            if (auto* c = dynamic_cast<Component*>(handler); c && c->isActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls the handler of T on the object; an exception stays inside this one event.
template <typename T, typename Fn>
void send(GameObject* object, Fn&& fn) {
    if (!object || object->destroyRequested()) {
        return;
    }
    for (T* handler : object->getComponents<T>()) {
        auto* c = dynamic_cast<Component*>(handler);
        if (c && c->isActiveAndEnabled()) {
            try {
                fn(*handler);
            } catch (...) {
                log::currentException();
            }
            return;
        }
    }
}

} // namespace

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
        c->screenSize = screenSize_;
        if (c->isSortingRoot()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::collect(const Canvas& canvas, const GameObject& object, std::vector<DrawItem>& out) const {
    if (!object.activeInHierarchy() || object.destroyRequested()) {
        return;
    }
    if (const auto* own = object.getComponent<Canvas>(); own && own != &canvas && own->isSortingRoot()) {
        return; // draws as its own layer
    }
    const auto* rt = object.getComponent<RectTransform>();
    if (rt) {
        for (const Graphic* g : object.getComponents<Graphic>()) {
            if (g->enabled()) {
                Color color = g->color;
                color.a *= groupStateOf(object).alpha;
                out.push_back({&canvas, g, rt->screenRect(), color});
            }
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collect(canvas, object.child(i), out);
    }
}

std::vector<DrawItem> UiSystem::drawList() const {
    std::vector<DrawItem> out;
    for (const Canvas* c : canvases()) {
        collect(*c, c->gameObject(), out);
    }
    return out;
}

GameObject* UiSystem::raycast(Vector2 screenPoint) const {
    const auto items = drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->graphic->raycastTarget && it->rect.contains(screenPoint) &&
            groupStateOf(it->graphic->gameObject()).blocksRaycasts) {
            return &it->graphic->gameObject();
        }
    }
    return nullptr;
}

void UiSystem::updateLayout() {
    for (LayoutGroup* group : engine_.scenes().findObjectsOfType<LayoutGroup>()) {
        if (group->enabled()) {
            group->applyLayout();
        }
    }
    for (ScrollList* list : engine_.scenes().findObjectsOfType<ScrollList>()) {
        if (list->enabled()) {
            list->refresh();
        }
    }
}

void UiSystem::processPointers() {
    std::erase_if(touches_, [](const Touch& t) { return t.ended; });
    for (const PointerSample& sample : input_.take()) {
        trackTouch(sample);
        handle(sample);
    }
}

void UiSystem::trackTouch(const PointerSample& sample) {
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
        if (delta != Vector2{0.0f}) {
            moveWhilePressed(state, sample, delta);
        }
        release(state, hit, sample);
        break;
    }
}

void UiSystem::updateHover(PointerState& state, GameObject* hit, const PointerSample& sample) {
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
    state.pressObject = handlerObject<IPointerDownHandler>(hit);
    state.clickObject = handlerObject<IPointerClickHandler>(hit);
    state.dragObject = handlerObject<IDragHandler>(hit);
    PointerEventData event{sample.pointerId, sample.position, sample.position, {}, false, hit, state.pressObject.get()};
    send<IPointerDownHandler>(state.pressObject.get(), [&](IPointerDownHandler& h) { h.onPointerDown(event); });
}

void UiSystem::moveWhilePressed(PointerState& state, const PointerSample& sample, Vector2 delta) {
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
    send<IDragHandler>(state.dragObject.get(), [&](IDragHandler& h) { h.onDrag(event); });
}

void UiSystem::release(PointerState& state, GameObject* hit, const PointerSample& sample) {
    PointerEventData event{sample.pointerId,       sample.position, state.pressPosition, {}, state.dragging, hit,
                           state.pressObject.get()};
    send<IPointerUpHandler>(state.pressObject.get(), [&](IPointerUpHandler& h) { h.onPointerUp(event); });
    GameObject* clickTarget = state.clickObject.get();
    if (!state.dragging && clickTarget && handlerObject<IPointerClickHandler>(hit) == clickTarget) {
        send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.onPointerClick(event); });
    }
    if (state.dragging) {
        send<IEndDragHandler>(state.dragObject.get(), [&](IEndDragHandler& h) { h.onEndDrag(event); });
    }
    state = PointerState{state.position, state.position, false, false, state.hovered, {}, {}, {}};
}

} // namespace engine
