#pragma once

#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/input/input_controls.h"
#include "engine/scene/weak.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class InputActionAsset;
class InputSystem;

// Something that writes controls once per input update: a scripted run, a device backend.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void feed(InputSystem& system) = 0;
};

// The controls of every virtual device and the action sets listening to them. A write reaches the actions bound
// to that path at once, inside the write. update() runs once a frame: delta controls written in the previous frame
// fall back to zero, the sources feed their values, then enabled actions with the initial state check report
// controls that were already held. Hooked to an engine, update() runs in the Input phase and the deltas fall back
// at the end of the frame instead, so a delta written anywhere in the Input phase (a touch pad moved by the UI's
// pointer events) lasts through that frame's update whichever hook runs first. Main thread only.
class InputSystem : public Trackable {
public:
    // Not hooked to a frame loop: the owner calls update().
    InputSystem() = default;
    // Runs update() in the engine's Input phase for as long as the system lives.
    explicit InputSystem(Engine& engine);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem();

    // The engine's own input system, made on first use and hooked to its frame loop: the one the desktop backend
    // and game code share.
    static InputSystem& of(Engine& engine);

    // An action set from its JSON definition (see InputActionAsset). Throws std::invalid_argument when malformed.
    std::unique_ptr<InputActionAsset> loadActions(std::string_view json);

    void write(std::string_view path, float value);
    void write(std::string_view path, Vector2 value);
    Vector2 value(std::string_view path) const;
    const InputControls& controls() const { return controls_; }

    [[nodiscard]] Connection addSource(InputSource& source);
    void update();
    // Updates run so far.
    std::int64_t updateCount() const { return updates_; }

    // For InputActionAsset's own registration.
    void registerAsset(InputActionAsset& asset);
    void unregisterAsset(InputActionAsset& asset);

private:
    bool isRegistered(const InputActionAsset* asset) const;
    void releaseDeltas();

    InputControls controls_;
    std::vector<InputActionAsset*> assets_;
    Event<InputSystem&> sources_;
    std::int64_t updates_ = 0;
    Connection hook_;
    Connection endOfFrameHook_;
};

} // namespace engine
