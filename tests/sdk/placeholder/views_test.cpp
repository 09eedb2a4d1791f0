/*
 * Exercises the placeholder ads as real UI objects: they are laid out on a simulated screen, hit
 * by pointer input and read back from the draw list. The fixture starts the kit, waits for the
 * first fake loads and resets the frame count, so that expected frames count from there. A tap
 * first checks that its target is on top, then sends the press and release and steps one frame.
 * Further tests cover loading templates, including broken and missing ones, and the toast shown
 * when no ad is available.
 */
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "sdk/kit_fixture.h"
#include "sdk/placeholder/placeholder_units.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using S = AdUnitState;

// The kit's templates as a player meets them: UI objects on a 1080x1920 screen, tapped through pointer input.
class PlaceholderViews : public KitFixture {
protected:
    // The size is fixed before a kit starts, because the tests compare positions in pixels of this
    // screen.
    void SetUp() override {
        KitFixture::SetUp();
        ui.setScreenSize({1080.0f, 1920.0f});
    }
    // Clearing the states and setting the frame number to 0 comes last, so that nothing from
    // start-up shows up in a test's expectations. The default config is made anew at each call.
    void begin(std::shared_ptr<QOLT_Data> config = oneUnitEach()) {
        start(std::move(config));
        frames(60); // every unit finishes its first fake load
        settle();
        states.clear();
        frameNo = 0;
    }
    // Neither the cast nor the view is checked, so the format must have a placeholder unit.
    PlaceholderView& viewOf(AD_TYPE format) {
        return *dynamic_cast<PlaceholderUnitModule*>(bridge->GetModule(AD_NETWORK::Base).AdUnitModule(format))->view();
    }
    engine::GameObject& buttonOf(AD_TYPE format, std::size_t index) {
        return viewOf(format).button(index)->gameObject();
    }
    // A tap at the object's centre, delivered in the next frame's input phase; false when something else is on top.
    bool tap(engine::GameObject& widget) {
        // Objects made or moved since the last frame need a layout pass first, or the reachability
        // check and the centre point would use old rectangles.
        ui.updateLayout();
        if (!automation.isReachable(widget)) {
            return false;
        }
        tapAt(widget.getComponent<engine::RectTransform>()->screenRect().center());
        return true;
    }
    void tapAt(engine::Vector2 at) {
        // Press and release are queued together and handled in the single frame that follows, so
        // one tap costs exactly one frame.
        ui.pointerInput().down(0, at);
        ui.pointerInput().up(0, at);
        frame();
    }
    // A button of the game's own, on a canvas of its own below the kit's.
    engine::Button& gameButton(int& clicks) {
        // The canvas keeps its default sort order, which places it below the kit's ads. The button
        // sits at the centre of the screen, clear of the banners at the edge.
        engine::GameObject& canvas = engine->createObject("GameCanvas");
        canvas.addComponent<engine::RectTransform>();
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& object = engine->createObject("Play", &canvas);
        object.addComponent<engine::RectTransform>().sizeDelta = {400.0f, 200.0f};
        object.addComponent<engine::Image>();
        auto& button = object.addComponent<engine::Button>();
        // The connection is stored in the fixture so that the subscription outlives this call. The
        // handler writes to the caller's counter by reference, so that counter must live as long
        // as clicks can arrive.
        connections.push_back(button.onClick.subscribe([&clicks] { ++clicks; }));
        return button;
    }

    // Has to stay declared before automation: members are initialised in order of declaration, and
    // automation takes this reference.
    engine::UiSystem& ui = engine->extension<engine::UiSystem>();
    engine::UiAutomation automation{*engine, ui};
};

TEST_F(PlaceholderViews, TappingRewardThenCloseReportsWatchedAndClosedOnTheirFramesAndHidesTheAd) {
    begin();
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder());
    // Button 1 gives the reward and button 0 closes the ad. The taps take frames 1 and 2, so
    // Watched lands at frame 2 and Closed at frame 4, within the three frames stepped afterwards.
    ASSERT_TRUE(tap(buttonOf(AD_TYPE::Reward, 1))); // frame 1: the reward queues behind the OnPreOpen event
    ASSERT_TRUE(tap(buttonOf(AD_TYPE::Reward, 0))); // frame 2
    frames(3);
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{0, 0, S::PreOpen}, StateAt{0, 0, S::Open},
                                               StateAt{2, 0, S::Watched}, StateAt{4, 0, S::Closed}));
    EXPECT_FALSE(viewOf(AD_TYPE::Reward).active());
    EXPECT_FALSE(tap(buttonOf(AD_TYPE::Reward, 0))) << "a closed ad cannot be tapped";
}

