#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the pointer. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    // Movement since the previous event of this pointer.
    Vector2 delta{0.0f};
    bool dragging = false;
    // The object under the pointer for this event, and the one that took the press (may be gone: check first).
    GameObject* hitObject = nullptr;
    GameObject* pressObject = nullptr;
    // Set by a handler that has dealt with the event, so others that see it (the rest of the object's handlers)
    // can tell. Handlers get the event as const; marking it is allowed all the same.
    mutable bool used = false;
    void use() const { used = true; }
};

// Pointer handler interfaces. Any component may implement any of them; an event goes to the first component
// implementing its interface on the hit object or, failing that, on its nearest parent.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

// A mouse wheel over the object: `delta` holds the wheel's steps (positive y away from the user, positive x right).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

} // namespace engine
