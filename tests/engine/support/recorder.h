/*
 * Turns engine callbacks on a component into text lines that a test can compare with an expected
 * order. Each recorder holds a plain pointer to a journal it does not own, so the journal has to
 * outlive the recorder, including its onDisable and onDestroy.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

// Lines of "label:callback" in the order the engine delivered them.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    // Moves the lines out and leaves the journal empty, so the next call gives only what was added
    // since.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Writes every callback it receives to a journal; optional actions let a test act from inside a callback.
class Recorder : public engine::CloneableComponent<Recorder> {
public:
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    // Off silences the three per-frame lines; onUpdate still runs.
    bool recordFrameCallbacks = true;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
    int value = 0;

    const std::string& label() const { return label_; }

protected:
    void awake() override { note("awake", onAwake); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { frameNote("fixedUpdate"); }
    void update() override {
        frameNote("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void lateUpdate() override { frameNote("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    // Writes before acting, so lines caused by the action follow the line of the callback that
    // caused them.
    void note(const char* what, const std::function<void(Recorder&)>& action = {}) {
        journal_->add(label_ + ":" + what);
        if (action) {
            action(*this);
        }
    }
    void frameNote(const char* what) {
        if (recordFrameCallbacks) {
            journal_->add(label_ + ":" + what);
        }
    }

    Journal* journal_;
    std::string label_;
};

} // namespace enginetest
