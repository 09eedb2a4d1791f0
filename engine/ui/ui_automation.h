#pragma once

#include <string_view>

namespace engine {

class Engine;
class GameObject;
class UiSystem;

// Drives the UI as a player would, for tests and scripted runs.
class UiAutomation {
public:
    UiAutomation(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

    // An active widget by path from a root ("Canvas/Home/Play") or, without a '/', by name anywhere.
    GameObject* find(std::string_view pathOrName) const;
    // Presses and releases at the centre of the widget and steps one frame so the Input phase delivers it.
    // False (and nothing sent) when the widget is missing or something else is on top at its centre.
    bool click(std::string_view pathOrName, int pointerId = 0);
    bool click(GameObject& widget, int pointerId = 0);
    // True when a pointer at the widget's centre reaches the widget or one of its children.
    bool isReachable(GameObject& widget) const;

private:
    Engine& engine_;
    UiSystem& ui_;
};

} // namespace engine
