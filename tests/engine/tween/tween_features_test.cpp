/*
 * Checks what is built around the basic tween: incremental loops, snapping, jumps, shortcuts for
 * components, the TweenAnimation component and waiting for a tween in a task. The first tests step
 * a bare runner through QuarterFrames, where times are exact. The later ones use the Shortcuts
 * fixture, in which a whole engine advances scene, tweens and tasks frame by frame. End values are
 * compared exactly where they are stored directly, and within a tolerance where they are computed
 * from other values.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_wait.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "quarter_frames.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Frames = testing::QuarterFrames;

// One look at a tween from 0.3 to 0.7 over 1 s: how many loops it has, when to look and what
// should be seen. Times must be multiples of the quarter-second step.
struct IncrementalCase {
    const char* name;
    int loops;
    double after;
    float expected;
    bool completed;
    friend void PrintTo(const IncrementalCase& c, std::ostream* os) { *os << c.name; }
};

class IncrementalLoops : public ::testing::TestWithParam<IncrementalCase> {};

TEST_P(IncrementalLoops, EachLoopGoesOnFromWhereTheLastEnded) {
    const auto& c = GetParam();
    Frames frames;
    float value = 0;
    bool completed = false;
    auto set = [&value](const float& v) { value = v; };
    frames.runner.fromTo(0.3f, 0.7f, 1.0, set)
        .setEase(Ease::Linear)
        .setLoops(c.loops, LoopType::Incremental)
        .onComplete([&completed] { completed = true; });
    frames.steps(static_cast<int>(c.after / 0.25));
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completed, c.completed);
}

// Each finished loop moves the range on by 0.4. At 1.25 s the value is 0.7 + 0.25 * 0.4 = 0.8, and
// after three loops 0.3 + 3 * 0.4 = 1.5. Loops of -1 never complete: at 10.5 s ten loops and a
// half give 0.3 + 4.2 = 4.5.
INSTANTIATE_TEST_SUITE_P(TweenRunner, IncrementalLoops,
                         ::testing::Values(IncrementalCase{"OneLoopIsAPlainTween", 1, 1.0, 0.7f, true},
                                           IncrementalCase{"QuarterIntoTheSecond", 3, 1.25, 0.8f, false},
                                           IncrementalCase{"ThreeLoopsEndThreeStepsOn", 3, 3.0, 1.5f, true},
                                           IncrementalCase{"EndlessKeepsClimbing", -1, 10.5, 4.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenRunner, IncrementalEndIsExactAfterManyLoops) {
    Frames frames;
    float value = 0;
    auto set = [&value](const float& v) { value = v; };
    // One loop takes exactly one frame, so ten steps end ten loops.
    frames.runner.fromTo(0.0f, 0.1f, 0.25, set).setLoops(10, LoopType::Incremental);
    frames.steps(10);
    // Compared without tolerance: the end has to come from one multiplication. Adding 0.1f ten
    // times in float would gather rounding errors and miss this value.
    EXPECT_EQ(value, 0.1f * 10.0f);
}

TEST(TweenRunner, SnappingSetsOnlyWholeNumbersAndTheEnd) {
    Frames frames;
    std::vector<float> seen;
    Vector2 position{0.0f};
    auto record = [&seen](const float& v) { seen.push_back(v); };
    auto place = [&position](const Vector2& v) { position = v; };
    frames.runner.fromTo(0.0f, -40.0f, 1.0, record).setEase(Ease::Linear).setSnapping();
    frames.runner.fromTo(Vector2(0.0f), Vector2(10.0f, -3.0f), 1.0, place).setEase(Ease::Linear).setSnapping();
    // Steps of 0.3 s do not divide the duration, so the values fall between the ends and need
    // rounding. At 0.6 s y is -1.8 and snaps to -2; cutting off the fraction would give -1.
    frames.steps(2, 0.3);
    EXPECT_EQ(position, Vector2(6.0f, -2.0f));
    frames.steps(2, 0.3);
    // The fourth step reaches 1.2 s, past the duration, and must give the end -40 rather than the
    // -48 that the slope would lead to.
    EXPECT_EQ(seen, (std::vector<float>{-12.0f, -24.0f, -36.0f, -40.0f}));
    EXPECT_EQ(position, Vector2(10.0f, -3.0f));
}

struct JumpPoint {
    double at;
    Vector3 expected;
    friend void PrintTo(const JumpPoint& p, std::ostream* os) { *os << "at " << p.at; }
};

class JumpArc : public ::testing::TestWithParam<JumpPoint> {};

TEST_P(JumpArc, HopsAlongTheWayAndLandsExactly) {
    Frames frames;
    Vector3 position{0.0f, 1.0f, 0.0f};
    auto get = [&position] { return position; };
    auto set = [&position](const Vector3& v) { position = v; };
    // Two hops of height 2 over one second, so each hop takes half a second. The tops lie at 0.25
    // and 0.75 s, where y is 1 + 2 = 3, and between them the path touches the ground line again at
    // 0.5 s.
    frames.runner.jump(get, set, {4.0f, 1.0f, 0.3f}, 2.0f, 2, 1.0).setEase(Ease::Linear);
    frames.steps(static_cast<int>(GetParam().at / 0.25));
    EXPECT_NEAR(position.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(position.y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(position.z, GetParam().expected.z, 1e-5f);
    // Only the landing is compared exactly; points along the way come from interpolation and get
    // the tolerance above.
    if (GetParam().at >= 1.0) {
        EXPECT_EQ(position, Vector3(4.0f, 1.0f, 0.3f));
    }
}

INSTANTIATE_TEST_SUITE_P(TweenRunner, JumpArc,
                         ::testing::Values(JumpPoint{0.25, {1.0f, 3.0f, 0.075f}}, JumpPoint{0.5, {2.0f, 1.0f, 0.15f}},
                                           JumpPoint{0.75, {3.0f, 3.0f, 0.225f}}, JumpPoint{1.0, {4.0f, 1.0f, 0.3f}}));

// Shortcuts on real components, stepped by the engine at 60 frames a second.
class Shortcuts : public ::testing::Test {
protected:
    // Rounds up to whole frames and adds one as a margin, so a tween of the same length is surely
    // over: 0.5 s gives 30 + 1 = 31 frames.
    void runFor(double seconds) { engine.runFrames(static_cast<int>(std::ceil(seconds * 60.0)) + 1); }

    Engine engine;
    // Declared after the engine because its initializer already uses it; members are built in the
    // order of declaration.
    GameObject& object = engine.createObject("object");
};

// One shortcut to try: start launches a tween of 0.5 s on the prepared object, and atEnd tells
// whether the object holds the target value afterwards. The duration has to match the time the
// test lets pass.
struct ShortcutCase {
    const char* name;
    std::function<Tween(GameObject&)> start;
    std::function<bool(GameObject&)> atEnd;
    friend void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter interface separately, since TestWithParam would bring in a second copy of
// the test base class that Shortcuts already has.
class ShortcutEnds : public Shortcuts, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutEnds, ReachTheEndValueExactly) {
    // The object gets the components of all the cases at once, because the lambdas dereference
    // what getComponent returns without checking it.
    object.addComponent<RectTransform>();
    object.addComponent<CanvasGroup>();
    object.addComponent<Image>();
    object.addComponent<Camera>();
    GameObject& parent = engine.createObject("parent");
    // A parent that is moved and scaled makes world and local values differ, so a shortcut that
    // wrote the wrong one of the two would miss its target.
    parent.transform().setPosition({1.0f, 2.0f, 3.0f});
    parent.transform().setLocalScale(Vector3{2.0f});
    object.setParent(&parent, false);
    Tween tween = GetParam().start(object);
    EXPECT_TRUE(tween.isActive());
    runFor(0.5);
    // The handle must report the finished tween as inactive, with nobody having killed it.
    EXPECT_FALSE(tween.isActive());
    EXPECT_TRUE(GetParam().atEnd(object));
}

// Targets such as 0.7, 0.1 and 33.3 have no exact binary form, so equality holds only if the last
// frame stores the given end value itself. World position, facing and angle are computed back from
// the transform and therefore get a small tolerance. The world scale of 3 under a parent scaled by
// 2 has to appear as a local scale of 1.5.
INSTANTIATE_TEST_SUITE_P(
    Tween, ShortcutEnds,
    ::testing::Values(
        ShortcutCase{
            "Position",
            [](GameObject& o) {
                return tweenPosition(o.transform(), {0.7f, 0.1f, -3.3f}, 0.5);
            },
            [](GameObject& o) { return glm::length(o.transform().position() - Vector3(0.7f, 0.1f, -3.3f)) < 1e-5f; }},
        ShortcutCase{"LocalPosition",
                     [](GameObject& o) {
                         return tweenLocalPosition(o.transform(), {0.7f, 0.1f, -3.3f}, 0.5);
                     },
                     [](GameObject& o) { return o.transform().localPosition() == Vector3(0.7f, 0.1f, -3.3f); }},
        ShortcutCase{"RotationByEuler",
                     [](GameObject& o) {
                         // A quarter turn about the vertical axis brings forward onto kRight,
                         // which is what the check below compares.
                         return tweenRotation(o.transform(), Vector3{0.0f, 90.0f, 0.0f}, 0.5);
                     },
                     [](GameObject& o) { return glm::length(o.transform().forward() - kRight) < 1e-5f; }},
        ShortcutCase{"LocalRotation",
                     [](GameObject& o) { return tweenLocalRotation(o.transform(), glm::angleAxis(1.0f, kUp), 0.5); },
                     [](GameObject& o) { return std::abs(glm::angle(o.transform().localRotation()) - 1.0f) < 1e-5f; }},
        ShortcutCase{"LocalScale", [](GameObject& o) { return tweenLocalScale(o.transform(), 0.3f, 0.5); },
                     [](GameObject& o) { return o.transform().localScale() == Vector3{0.3f}; }},
        ShortcutCase{"WorldScaleUnderAScaledParent",
                     [](GameObject& o) { return tweenScale(o.transform(), Vector3{3.0f}, 0.5); },
                     [](GameObject& o) { return o.transform().localScale() == Vector3{1.5f}; }},
        ShortcutCase{"AnchoredPositionX",
                     [](GameObject& o) {
                         // Snapping is harmless to the check, as the target is a whole number.
                         return tweenAnchoredPositionX(*o.getComponent<RectTransform>(), -40.0f, 0.5).setSnapping();
                     },
                     [](GameObject& o) { return o.getComponent<RectTransform>()->anchoredPosition.x == -40.0f; }},
        ShortcutCase{"SizeDelta",
                     [](GameObject& o) {
                         // Neither component is whole, so this end value would be lost if sizes
                         // were snapped by default.
                         return tweenSizeDelta(*o.getComponent<RectTransform>(), {0.3f, 7.7f}, 0.5);
                     },
                     [](GameObject& o) { return o.getComponent<RectTransform>()->sizeDelta == Vector2(0.3f, 7.7f); }},
        ShortcutCase{"CanvasGroupAlpha",
                     [](GameObject& o) { return tweenAlpha(*o.getComponent<CanvasGroup>(), 0.1f, 0.5); },
                     [](GameObject& o) { return o.getComponent<CanvasGroup>()->alpha == 0.1f; }},
        ShortcutCase{"ImageAlpha", [](GameObject& o) { return tweenAlpha(*o.getComponent<Image>(), 0.1f, 0.5); },
                     [](GameObject& o) { return o.getComponent<Image>()->color.a == 0.1f; }},
        ShortcutCase{"FieldOfView",
                     [](GameObject& o) { return tweenFieldOfView(*o.getComponent<Camera>(), 33.3f, 0.5); },
                     [](GameObject& o) { return o.getComponent<Camera>()->fieldOfView == 33.3f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shortcuts, ATweenOfADestroyedObjectStopsQuietly) {
    Tween tween = tweenLocalPosition(object.transform(), {5.0f, 0.0f, 0.0f}, 1.0);
    engine.runFrames(5);
    engine.destroy(object);
    // Ten frames in all are far short of the tween's 60, so it can be inactive only because its
    // object is gone. From here on only the handle is used, as the object reference is no longer
    // valid.
    engine.runFrames(5);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(Shortcuts, LookAtFollowsATargetThatMovesAndEndsFacingIt) {
    GameObject& target = engine.createObject("target");
    target.transform().setPosition({0.0f, 0.0f, 5.0f});
    // The target is handed over as a weak reference, and its position has to be read anew while
    // the tween runs.
    tweenLookAt(object.transform(), Weak<GameObject>(target), 0.5).setEase(Ease::Linear);
    engine.runFrames(10);
    // Ten of the 30 frames are over. A direction worked out once at the start would still end
    // facing along z instead of towards the new place on x.
    target.transform().setPosition({5.0f, 0.0f, 0.0f}); // moves away meanwhile
    runFor(0.5);
    EXPECT_LT(glm::length(object.transform().forward() - kRight), 1e-5f);
}

TEST_F(Shortcuts, UnscaledTweensRunWhileTimeStandsStill) {
    GameObject& other = engine.createObject("other");
    // Both tweens are made alike except for the clock, so the difference below is due to
    // setUnscaledTime alone.
    tweenLocalPosition(object.transform(), {1.0f, 0.0f, 0.0f}, 0.25).setUnscaledTime();
    tweenLocalPosition(other.transform(), {1.0f, 0.0f, 0.0f}, 0.25);
    engine.setTimeScale(0.0f);
    runFor(0.5);
    EXPECT_EQ(object.transform().localPosition().x, 1.0f);
    EXPECT_EQ(other.transform().localPosition().x, 0.0f);
}

TEST_F(Shortcuts, ATweenAnimationIsPlayedAndPausedByItsId) {
    // The button is a child of the object: the play and pause calls below are made on the object
    // and must find the animation beneath it.
    GameObject& button = engine.createObject("achievement", &object);
    auto& wobble = button.addComponent<TweenAnimation>();
    wobble.id = "wobble";
    wobble.kind = TweenAnimationKind::LocalRotate;
    wobble.relative = true;
    wobble.endValue = {0.0f, 0.0f, 10.0f};
    wobble.duration = 0.25;
    // Set before the first frame, because an animation left on automatic would begin when its
    // component starts.
    wobble.autoPlay = false;
    engine.runFrames(3);
    EXPECT_EQ(button.transform().localRotation(), identityRotation()) << "not played by itself";

    // The result is the number of animations that carried the id, so an unknown id gives 0 and is
    // no error.
    EXPECT_EQ(playTweenAnimations(object, "shake"), 0);
    EXPECT_EQ(playTweenAnimations(object, "wobble"), 1);
    // Five frames are about 0.083 s, a third of the 0.25 s duration, so the rotation is caught on
    // its way.
    engine.runFrames(5);
    EXPECT_TRUE(wobble.isPlaying());
    EXPECT_NE(button.transform().localRotation(), identityRotation());
    EXPECT_EQ(pauseTweenAnimations(object, "wobble"), 1);
    // Copied, not referenced, so that it can be compared with the rotation 30 frames later.
    const Quaternion held = button.transform().localRotation();
    engine.runFrames(30);
    EXPECT_EQ(button.transform().localRotation(), held);
    playTweenAnimations(object, "wobble");
    // 100 frames are about 1.67 s, more than six times the duration, so playing on shows that the
    // default is to loop.
    engine.runFrames(100);
    EXPECT_TRUE(wobble.isPlaying()) << "loops forever";
    wobble.rewind();
    // Rewinding undoes the relative turn completely, back to the rotation held before the first
    // play, and leaves the animation stopped.
    EXPECT_EQ(button.transform().localRotation(), identityRotation());
    EXPECT_FALSE(wobble.isPlaying());
}

TEST_F(Shortcuts, ATweenAnimationPlaysByItselfWhenItStartsAndItsCopyIsItsOwn) {
    auto& bob = object.addComponent<TweenAnimation>();
    bob.kind = TweenAnimationKind::LocalMove;
    bob.endValue = {0.0f, 2.0f, 0.0f};
    bob.duration = 0.5;
    // Limits it to one pass; with the endless default seen in the test before, the height would
    // not come to rest at 2.
    bob.loops = 1;
    engine.runFrames(5);
    // Copied after 5 frames, while the original is still on its way. Both then have 31 frames,
    // enough for the copy to play its full half second.
    GameObject& copy = engine.instantiate(object);
    runFor(0.5);
    EXPECT_EQ(object.transform().localPosition().y, 2.0f);
    EXPECT_EQ(copy.transform().localPosition().y, 2.0f) << "the copy played its own tween";
}

TEST_F(Shortcuts, AWaitForATweenEndsOnceItHasCompletedOrBeenKilled) {
    Tween finishing = tweenLocalPosition(object.transform(), {1.0f, 0.0f, 0.0f}, 0.25);
    Tween killed = tweenLocalScale(object.transform(), 2.0f, 10.0);
    int ended = 0;
    // The coroutine reaches the counter through the lambda object, not through a copy in its own
    // frame, so waitFor must outlive both tasks.
    auto waitFor = [&ended](Tween tween) -> Task<void> {
        co_await waitForTween(tween);
        ++ended;
    };
    // Opened before the first task is made, since a task begins to run inside the call and must
    // find the engine's scheduler for its waits.
    Scheduler::Scope scope(engine.scheduler());
    Task<void> first = waitFor(finishing);
    Task<void> second = waitFor(killed);
    // Ten frames are about 0.17 s, so neither the 0.25 s tween nor the 10 s one has ended and both
    // tasks still wait.
    engine.runFrames(10);
    EXPECT_EQ(ended, 0);
    killed.kill();
    // One frame is enough for the waiting task to notice the kill; the other tween, at 11 of its
    // 15 frames, is still running.
    engine.step();
    EXPECT_EQ(ended, 1);
    // Brings the total to 21 frames, past the 15 that the first tween needs, so its wait ends by
    // completion.
    engine.runFrames(10);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(first.isCompleted());
}

} // namespace
} // namespace engine
