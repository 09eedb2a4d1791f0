/*
 * Pins down the order in which components get awake, onEnable, start, the frame callbacks,
 * onDisable and onDestroy, and when destroyed objects really go. Recorders write each callback as
 * "label:callback" to a shared journal; a test changes the tree, calls engine.step() for one frame
 * and compares what journal.take() returns. As take() also empties the journal, calling it without
 * using the result discards the lines of the setup. Further tests cover lifetime tokens, weak
 * references, components that override some of the callbacks, and callbacks that throw.
 */
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/support/recording_engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = enginetest::FixedStepEngineTest;

TEST_F(Lifecycle, SmallTreeFromCreationToDestruction) {
    GameObject& root = engine.createObject("root");
    GameObject& child = engine.createObject("child", &root);
    root.addComponent<Recorder>(journal, "root");
    child.addComponent<Recorder>(journal, "child");
    EXPECT_THAT(journal.take(), ElementsAre("root:awake", "root:onEnable", "child:awake", "child:onEnable"));

    // awake and onEnable ran while the components were being added; start waits for the first
    // frame. Each phase then visits all components before the next phase begins, so the lines are
    // grouped by callback and not by object.
    engine.step();
    EXPECT_THAT(journal.take(), ElementsAre("root:start", "child:start", "root:fixedUpdate", "child:fixedUpdate",
                                            "root:update", "child:update", "root:lateUpdate", "child:lateUpdate"));

    engine.destroy(root);
    engine.step();
    // The whole tree is disabled before the first onDestroy, so an onDestroy of the root runs when
    // its child is already disabled.
    EXPECT_THAT(journal.take(), ElementsAre("root:onDisable", "child:onDisable", "root:onDestroy", "child:onDestroy"));
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 0u);
    EXPECT_EQ(engine.components().componentCount(), 0u);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& spawner = engine.createObject("spawner").addComponent<Recorder>(journal, "spawner");
    // Mutes the spawner's own frame lines but not its start line, and onUpdate is still called.
    spawner.recordFrameCallbacks = false;
    spawner.onUpdate = [&](Recorder& self) {
        engine.createObject("late").addComponent<Recorder>(journal, "late");
        // Clears the handler so that the second frame does not create another object.
        self.onUpdate = nullptr;
    };
    journal.take();

    engine.step();
    // The new component awakes inside the running update, but the start pass of this frame is
    // over. It gets neither update nor lateUpdate until it has started in the next frame.
    EXPECT_THAT(journal.take(), ElementsAre("spawner:start", "late:awake", "late:onEnable"));
    engine.step();
    EXPECT_THAT(journal.take(), ElementsAre("late:start", "late:fixedUpdate", "late:update", "late:lateUpdate"));
}

TEST_F(Lifecycle, ComponentAddedDuringFixedStepsStartsBeforeUpdateOfThatFrame) {
    bool spawned = false;
    // PhysicsEvents comes after fixedUpdate and before update. The component therefore misses
    // fixedUpdate in this frame, yet gets its start in time for update.
    auto trigger = engine.addPhaseHook(FramePhase::PhysicsEvents, [&] {
        // Keeps it to one object should the phase run more than once.
        if (!spawned) {
            spawned = true;
            engine.createObject("spawned").addComponent<Recorder>(journal, "spawned");
        }
    });
    engine.step();
    EXPECT_THAT(journal.take(), ElementsAre("spawned:awake", "spawned:onEnable", "spawned:start", "spawned:update",
                                            "spawned:lateUpdate"));
}

