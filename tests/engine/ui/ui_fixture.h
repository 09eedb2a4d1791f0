#pragma once

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"

#include <string>

namespace enginetest {

// A 1000x500 screen with one canvas at the same reference size, so canvas units are pixels.
class UiFixture {
public:
    UiFixture() {
        ui.setScreenSize({1000.0f, 500.0f});
        canvasObject.addComponent<engine::RectTransform>();
        auto& scaler = canvasObject.addComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {1000.0f, 500.0f};
        canvas = &canvasObject.addComponent<engine::Canvas>();
        canvas->screenSize = {1000.0f, 500.0f};
    }

    // A child box at the given canvas position and size, optionally with an image.
    engine::GameObject& box(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                            engine::Vector2 size, bool withImage = true) {
        engine::GameObject& o = engine.createObject(name, &parent);
        o.addComponent<engine::RectTransform>().placeTopLeft(position, size);
        if (withImage) {
            o.addComponent<engine::Image>();
        }
        return o;
    }

    engine::Engine engine;
    engine::UiSystem ui{engine};
    engine::UiAutomation automation{engine, ui};
    engine::GameObject& canvasObject = engine.createObject("Canvas");
    engine::Canvas* canvas = nullptr;
};

} // namespace enginetest
