/*
 * Drives the rate-us popup through the screen manager and checks what each star tap leads to: lit
 * stars, the store page, the review request and the popup closing. The fixture hands its own
 * device and simulated review client to the container, so a test sets errors on them or reads
 * their counters while the popup uses the same objects. Tests open the popup, press buttons
 * directly, advance time, then compare sprite keys, counters and captured log lines. Counters and
 * logs add up over a test, so tests with several cases clear them or compare differences.
 */
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/shell/rating/review_client_factory.h"
#include "game/shell/rating/ui_popup_rate_us.h"
#include "game/shell/rating/ui_popup_rate_us_presenter.h"
#include "game/shell/rating/ui_popup_rate_us_template.h"
#include "game/shell/ui_fixture.h"
#include "services/store/sim_review_client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr const char* Gold = UIPopupRateUs::kGoldStarKey;
constexpr const char* Gray = UIPopupRateUs::kGrayStarKey;
using Sprites = std::vector<std::string>;

// The rate-us popup from the game's own template, over the screen manager, with a simulated review service.
class RateUsPopupTest : public testing::UIFixture {
protected:
    // The template has to be registered and the container built before start(), and the bus
    // subscription comes last. The device and review members already exist here because their
    // initialisers run before the constructor body.
    RateUsPopupTest() {
        templates->Register("UIPopupRateUs", UIPopupRateUsTemplate);
        build([this](framework::di::ContainerBuilder& b) {
            b.RegisterInstance(device).AsSelf();
            b.RegisterInstance(std::make_shared<ReviewClientFactory>(review)).AsSelf();
        });
        manager = std::dynamic_pointer_cast<framework::ScreenManager>(scope->Resolve<framework::IScreenManager>());
        start();
        bus->Subscribe<framework::PopupHiddenSignal, &RateUsPopupTest::OnHidden>(this);
    }
    // The bus was given a bare `this`, so the fixture leaves it before its own members go. The
    // base part, which holds the bus, is still alive at this point.
    ~RateUsPopupTest() override { bus->TryUnsubscribe<framework::PopupHiddenSignal, &RateUsPopupTest::OnHidden>(this); }

    // Counts hide signals, so a test can tell one close from two.
    void OnHidden() { ++hidden; }

    // As the heads-up display opens it: the game keeps running and no queue holds it.
    void open() {
        // The returned task is dropped, so the opening proceeds only as the frames below run; one
        // second is enough for the scale-in to end at full size.
        manager->OpenScreen<UIPopupRateUsPresenter>(true, true).forget();
        seconds(1.0);
        ASSERT_TRUE(isOpen());
    }

    // Asks the manager's list of active screens, by presenter type, rather than looking at what is
    // drawn.
    bool isOpen() const {
        return std::any_of(manager->ActiveScreens().begin(), manager->ActiveScreens().end(),
                           [](const auto& p) { return dynamic_cast<UIPopupRateUsPresenter*>(p.get()) != nullptr; });
    }

    // Dereferences the lookup directly, so call it only once the popup has been opened. The test
    // with stopped time also reads the stars after the close, so the view must still be found
    // then.
    UIPopupRateUs& view() { return *engine.scenes().findObjectOfType<UIPopupRateUs>(true); }
    // The index counts from zero: tapStar(3) presses the fourth star. An index past the last star
    // throws from at().
    void tapStar(int index) { view().BtnStars.at(static_cast<std::size_t>(index))->press(); }
    void tapClose() { view().BtnClose->press(); }

    // Sprite keys from first star to last, to be compared whole with the five-entry lists in the
    // tests.
    Sprites stars() {
        Sprites keys;
        for (int i = 0; i < UIPopupRateUs::kStarCount; ++i) {
            keys.push_back(view().StarImage(i)->spriteKey);
        }
        return keys;
    }

    std::vector<std::string> reviewLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : engineLog.entries()) {
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test; other engine messages are left out.
            if (entry.message.rfind("[Orvyn3rdLib]==> ", 0) == 0) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    // Builds a whole progress line with the prefix that reviewLines() filters on, so expected and
    // captured lines compare exactly.
    static std::string step(int n) { return "[Orvyn3rdLib]==> RequestReviews-----" + std::to_string(n) + " <=="; }

    // Holds the engine's log, where the review steps are written. The star handler's own message
    // is read from the base fixture's `log` instead.
    engine::LogCapture engineLog;
    std::shared_ptr<engine::Device> device = std::make_shared<engine::Device>();
    std::shared_ptr<services::SimReviewClient> review = std::make_shared<services::SimReviewClient>();
    std::shared_ptr<framework::ScreenManager> manager;
    int hidden = 0;
};