TEST_F(Lifecycle, ObjectDestroyedDuringUpdateStopsAtOnceAndGoesAtEndOfFrame) {
    // The killer is created first, so its update runs before that of the victim. The victim's
    // update is then still due in the same frame when the destroy is requested.
    auto& killer = engine.createObject("killer").addComponent<Recorder>(journal, "killer");
    GameObject& victim = engine.createObject("victim");
    auto& victimPart = victim.addComponent<Recorder>(journal, "victim");
    GameObject& victimChild = engine.createObject("victimChild", &victim);
    victimChild.addComponent<Recorder>(journal, "victimChild");
    killer.recordFrameCallbacks = false;
    // Gets every start out of the way, so that the frame under test holds frame callbacks and
    // teardown alone.
    engine.step();
    journal.take();

    Weak<GameObject> weakVictim = victim;
    Weak<GameObject> weakChild = victimChild;
    Weak<Recorder> weakPart = victimPart;
    bool aliveDuringFrame = false;
    killer.onUpdate = [&](Recorder& self) {
        engine.destroy(victim);
        // Read inside the callback, since the objects are gone once step() returns: after the
        // request they still exist, merely marked.
        aliveDuringFrame = weakVictim && weakChild && weakVictim->destroyRequested();
        self.onUpdate = nullptr;
    };
    engine.step();

    EXPECT_TRUE(aliveDuringFrame);
    // fixedUpdate ran before the request. The update and lateUpdate that were still due are
    // missing for the victim and for its child, and teardown follows at the end of the frame.
    EXPECT_THAT(journal.take(), ElementsAre("victim:fixedUpdate", "victimChild:fixedUpdate", "victim:onDisable",
                                            "victimChild:onDisable", "victim:onDestroy", "victimChild:onDestroy"));
    EXPECT_FALSE(weakVictim);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakPart);
    EXPECT_EQ(weakPart.get(), nullptr);
}

TEST_F(Lifecycle, DestroyedComponentIsSkippedByLookupsAndCallbacks) {
    GameObject& object = engine.createObject("o");
    auto& first = object.addComponent<Recorder>(journal, "first");
    auto& second = object.addComponent<Recorder>(journal, "second");
    engine.step();
    journal.take();

    engine.destroy(first);
    // The lookup passes over the first recorder as soon as destroy is requested, although it stays
    // attached until the end of the next step.
    EXPECT_EQ(object.getComponent<Recorder>(), &second);
    engine.step();
    EXPECT_THAT(journal.take(), ElementsAre("second:fixedUpdate", "second:update", "second:lateUpdate",
                                            "first:onDisable", "first:onDestroy"));
    EXPECT_EQ(object.componentCount(), 1u);
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndRenewsTheLifetimeToken) {
    GameObject& parent = engine.createObject("parent");
    GameObject& child = engine.createObject("child", &parent);
    auto& part = child.addComponent<Recorder>(journal, "child");
    part.recordFrameCallbacks = false;
    engine.step();
    journal.take();

    // Kept by value from before the switch: deactivation cancels this token, and the component has
    // a fresh one once it is active again.
    const CancellationToken before = part.lifetimeToken();
    parent.setActive(false);
    EXPECT_TRUE(before.isCancellationRequested());
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching off the parent changes the child's state in the hierarchy, not its own flag. That
    // is why switching the parent on again is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    engine.step();
    parent.setActive(true);
    // Coming back gives onEnable without a second awake, and the frame in between adds nothing.
    EXPECT_THAT(journal.take(), ElementsAre("child:onDisable", "child:onEnable"));
    EXPECT_FALSE(part.lifetimeToken().isCancellationRequested());

    // Disabling the component itself gives the same onDisable while its object stays active.
    part.setEnabled(false);
    EXPECT_THAT(journal.take(), ElementsAre("child:onDisable"));
    EXPECT_FALSE(part.isActiveAndEnabled());
}

