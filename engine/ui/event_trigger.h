#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <array>
#include <cstddef>

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag
};

// Hands every pointer event its object receives to the handlers added for that kind of event. Like any handler it
// makes its object the target of every kind (a drag over it is its own, not its parent's).
class EventTrigger : public CloneableComponent<EventTrigger>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    EventTrigger() = default;
    // A copy starts without handlers: they belong to whoever added them.
    EventTrigger(const EventTrigger& other) : CloneableComponent(other) {}

    using Entry = Event<const PointerEventData&>;
    Entry& entry(EventTriggerType type) { return entries_[static_cast<std::size_t>(type)]; }
    [[nodiscard]] Connection add(EventTriggerType type, std::function<void(const PointerEventData&)> handler) {
        return entry(type).subscribe(std::move(handler));
    }

    void onPointerEnter(const PointerEventData& e) override { raise(EventTriggerType::PointerEnter, e); }
    void onPointerExit(const PointerEventData& e) override { raise(EventTriggerType::PointerExit, e); }
    void onPointerDown(const PointerEventData& e) override { raise(EventTriggerType::PointerDown, e); }
    void onPointerUp(const PointerEventData& e) override { raise(EventTriggerType::PointerUp, e); }
    void onPointerClick(const PointerEventData& e) override { raise(EventTriggerType::PointerClick, e); }
    void onBeginDrag(const PointerEventData& e) override { raise(EventTriggerType::BeginDrag, e); }
    void onDrag(const PointerEventData& e) override { raise(EventTriggerType::Drag, e); }
    void onEndDrag(const PointerEventData& e) override { raise(EventTriggerType::EndDrag, e); }

private:
    void raise(EventTriggerType type, const PointerEventData& e) { entry(type).raise(e); }

    std::array<Entry, 8> entries_;
};

} // namespace engine
