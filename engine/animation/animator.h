#pragma once

#include "engine/animation/animator_model.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <memory>
#include <string_view>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The animation component of a character: an AnimatorModel advanced once a frame, after every component's
// update (so the states read in update are those of the previous frame, as on the engine the game was made for).
// Disabling the component stops it; enabling it again starts over from the default state with default
// parameters. Without a controller every call does nothing.
class Animator : public CloneableComponent<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : model_(std::move(controller)) {}
    Animator(const Animator& other);

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return model_.controller(); }
    AnimatorModel& model() { return model_; }
    const AnimatorModel& model() const { return model_; }

    void crossFade(std::string_view state, double duration, bool restart = false) {
        model_.crossFade(state, duration, restart);
    }
    void play(std::string_view state, double normalizedTime = 0.0) { model_.play(state, normalizedTime); }
    AnimatorStateInfo currentState() const { return model_.currentState(); }
    std::optional<AnimatorStateInfo> nextState() const { return model_.nextState(); }
    bool isInTransition() const { return model_.isInTransition(); }

    void setFloat(std::string_view name, float value) { model_.setFloat(name, value); }
    float getFloat(std::string_view name) const { return model_.getFloat(name); }
    void setBool(std::string_view name, bool value) { model_.setBool(name, value); }
    bool getBool(std::string_view name) const { return model_.getBool(name); }
    void setTrigger(std::string_view name) { model_.setTrigger(name); }
    void resetTrigger(std::string_view name) { model_.resetTrigger(name); }
    float speed() const { return model_.speed(); }
    void setSpeed(float speed) { model_.setSpeed(speed); }

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Whether the clips move the object; the game switches it, no clip here carries motion.
    bool applyRootMotion = false;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void tick();

    AnimatorModel model_;
    Connection hook_;
    bool wasDisabled_ = false;
};

} // namespace engine