TEST_F(Lifecycle, LifetimeTokenIsCancelledWhenDestroyIsRequested) {
    GameObject& object = engine.createObject("o");
    auto& part = object.addComponent<Recorder>(journal, "o");
    const CancellationToken token = part.lifetimeToken();
    bool cancelled = false;
    token.onCancel([&] { cancelled = true; });
    engine.destroy(object);
    // No step has run yet: the token is cancelled by the request itself, so work tied to it can
    // stop before the component is torn down.
    EXPECT_TRUE(cancelled);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject& object = engine.createObject("dormant");
    // Has to come before the component is added, since on an active object awake would run at
    // once.
    object.setActive(false);
    auto& part = object.addComponent<Recorder>(journal, "dormant");
    engine.step();
    EXPECT_THAT(journal.take(), IsEmpty());

    object.setActive(true);
    engine.step();
    part.recordFrameCallbacks = false;
    EXPECT_THAT(journal.take(), ElementsAre("dormant:awake", "dormant:onEnable", "dormant:start", "dormant:fixedUpdate",
                                            "dormant:update", "dormant:lateUpdate"));
    object.setActive(false);
    object.setActive(true);
    // awake and start happen once in a component's life; later switches give just onDisable and
    // onEnable.
    EXPECT_THAT(journal.take(), ElementsAre("dormant:onDisable", "dormant:onEnable"));
}

TEST_F(Lifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject& object = engine.createObject("dormant");
    object.setActive(false);
    object.addComponent<Recorder>(journal, "dormant");
    engine.destroyImmediate(object);
    // onDestroy is the counterpart of awake, so a component that never awoke gets neither
    // onDisable nor onDestroy.
    EXPECT_THAT(journal.take(), IsEmpty());
}

// Components that override the frame callbacks in every way a class can: privately, through an intermediate base,
// protected, or not at all. Each writes "label:callback" to a journal it is given after creation.
class FrameNotes {
public:
    // Must be set before the first frame callback, because note() follows it without a check. A
    // copy made by instantiate carries the pointer along.
    enginetest::Journal* journal = nullptr;
    std::string label;
    void note(const char* what) const { journal->add(label + ":" + what); }
};
class OnlyLate : public CloneableComponent<OnlyLate>, public FrameNotes {
private:
    // Access is checked against the class through which a call is made, so a virtual call through
    // the base still reaches this private override.
    void lateUpdate() override { note("lateUpdate"); }
};
class FixedBase : public Component, public FrameNotes {
public:
    void fixedUpdate() override { note("fixedUpdate"); }
};
// Overrides nothing itself: its fixedUpdate comes from the base in the middle, so looking at the
// class's own members alone would miss it.
class InheritsFixed : public CloneableComponent<InheritsFixed, FixedBase> {};
class ProtectedUpdate : public CloneableComponent<ProtectedUpdate>, public FrameNotes {
protected:
    void update() override { note("update"); }
};
class Silent : public CloneableComponent<Silent> {};

// A class is left out of the phases whose callbacks it does not override; every override is still called, in
// creation order, also after components went and copies came.
TEST_F(Lifecycle, FrameCallbacksReachEveryOverrideInCreationOrderAndSkipNone) {
    GameObject& first = engine.createObject("first");
    first.addComponent<Recorder>(journal, "a");
    first.addComponent<Silent>();
    GameObject& second = engine.createObject("second");
    const auto notes = [&](FrameNotes& n, const char* label) {
        n.journal = &journal;
        n.label = label;
    };
    notes(second.addComponent<OnlyLate>(), "late");
    notes(second.addComponent<InheritsFixed>(), "fixed");
    notes(second.addComponent<ProtectedUpdate>(), "upd");
    engine.createObject("third").addComponent<Recorder>(journal, "b");
    journal.take();

    engine.step();
    EXPECT_THAT(journal.take(), ElementsAre("a:start", "b:start", "a:fixedUpdate", "fixed:fixedUpdate",
                                            "b:fixedUpdate", "a:update", "upd:update", "b:update", "a:lateUpdate",
                                            "late:lateUpdate", "b:lateUpdate"));

    // Removes the recorder "a" together with the silent component, so that the order is checked
    // again after a gap at the front.
    engine.destroy(first);
    engine.step();
    journal.take();
    GameObject& copy = engine.instantiate(second);
    // Labels are copied too, so the copies need new ones to be told apart from their originals in
    // the journal.
    copy.getComponent<OnlyLate>()->label = "late2";
    copy.getComponent<InheritsFixed>()->label = "fixed2";
    copy.getComponent<ProtectedUpdate>()->label = "upd2";
    // The copies come after "b" in each phase because they were created last, even though their
    // originals stand before it.
    const std::vector<std::string> frame = {"fixed:fixedUpdate", "b:fixedUpdate", "fixed2:fixedUpdate",
                                            "upd:update",        "b:update",      "upd2:update",
                                            "late:lateUpdate",   "b:lateUpdate",  "late2:lateUpdate"};
    for (int i = 0; i < 2; ++i) {
        engine.step();
        EXPECT_EQ(journal.take(), frame) << "frame " << i;
    }
}

