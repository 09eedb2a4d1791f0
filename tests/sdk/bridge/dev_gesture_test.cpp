/*
 * Plays multi-finger touches on a 1080 by 1920 screen and checks which debugger opens. The gesture
 * helper feeds pointer changes to the engine's UI system a frame at a time, and debuggerOpen reads
 * the outcome from the Firebase bridge's canvas. Lifts are counted across frames, so a test starts
 * from zero by restarting the kit or by letting the fingers drop below three.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "sdk/firebase/fire_base_bridge.h"
#include "sdk/kit_fixture.h"

namespace sdk::testing {
namespace {

class DevGesture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        ui.setScreenSize({1080.0f, 1920.0f});
    }
    // Fingers down, then the last one lifted and put back `lifts` times, a frame for each change.
    void gesture(int fingers, float spread, int lifts) {
        // Finger i sits at x = 100 + spread * i on one row: a spread of 100 puts five fingers at
        // 100 to 500, one of 600 puts the first two at 100 and 700.
        auto at = [spread](int i) { return engine::Vector2{100.0f + spread * static_cast<float>(i), 900.0f}; };
        for (int i = 0; i < fingers; ++i) {
            ui.pointerInput().down(i, at(i));
        }
        frame();
        for (int n = 0; n < lifts; ++n) {
            ui.pointerInput().up(fingers - 1, at(fingers - 1));
            frame();
            ui.pointerInput().down(fingers - 1, at(fingers - 1));
            frame();
        }
        // Lifted first finger first, one per frame, so the last lift happens with fewer than three left.
        for (int i = 0; i < fingers; ++i) {
            ui.pointerInput().up(i, at(i));
            frame();
        }
    }
    bool debuggerOpen() const {
        FireBaseBridge* firebase = FireBaseBridge::current();
        return firebase && firebase->debuggerCanvas() && firebase->debuggerCanvas()->activeSelf();
    }

    engine::UiSystem& ui = engine->extension<engine::UiSystem>();
};

TEST_F(DevGesture, FiveLiftsOfTheLastFingerOpenTheDebuggerTheFingersAskFor) {
    struct Case {
        bool enabled;
        int fingers;
        float spread; // between neighbouring fingers, pixels; half the screen is 540
        int lifts;
        bool dataDebugger;
        const char* logged; // empty: nothing
    };
    const Case cases[] = {
        {true, 5, 100.0f, 5, true, ""},
        {true, 5, 100.0f, 4, false, ""},
        {false, 5, 100.0f, 5, false, ""},
        {true, 4, 100.0f, 5, false, "The placeholder network has no debugger"},
        {true, 4, 600.0f, 5, false, "[Orvyn3rdLib]===> Open admob Debugger"},
        {true, 3, 100.0f, 5, false, ""},
    };
    for (const Case& c : cases) {
        stop();
        if (FireBaseBridge* firebase = FireBaseBridge::current()) {
            // The first case opens the canvas, so a Firebase bridge left over from it could make
            // debuggerOpen() true before the next gesture.
            engine->destroyImmediate(firebase->gameObject());
        }
        log.clear();
        auto config = oneUnitEach();
        config->IsMediationDebugger = c.enabled;
        start(config);
        gesture(c.fingers, c.spread, c.lifts);
        SCOPED_TRACE(::testing::Message() << c.fingers << " fingers, " << c.lifts << " lifts, spread " << c.spread);
        EXPECT_EQ(debuggerOpen(), c.dataDebugger);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // This line follows the enabled flag alone: it is logged even for three fingers or four
        // lifts, where no debugger opens.
        EXPECT_EQ(log.contains("3 finger trigger"), c.enabled);
    }
}

TEST_F(DevGesture, LiftingToFewerThanThreeFingersStartsTheCountOver) {
    auto config = oneUnitEach();
    config->IsMediationDebugger = true;
    start(config);
    // Three lifts and three more make six, past the five needed, but all fingers leave in between
    // and the count returns to zero.
    gesture(5, 100.0f, 3);
    gesture(5, 100.0f, 3);
    EXPECT_FALSE(debuggerOpen());
    gesture(5, 100.0f, 5);
    EXPECT_TRUE(debuggerOpen());
}

} // namespace
} // namespace sdk::testing
