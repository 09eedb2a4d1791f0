#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/weak.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace services {

// Where an overlay's panel sits, in screen pixels of the UI: a point of the screen (0,0 top left, 1,1 bottom
// right) that is also the panel's pivot, an offset from it and a size.
struct OverlayPlacement {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 offset{0.0f, 0.0f};
    engine::Vector2 size{0.0f, 0.0f}; // 0 along an axis: the whole screen along it
};

struct OverlayButton {
    std::string name;
    std::string text;
    std::function<void()> onClick;
};

// What a simulated ad service puts on screen: a canvas over the game with a panel, a label and a row of buttons,
// built from the engine's UI objects so the window draws it and a person can press its buttons. Without an engine
// it keeps only its state, so headless tests can press the same buttons.
class MaxOverlay {
public:
    static constexpr int kSortOrder = 30000;

    MaxOverlay() = default;
    MaxOverlay(const MaxOverlay&) = delete;
    MaxOverlay& operator=(const MaxOverlay&) = delete;
    ~MaxOverlay();

    // Builds the overlay (replacing an earlier one) and shows it unless `visible` is false.
    void open(engine::Engine* engine, std::string name, std::string label, OverlayPlacement placement,
              engine::Color color, std::vector<OverlayButton> buttons, int sortOffset = 0, bool visible = true);
    void setVisible(bool visible);
    void setLabel(std::string label);
    // Removes it from the screen for good.
    void close();

    bool active() const { return open_ && visible_; }
    bool isOpen() const { return open_; }
    const std::string& label() const { return label_; }
    // Presses a button by name, as a click would; false when there is none.
    bool press(const std::string& name);
    engine::GameObject* root() const { return root_.get(); }

private:
    void build(engine::Engine& engine, const OverlayPlacement& placement, engine::Color color, int sortOffset);

    bool open_ = false;
    bool visible_ = false;
    std::string name_;
    std::string label_;
    std::vector<OverlayButton> buttons_;
    engine::Engine* engine_ = nullptr;
    engine::Weak<engine::GameObject> root_;
    engine::Weak<engine::GameObject> labelObject_;
};

} // namespace services