class Thrower : public CloneableComponent<Thrower> {
public:
    // Raised before the throw, so it counts the calls that were entered.
    int updates = 0;

protected:
    void start() override { throw std::runtime_error("start failed"); }
    void update() override {
        ++updates;
        throw std::runtime_error("update failed");
    }
};

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    auto& thrower = engine.createObject("bad").addComponent<Thrower>();
    auto& after = engine.createObject("good").addComponent<Recorder>(journal, "good");
    journal.take();
    engine.runFrames(2);

    EXPECT_EQ(thrower.updates, 2);
    // start is tried once and not repeated after it threw, and the failure does not keep update
    // from running: one start and two updates in two frames.
    EXPECT_EQ(capture.messages(LogLevel::Exception),
              (std::vector<std::string>{"start failed", "update failed", "update failed"}));
    // "good" was created after the thrower, so its callbacks come later in each phase and would be
    // lost if an exception ended the phase.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "good:update"), 2);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "good:lateUpdate"), 2);
    EXPECT_TRUE(after.isActiveAndEnabled());
}

TEST_F(Lifecycle, WeakReferencesReportGoneAfterImmediateDestroy) {
    GameObject& object = engine.createObject("o");
    auto& part = object.addComponent<Recorder>(journal, "o");
    Weak<GameObject> weakObject = object;
    // A weak reference to a derived type converts to one of its base and still points at the same
    // component.
    Weak<Component> weakBase = Weak<Recorder>(part);
    Weak<Recorder> copy = part;
    Weak<Transform> weakTransform = object.transform();
    EXPECT_EQ(weakBase.get(), &part);
    EXPECT_EQ(weakTransform.get(), &object.transform());
    EXPECT_TRUE(copy == Weak<Recorder>(part));

    engine.destroyImmediate(object);
    EXPECT_FALSE(weakObject);
    EXPECT_FALSE(weakBase);
    EXPECT_FALSE(weakTransform) << "a transform goes with its object";
    EXPECT_TRUE(copy.expired());
    // An expired reference equals an empty one, although it once pointed at a component.
    EXPECT_TRUE(copy == Weak<Recorder>());
}

TEST_F(Lifecycle, DestroyingTwiceOrFromOnDestroyIsHarmless) {
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b");
    auto& partA = a.addComponent<Recorder>(journal, "a");
    b.addComponent<Recorder>(journal, "b");
    Weak<GameObject> weakB = b;
    partA.onAwake = nullptr;
    engine.destroy(a);
    // The second request must not lead to a second onDisable or onDestroy.
    engine.destroy(a);
    // Asks for a destroy while the end of the frame is already being handled. "b" must still go in
    // this same frame, after "a".
    auto hook = engine.addPhaseHook(FramePhase::EndOfFrame, [&] {
        if (weakB) {
            engine.destroy(*weakB);
        }
    });
    journal.take();
    engine.step();
    // "a" was destroyed before its first frame, so it gets no start, but having been awake and
    // enabled it still gets onDisable and onDestroy.
    EXPECT_THAT(journal.take(), ElementsAre("b:start", "b:fixedUpdate", "b:update", "b:lateUpdate", "a:onDisable",
                                            "a:onDestroy", "b:onDisable", "b:onDestroy"));
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 0u);
}

} // namespace
} // namespace engine
