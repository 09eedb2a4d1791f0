#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {

class RectTransform;

// Something drawn in a rect. Only graphics can be hit by a pointer, and only when they are raycast targets.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite by its asset key; an empty key draws a plain rectangle of the colour.
class Image : public CloneableComponent<Image, Graphic> {
public:
    std::string spriteKey;
    // Filled images draw only fillAmount (0 to 1) of the sprite, along the fill method.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public CloneableComponent<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // The unwrapped size of the text at its font size (the longest line's width, the height of its lines), from
    // the installed text measurer (text_measurer.h).
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
};

} // namespace engine
