#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

// Keeps the rat's body upright: contacts may tip it, but a rat turns only about the vertical axis. Before each
// physics step and after each frame its spin is stopped and its rotation brought back to its heading.
class PlayerBodyUpright : public engine::Component {
public:
    engine::Weak<engine::Rigidbody> body;

protected:
    void fixedUpdate() override { straighten(); }
    void lateUpdate() override { straighten(); }

private:
    void straighten();
};

} // namespace game
