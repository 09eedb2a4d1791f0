#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Scales a canvas from its reference resolution to the screen, blending between matching the width (0) and the
// height (1) on a logarithmic scale, so a screen twice as wide and half as tall keeps the scale at a match of 0.5.
class CanvasScaler : public CloneableComponent<CanvasScaler> {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    float scaleFactor(Vector2 screenSize) const;
};

// The root of a tree of widgets. Canvases with a higher sort order draw over and take pointers before lower ones;
// a nested canvas draws as part of its parent canvas unless it overrides the sorting.
class Canvas : public CloneableComponent<Canvas> {
public:
    // How the canvas reaches the screen; overlay canvases take no world-space raycasts.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    bool overrideSorting = false;

    // No canvas above it: its box is the screen.
    bool isRootCanvas() const;
    // Draws as its own layer with its own sort order: a root canvas, or a nested one that overrides sorting.
    bool isSortingRoot() const { return overrideSorting || isRootCanvas(); }
    // The root canvas this one sits in (itself when it is a root).
    const Canvas& rootCanvas() const;
    // The pixel size of the target it draws on; the UI system keeps it in step with the screen.
    Vector2 screenSize{1080.0f, 1920.0f};

    // The scaler's factor for the screen (1 without a scaler).
    float scaleFactor() const;
    // The canvas's box in its own units: the screen over the scale factor.
    Vector2 size() const;
};

} // namespace engine