TEST_F(PlaceholderViews, AFullScreenAdCoversTheGameUntilItIsClosed) {
    for (AD_TYPE format : {AD_TYPE::Inter, AD_TYPE::Aoa, AD_TYPE::Reward}) {
        stop();
        begin();
        int clicks = 0;
        engine::Button& play = gameButton(clicks);
        bridge->ShowAd(format, 0, recorder(), false, {}, true);
        EXPECT_FALSE(tap(play.gameObject())) << enumName(format);
        // tap() refused to send anything because the button is covered. Sending the pointer input
        // regardless proves that the ad really swallows it.
        tapAt(play.gameObject().getComponent<engine::RectTransform>()->screenRect().center());
        EXPECT_EQ(clicks, 0) << enumName(format);
        ASSERT_TRUE(tap(buttonOf(format, 0))) << enumName(format);
        settle();
        EXPECT_EQ(states.back().state, S::Closed) << enumName(format);
        EXPECT_TRUE(tap(play.gameObject()));
        EXPECT_EQ(clicks, 1) << enumName(format);
    }
}

TEST_F(PlaceholderViews, ABannerSitsOnTheScreenEdgeOfItsPosition) {
    struct Case {
        BannerPosition position;
        float top;
    };
    // At the bottom the panel starts at 1920 x 0.88 = 1689.6 and is 1920 x 0.12 = 230.4 high, so
    // it ends exactly at 1920. At the top it starts at 0.
    for (const Case& c : {Case{BannerPosition::TopCenter, 0.0f}, Case{BannerPosition::BottomCenter, 1920.0f * 0.88f},
                          Case{BannerPosition::TopLeft, 0.0f}}) {
        auto config = oneUnitEach();
        config->BannerPosition = c.position;
        config->BannerDefaultShow = true;
        stop();
        begin(config);
        PlaceholderView& banner = viewOf(AD_TYPE::Banner);
        ASSERT_TRUE(banner.active());
        // A layout pass is needed before the rectangle is read, since the config of this round has
        // just placed the panel.
        ui.updateLayout();
        const engine::Rect r = banner.root()->child(0).getComponent<engine::RectTransform>()->screenRect();
        EXPECT_NEAR(r.y, c.top, 0.5f) << static_cast<int>(c.position);
        EXPECT_NEAR(r.height, 1920.0f * 0.12f, 0.5f);
        int clicks = 0;
        engine::Button& play = gameButton(clicks);
        EXPECT_TRUE(tap(play.gameObject())) << "a banner leaves the rest of the screen to the game";
    }
}

TEST_F(PlaceholderViews, TappingTheMrecToggleFlipsItsSizeAndReportsAClick) {
    begin();
    bridge->ShowAd(AD_TYPE::MRecs, 0, recorder());
    EXPECT_EQ(viewOf(AD_TYPE::MRecs).buttonText(0), "Collapse");
    settle();
    // Drops what the show itself reported, so the tap alone accounts for the single Click.
    states.clear();
    ASSERT_TRUE(tap(buttonOf(AD_TYPE::MRecs, 0)));
    settle();
    EXPECT_EQ(viewOf(AD_TYPE::MRecs).buttonText(0), "Full");
    EXPECT_THAT(states, ::testing::ElementsAre(::testing::Field(&StateAt::state, S::Click)));
}

TEST_F(PlaceholderViews, TheAdsStayOnScreenAcrossSceneLoadsAboveTheGame) {
    begin();
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder());
    // The scene is registered with an empty builder, so anything drawn after the load has survived
    // from before it.
    engine->scenes().registerScene("1.MainScene", [](engine::Scene&) {});
    engine->scenes().loadScene("1.MainScene");
    frames(3);
    ASSERT_TRUE(viewOf(AD_TYPE::Inter).active());
    bool labelDrawn = false;
    // Looking for the label in the draw list shows that the ad is really drawn; an active view
    // alone would not prove that.
    for (const auto& item : ui.drawList()) {
        if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            labelDrawn |= text->text.starts_with("Vantrel SDK Inter base");
        }
    }
    EXPECT_TRUE(labelDrawn);
    EXPECT_GT(ui.canvases().back()->sortOrder, 0);
    EXPECT_TRUE(tap(buttonOf(AD_TYPE::Inter, 0)));
}

