#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;

// One widget as a renderer draws it: its screen bounds, its corners as turned and scaled, its colour with every
// canvas group's alpha applied, and the screen rect its masks clip it to. The graphic tells the rest (an Image's
// sprite key and fill, a Text's string, size and alignment).
struct DrawItem {
    const Canvas* canvas = nullptr;
    const Graphic* graphic = nullptr;
    Rect rect;
    Color color;
    // Top left, top right, bottom right, bottom left, in screen pixels.
    std::array<Vector2, 4> quad{};
    // Counter-clockwise on screen, radians; 0 for a box drawn upright.
    float rotation = 0.0f;
    std::optional<Rect> clip;

    // Whether a screen point lands on the widget as drawn, inside its masks.
    bool contains(Vector2 point) const;
    // The upright box that, turned by `rotation` about its centre, gives the quad (the rect itself when upright).
    Rect uprightRect() const;
};

// The UI's side of the frame: in the Input phase it applies the layouts and turns the pointer samples into
// pointer events on the widgets; in late update it applies the layouts again so a renderer sees this frame's
// boxes. The top widget under a point is found by canvas sort order, then by hierarchy order within a canvas
// (later siblings draw over earlier ones), among active graphics that are raycast targets and whose canvas groups
// block raycasts.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    PointerInput& pointerInput() { return input_; }
    Vector2 screenSize() const { return screenSize_; }
    // Every canvas draws on the screen; the scalers rescale from it.
    void setScreenSize(Vector2 size);
    // A press that moves this far (pixels) becomes a drag and no longer clicks.
    float dragThreshold = 10.0f;

    // Sorting-root canvases from the bottom to the top.
    std::vector<Canvas*> canvases() const;
    // Every widget of every canvas, bottom first.
    std::vector<DrawItem> drawList() const;
    // The top graphic's object under a screen point, or nullptr.
    GameObject* raycast(Vector2 screenPoint) const;
    void updateLayout();
    // Drains the pointer input now; the Input phase does this every frame.
    void processPointers();

    // A pointer held on the screen as of the last Input phase, in the order pressed. One released in that phase
    // stays listed until the next one, marked ended, so multi-finger gestures can see the lift.
    struct Touch {
        int pointerId = 0;
        Vector2 position{0.0f};
        bool ended = false;
    };
    const std::vector<Touch>& touches() const { return touches_; }

    // Keyboard text for the focused text field (see InputField), delivered in the next Input phase before that
    // phase's pointers, in the order given. The window's backend feeds these.
    void typeText(std::string utf8);
    void pressTextKey(TextKey key);
    // A mouse wheel turned with the pointer at a screen point, delivered at once to the scroll handler under it (the
    // hit object's or its nearest parent's); dropped while input is off.
    void scrollWheel(Vector2 screenPoint, Vector2 steps);
    // The text field that has the keyboard, or nullptr.
    InputField* focusedField() const { return focused_.get(); }

    // While off (an input lock), pointer samples and keyboard text are dropped as they come; a press under way is
    // let go, without a click, when input goes off.
    void setInputEnabled(bool enabled);
    bool inputEnabled() const { return inputEnabled_; }

private:
    struct PointerState {
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        bool pressed = false;
        bool dragging = false;
        Weak<GameObject> hovered;
        Weak<GameObject> pressObject;
        Weak<GameObject> clickObject;
        Weak<GameObject> dragObject;
    };

    void handle(const PointerSample& sample);
    void updateHover(PointerState& state, GameObject* hit, const PointerSample& sample);
    void press(PointerState& state, GameObject* hit, const PointerSample& sample);
    void moveWhilePressed(PointerState& state, const PointerSample& sample, Vector2 delta);
    void release(PointerState& state, GameObject* hit, const PointerSample& sample);
    void collect(const Canvas& canvas, const GameObject& object, std::optional<Rect> clip,
                 std::vector<DrawItem>& out) const;

    Engine& engine_;
    Vector2 screenSize_{1080.0f, 1920.0f};
    PointerInput input_;
    void trackTouch(const PointerSample& sample);
    void deliverText();
    void focusOnPress(GameObject* hit);

    struct TextEvent {
        std::string text;
        std::optional<TextKey> key;
    };
    std::vector<TextEvent> text_;
    Weak<InputField> focused_;
    bool inputEnabled_ = true;

    std::map<int, PointerState> pointers_;
    std::vector<Touch> touches_;
    Connection inputHook_;
    Connection lateHook_;
};

} // namespace engine
