/*
 * Keeps grouped toggles exclusive. Turning one on, by a click or by code, goes through setIsOn,
 * which tells the group. The group calls setIsOn(false) on the others, and that ends there because
 * only turning on notifies.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::add(Toggle& toggle) {
    members_.emplace_back(toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    // Expired entries go too, so dead toggles do not pile up.
    std::erase_if(members_, [&](const Weak<Toggle>& w) { return w.get() == &toggle || w.expired(); });
}

void ToggleGroup::notifyOn(Toggle& toggle) {
    for (Toggle* other : toggles()) {
        if (other != &toggle) {
            other->setIsOn(false);
        }
    }
}

bool ToggleGroup::anyOn() const {
    const auto all = toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& w : members_) {
        if (Toggle* t = w.get()) {
            out.push_back(t);
        }
    }
    return out;
}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) {
        g->remove(*this);
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    // Leaving first means that setting the same group again still lists the toggle once.
    if (ToggleGroup* old = group_.get()) {
        old->remove(*this);
    }
    group_ = group;
    if (group) {
        group->add(*this);
        if (isOn_) {
            group->notifyOn(*this);
        }
    }
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // Stored before the group is told; the others' change events come before this one.
    isOn_ = on;
    if (on) {
        if (ToggleGroup* g = group_.get()) {
            g->notifyOn(*this);
        }
    }
    onValueChanged.raise(on);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!isInteractable()) {
        return;
    }
    ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff) {
        return;
    }
    setIsOn(!isOn_);
}

} // namespace engine