TEST_F(PlaceholderViews, EveryBuiltInTemplateHoldsWhatItsModuleLooksUp) {
    struct Case {
        const char* name;
        std::size_t buttons;
        bool ownCanvas;
    };
    engine::GameObject& parent = engine->createObject("Parent");
    // The two rows marked false bring no canvas and depend on the one they are placed under. The
    // button counts matter because modules address buttons by index.
    for (const Case& c : {Case{"AD/Aoa", 1, true}, Case{"AD/Interstitial", 1, true}, Case{"AD/Rewarded", 2, true},
                          Case{"AD/Banner", 0, true}, Case{"AD/Mrecs", 1, true}, Case{"AD/AdNative", 1, true},
                          Case{"AD/NoAd", 0, false}, Case{"FirebasePopUp", 1, false}}) {
        PlaceholderView view = loadPlaceholderView(c.name, parent);
        EXPECT_EQ(view.buttonCount(), c.buttons) << c.name;
        EXPECT_EQ(view.root()->getComponent<engine::Canvas>() != nullptr, c.ownCanvas) << c.name;
        view.setLabel("x");
        // setLabel writes to the first text found in the tree, inactive objects included. If a
        // template listed a button's caption before its label, the caption would be overwritten.
        EXPECT_EQ(view.root()->getComponentInChildren<engine::Text>(true)->text, "x") << "label first: " << c.name;
        for (std::size_t i = 0; i < c.buttons; ++i) {
            EXPECT_FALSE(view.buttonText(i).empty()) << c.name;
        }
    }
}

// The texts cover values of the wrong type, an anchor with one number instead of two, a root that
// is not an object, and JSON that is cut off. Each must throw and leave no half-built child under
// the parent.
TEST_F(PlaceholderViews, AMalformedTemplateFailsCleanlyAndLeavesNothingBehind) {
    engine::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "AD");
    for (const char* text : {R"({"buttons": 3})", R"({"panel": {"anchorMin": [0]}})", R"({"sortOrder": "high"})",
                             R"({"buttons": [{"name": 1}]})", "[1, 2]", "{"}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. The new Resources object then keeps an earlier round's template from being
        // reused.
        std::ofstream(folder.path() / "AD" / "Broken.json") << text;
        KitEnvironment::current().resources = std::make_shared<engine::Resources>(folder.path());
        engine::GameObject& parent = engine->createObject("Parent");
        EXPECT_THROW(loadPlaceholderView("AD/Broken", parent), std::runtime_error) << text;
        EXPECT_EQ(parent.childCount(), 0u) << text;
    }
    EXPECT_THROW(loadPlaceholderView("AD/Missing", engine->createObject("Other")), std::runtime_error);
}

TEST_F(PlaceholderViews, TheToastRisesAndFadesOnTheTopCanvasWithoutTakingTaps) {
    begin();
    // FindCanvas sets up the top canvas and the toast, so it has to succeed before either is used.
    ASSERT_TRUE(bridge->FindCanvas());
    ASSERT_NE(bridge->topCanvas(), nullptr);
    EXPECT_EQ(bridge->topCanvas()->getComponent<engine::Canvas>()->sortOrder, 10000);
    int clicks = 0;
    engine::Button& play = gameButton(clicks);
    bridge->noAdToast()->activate();
    frames(30);
    // The toast loses 0.7 of its alpha over 60 frames. After 30 it stands at 1 - 0.35 = 0.65,
    // which is also below the 0.7 that the draw list check asks for.
    EXPECT_NEAR(bridge->noAdToast()->alpha(), 1.0f - 0.7f * 30.0f / 60.0f, 0.02f);
    EXPECT_NEAR(bridge->noAdToast()->rise(), 5.0f, 0.2f);
    bool drawnFaded = false;
    for (const auto& item : ui.drawList()) {
        if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            drawnFaded |= text->text == "Ad not available right now" && item.color.a < 0.7f;
        }
    }
    EXPECT_TRUE(drawnFaded);
    EXPECT_TRUE(tap(play.gameObject()));
    EXPECT_EQ(clicks, 1);
    // Together with the 30 frames before and the one used by the tap this passes the toast's
    // second, after which it must have switched itself off.
    frames(60);
    EXPECT_FALSE(bridge->noAdToast()->active());
    // The scale is spoiled on purpose, so the next activation has to restore it along with alpha
    // and rise.
    bridge->noAdToast()->transform().setLocalScale(engine::Vector3{0.5f});
    bridge->noAdToast()->activate();
    EXPECT_FLOAT_EQ(bridge->noAdToast()->alpha(), 1.0f) << "each showing starts over";
    EXPECT_FLOAT_EQ(bridge->noAdToast()->rise(), 0.0f);
    EXPECT_EQ(bridge->noAdToast()->transform().localScale(), engine::Vector3(1.0f));
}

TEST_F(PlaceholderViews, AMissingToastTemplateOnlySkipsTheToast) {
    begin();
    engine::TemporaryFolder folder;
    // Swapped for an empty folder after begin(), so the ads have already loaded their templates
    // and the toast is what goes missing. FindCanvas reports this by returning false and does not
    // throw.
    KitEnvironment::current().resources = std::make_shared<engine::Resources>(folder.path());
    EXPECT_FALSE(bridge->FindCanvas());
    EXPECT_EQ(bridge->topCanvas(), nullptr);
}

} // namespace
} // namespace sdk::testing
