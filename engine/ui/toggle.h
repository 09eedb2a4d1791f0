#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/selectable.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, the one that is on cannot be clicked off.
class ToggleGroup : public CloneableComponent<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    void notifyOn(Toggle& toggle);
    bool anyOn() const;
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    std::vector<Weak<Toggle>> members_;
};

class Toggle : public CloneableComponent<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : CloneableComponent(other), isOn_(other.isOn_) {}
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged only on a change.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    Event<bool> onValueChanged;

    void onPointerClick(const PointerEventData& event) override;

private:
    bool isOn_ = false;
    Weak<ToggleGroup> group_;
};

} // namespace engine