TEST_F(RateUsPopupTest, OpensWithThreeLitStarsAndScalesInWhileTimeRuns) {
    manager->OpenScreen<UIPopupRateUsPresenter>(true, true).forget();
    // One frame is enough for the view to exist while its scale is still near the start of the
    // animation.
    frames(1);
    auto* rect = view().PopupRateUsRect.get();
    ASSERT_NE(rect, nullptr);
    EXPECT_LT(rect->transform().localScale().x, 0.2f);
    seconds(1.0);
    EXPECT_TRUE(isOpen());
    EXPECT_FLOAT_EQ(rect->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(stars(), (Sprites{Gold, Gold, Gold, Gray, Gray}));
}

TEST_F(RateUsPopupTest, FourStarsOpenTheStorePageRequestTheReviewAndClose) {
    open();
    tapStar(3);
    EXPECT_EQ(stars(), (Sprites{Gold, Gold, Gold, Gold, Gray}));
    // No frame runs between the tap and these checks: with the simulated client, the store page,
    // the request and the launch all happen within the press.
    EXPECT_EQ(device->lastOpenedUrl(), "market://details?id=com.ratrestaurant.game");
    EXPECT_EQ(review->requests(), 1);
    EXPECT_EQ(review->launches(), 1);
    // The numbers skip 4 and 8 because those two belong to the lines for a failed request and a
    // failed launch.
    EXPECT_EQ(reviewLines(), (std::vector<std::string>{step(1), step(2), step(3), step(5), step(6), step(7), step(9)}));
    EXPECT_EQ(log->lines, (std::vector<std::string>{"HandleClickStar with index of 3"}));

    // The two taps land 0.2 seconds into the close. With the 0.6 below, 0.8 seconds pass since the
    // fourth star was tapped, and the popup must be gone by then.
    seconds(0.2);
    tapClose(); // during the scale-out, which goes on: half a second of it and the view's outro
    tapStar(4); // neither leaves for the store again nor asks for a second review
    EXPECT_EQ(review->requests(), 1);
    seconds(0.6);
    EXPECT_FALSE(isOpen());
    // Had the close button started a second close, this would count two.
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(RateUsPopupTest, ThreeStarsOnlyLightTheStarsAndALaterFiveProceeds) {
    open();
    tapStar(2);
    // Two seconds is far longer than the close takes after four stars, so a popup still open here
    // has no close pending.
    seconds(2.0);
    EXPECT_TRUE(isOpen());
    // Three lit stars is also the opening picture, so the checks on the popup and the request
    // count carry the weight here.
    EXPECT_EQ(stars(), (Sprites{Gold, Gold, Gold, Gray, Gray}));
    EXPECT_EQ(device->lastOpenedUrl(), "");
    EXPECT_EQ(review->requests(), 0);

    tapStar(4);
    EXPECT_EQ(stars(), (Sprites{Gold, Gold, Gold, Gold, Gold}));
    EXPECT_EQ(device->lastOpenedUrl(), "market://details?id=com.ratrestaurant.game");
    EXPECT_EQ(review->launches(), 1);
    seconds(1.5);
    EXPECT_FALSE(isOpen());
}

// Reopened, the fourth and fifth stars are unlit again and the first three keep the sprite they last had.
TEST_F(RateUsPopupTest, ReopeningUnlightsTheLastTwoStarsOnly) {
    struct Case {
        int star;
        Sprites afterReopen;
    };
    // Each star is the tapped index. Tapping 0 leaves one star lit and reopening does not bring
    // back the usual three; tapping 4 lights all five, and reopening unlights the last two, which
    // leaves three.
    const std::vector<Case> cases = {
        {0, {Gold, Gray, Gray, Gray, Gray}},
        {1, {Gold, Gold, Gray, Gray, Gray}},
        {4, {Gold, Gold, Gold, Gray, Gray}},
    };
    for (const auto& c : cases) {
        open();
        tapStar(c.star);
        // Stars below index 3 leave the popup open, so it has to be closed by hand; the last two
        // stars close it themselves.
        if (c.star < 3) {
            tapClose();
        }
        seconds(1.5);
        ASSERT_FALSE(isOpen()) << c.star;
        open();
        EXPECT_EQ(stars(), c.afterReopen) << c.star;
        tapClose();
        seconds(1.5);
    }
}

// The popup closes in unscaled time, so it closes even when something stopped the game behind it.
TEST_F(RateUsPopupTest, CloseButtonClosesWithTimeStopped) {
    open();
    engine.setTimeScale(0.0f);
    tapClose();
    seconds(1.5);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stars(), (Sprites{Gold, Gold, Gold, Gray, Gray}));
    EXPECT_EQ(review->requests(), 0);
    // The test never sets the scale back itself, so the 1 comes from closing the popup.
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(RateUsPopupTest, ReviewErrorsAreLoggedAndThePopupStillCloses) {
    struct Case {
        services::ReviewError requestError;
        services::ReviewError launchError;
        std::vector<std::string> lines;
        int launches;
    };
    // A failed request stops the flow at step 4, before any launch. A failed launch gets as far as
    // step 7 and still counts as one launch, since the client was asked.
    const std::vector<Case> cases = {
        {"PLAY_STORE_NOT_FOUND",
         std::nullopt,
         {step(1), step(2), step(3), "[Orvyn3rdLib]==> requestFlowOperation-----4-error: PLAY_STORE_NOT_FOUND <=="},
         0},
        {std::nullopt,
         "ERROR_NETWORK",
         {step(1), step(2), step(3), step(5), step(6), step(7),
          "[Orvyn3rdLib]==> launchFlowOperation-----8-error: ERROR_NETWORK <=="},
         1},
    };
    for (const auto& c : cases) {
        // Lines from the previous case would otherwise be part of reviewLines().
        engineLog.clear();
        review->requestError = c.requestError;
        review->launchError = c.launchError;
        // The client counts launches over the whole test, so each case compares the difference.
        const int launchesBefore = review->launches();
        open();
        tapStar(4);
        seconds(1.5);
        EXPECT_EQ(reviewLines(), c.lines);
        // The last expected line of both cases is the failure, and it must be logged at error
        // level, not just be present.
        EXPECT_TRUE(engineLog.contains(engine::LogLevel::Error, c.lines.back()));
        EXPECT_EQ(review->launches() - launchesBefore, c.launches);
        EXPECT_EQ(device->lastOpenedUrl(), "market://details?id=com.ratrestaurant.game");
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(RateUsPopupTest, TheReviewRunsTheAfterRateActionOnlyWhenBothStepsSucceed) {
    struct Case {
        services::ReviewError requestError;
        services::ReviewError launchError;
        bool rated;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true},
        {"ERROR", std::nullopt, false},
        {std::nullopt, "ERROR", false},
    };
    // The request is run on its own here, without opening a popup, over the same simulated client
    // whose errors the cases set.
    auto reviews = std::make_shared<ReviewClientFactory>(review);
    for (const auto& c : cases) {
        review->requestError = c.requestError;
        review->launchError = c.launchError;
        bool rated = false;
        // The action writes to a local of this loop pass by reference, so the task has to finish
        // before the pass ends.
        UIPopupRateUsPresenter::RequestReviewsAsync(reviews, [&rated] { rated = true; }).forget();
        frames(1);
        EXPECT_EQ(rated, c.rated);
    }
}

// No star pictures are loaded, so lit and unlit stars must differ by colour, following the sprite keys.
TEST_F(RateUsPopupTest, LitAndUnlitStarsAreDrawnInTwoColoursThatFollowTheSprites) {
    open();
    // Popups open with three stars lit, so star 0 gives the lit colour and star 4 the unlit one;
    // stars 2 and 3 then check both sides of the boundary.
    auto color = [this](int i) { return view().StarImage(i)->color; };
    const engine::Color lit = color(0);
    const engine::Color unlit = color(4);
    EXPECT_NE(lit, unlit);
    EXPECT_EQ(color(2), lit);
    EXPECT_EQ(color(3), unlit);

    // Going from three lit stars to two turns star 2 from lit to unlit, so its colour has to
    // change along with its key.
    tapStar(1);
    frames(1);
    EXPECT_EQ(stars(), (Sprites{Gold, Gold, Gray, Gray, Gray}));
    EXPECT_EQ(color(1), lit);
    EXPECT_EQ(color(2), unlit);
}

} // namespace
} // namespace game
