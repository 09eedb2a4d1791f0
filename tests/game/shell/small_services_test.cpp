/*
 * Checks a handful of small game services, each on the least it needs: a bare engine, a small
 * container with a signal bus, or the UI fixture. No state passes from one test to the next. The
 * tests mostly walk a single object through a sequence of calls, so later expectations depend on
 * what earlier lines left behind, as with cached components, the last touch position or the coin
 * balance. Services that report through signals are checked by a subscriber or by the objects they
 * switch.
 */
#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_system.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/services/component_locator_service.h"
#include "game/shell/services/cut_scene_manager.h"
#include "game/shell/services/enum_helper.h"
#include "game/shell/services/ui_service.h"
#include "game/shell/services/user_input_system.h"
#include "game/shell/signals/progress_signals.h"
#include "game/shell/ui_fixture.h"

#include <limits>

namespace game {
namespace {

// Two empty component types, so that a cached entry of one type can be told from a miss of the
// other.
struct Probe : engine::Component {};
struct Other : engine::Component {};

class UIServiceTest : public testing::UIFixture {
protected:
    // The service is registered under its interfaces only, so the tests reach it as IUIService.
    UIServiceTest() {
        build([](framework::di::ContainerBuilder& b) {
            b.Register<UIService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
        });
        service = scope->Resolve<IUIService>();
    }
    // Makes a canvas group directly under the fixture's root with the given alpha; the engine owns
    // it, and the reference is for the test to watch.
    engine::CanvasGroup& group(const std::string& name, float alpha) {
        auto& g = engine.createObject(name, &root).addComponent<engine::CanvasGroup>();
        g.alpha = alpha;
        return g;
    }
    std::shared_ptr<IUIService> service;
};

TEST_F(UIServiceTest, ShowRestoresOnlyWhatTheLastHideHid) {
    auto& hud = group("Hud", 1.0f);
    // Already invisible before the hide, so the hide must not remember it; otherwise the show
    // below would light it up.
    auto& hidden = group("Hidden", 0.0f);
    service->HideAllUICache();
    EXPECT_FLOAT_EQ(hud.alpha, 0.0f);
    EXPECT_FALSE(hud.blocksRaycasts);
    // Created after the hide, so it is in no remembered set and the show has to leave it as it is.
    auto& later = group("LaterPopup", 1.0f);
    service->ShowCachedUI();
    EXPECT_FLOAT_EQ(hud.alpha, 1.0f);
    EXPECT_TRUE(hud.blocksRaycasts);
    EXPECT_FLOAT_EQ(hidden.alpha, 0.0f);
    EXPECT_FLOAT_EQ(later.alpha, 1.0f);

    // Two hides in a row: the second remembers nothing, so the show leaves the first one's groups hidden.
    service->HideAllUICache();
    service->HideAllUICache();
    service->ShowCachedUI();
    EXPECT_FLOAT_EQ(hud.alpha, 0.0f);

    service->ShowCachedUI();
    // The double hide left this group at zero too, so it is made visible by hand for the last hide
    // to have something to act on.
    later.alpha = 1.0f;
    service->HideAllUINotBlockRaycast();
    EXPECT_FLOAT_EQ(later.alpha, 0.0f);
    // Here the group still takes raycasts while invisible, unlike the hud after HideAllUICache
    // above.
    EXPECT_TRUE(later.blocksRaycasts);
}

TEST(ComponentLocatorService, LookupsShareOneCacheAndMissesAreNotCached) {
    engine::Engine engine;
    auto& parent = engine.createObject("Item");
    auto& child = engine.createObject("Mesh", &parent);
    auto& inChild = child.addComponent<Probe>();
    ComponentLocatorService locator;

    // The component sits on the child, but the result is cached under the parent that was asked.
    EXPECT_EQ(locator.GetComponentInChildren<Probe>(&parent), &inChild);
    EXPECT_EQ(locator.GetComponent<Probe>(&parent), &inChild); // filled by the children lookup

    Other* other = nullptr;
    // A remembered miss would make the second lookup fail as well, even after the component is
    // added.
    EXPECT_FALSE(locator.TryGetComponent<Other>(&parent, other));
    EXPECT_EQ(other, nullptr);
    auto& added = parent.addComponent<Other>();
    EXPECT_TRUE(locator.TryGetComponent<Other>(&parent, other));
    EXPECT_EQ(other, &added);

    EXPECT_EQ(locator.GetComponent<Probe>(nullptr), nullptr);
    locator.ClearCache(&parent);
    EXPECT_EQ(locator.CacheSize(), 0u);
    // The parent has no Probe of its own. The same call returned the child's one earlier only
    // because of the cache, which is now empty.
    EXPECT_EQ(locator.GetComponent<Probe>(&parent), nullptr);
    // Puts an entry back so that Dispose has something to drop.
    locator.CacheComponent<Probe>(&child);
    locator.Dispose();
    EXPECT_EQ(locator.CacheSize(), 0u);
}

// Declared out of value order and with a gap, so a value cannot pass for a position: "Five" comes
// first but must give 5. A new enumerator has to be added to the describe list too, or its name
// stays unknown to the reflection.
enum class Sample : std::int32_t { Five = 5, One = 1, Two = 2 };
BOOST_DESCRIBE_ENUM(Sample, Five, One, Two)

TEST(UserInputSystem, RemembersWhereTheEnginesOnlyNewTouchBegan) {
    engine::Engine engine;
    auto& pointers = engine.extension<engine::UiSystem>().pointerInput();
    auto runtime = std::make_shared<framework::UIRuntime>();
    runtime->engine = &engine;
    UserInputSystem input(nullptr, runtime); // the bus is kept, never used
    // The engine steps first so that queued pointer events are delivered before Tick reads them.
    auto frame = [&] {
        engine.step();
        input.Tick();
    };

    pointers.down(1, {10.0f, 20.0f});
    frame();
    EXPECT_EQ(input.touchStartPosition, engine::Vector3(10.0f, 20.0f, 0.0f));
    pointers.move(1, {30.0f, 40.0f}); // held, not new
    frame();
    EXPECT_EQ(input.touchStartPosition, engine::Vector3(10.0f, 20.0f, 0.0f));
    pointers.down(2, {50.0f, 60.0f}); // two touches: not a single one
    frame();
    EXPECT_EQ(input.touchStartPosition, engine::Vector3(10.0f, 20.0f, 0.0f));
    // Both fingers lift and two frames pass, so the third touch is the only one when it begins and
    // its position is taken.
    pointers.up(1, {30.0f, 40.0f});
    pointers.up(2, {50.0f, 60.0f});
    frame();
    frame();
    pointers.down(3, {70.0f, 80.0f});
    frame();
    EXPECT_EQ(input.touchStartPosition, engine::Vector3(70.0f, 80.0f, 0.0f));
}

TEST(EnumHelper, NamesValuesAndRandomPicks) {
    EXPECT_EQ(EnumHelper::StringToEnumIndex<Sample>("Five"), 5);
    EXPECT_EQ(EnumHelper::StringToEnum<Sample>("Two"), Sample::Two);
    // Only exact names are accepted: wrong case, an empty string, an unknown name and even the
    // digits of a valid value all throw.
    for (const char* bad : {"five", "", "5", "Three"}) {
        EXPECT_THROW(EnumHelper::StringToEnum<Sample>(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(EnumHelper::EnumToString(Sample::One), "One");
    // A value without a name comes out as its number.
    EXPECT_EQ(EnumHelper::EnumToString(static_cast<Sample>(9)), "9");
    engine::Random random(7);
    std::set<Sample> seen;
    // With three values and 200 even picks, missing one is practically impossible, and the fixed
    // seed repeats the same picks on every run. Comparing whole sets also rules out values that
    // are not enumerators, such as 3 or 4.
    for (int i = 0; i < 200; ++i) {
        seen.insert(EnumHelper::GetRandomEnumValue<Sample>(random));
    }
    EXPECT_EQ(seen, (std::set<Sample>{Sample::Five, Sample::One, Sample::Two}));
}

// Keeps the reported differences in order of arrival.
struct CoinWatcher {
    void OnChange(const OnLocalDataChangeSignal& s) { changes.push_back(s.AdditionalValue); }
    std::vector<std::int32_t> changes;
};

TEST(LocalDataHandleService, CoinChangesReportTheDifferenceAndSaturate) {
    auto scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
        b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
        framework::RegisterSignalBus(b);
    });
    auto bus = scope->Resolve<framework::SignalBus>();
    CoinWatcher watcher;
    bus->Subscribe<&CoinWatcher::OnChange>(&watcher);
    auto data = std::make_shared<GameData>();
    LocalDataHandleService local(bus, data, std::make_shared<UserLocalData>(), std::make_shared<TutorialData>());
    // Added to the current balance, which starts at 0: the next call sets 10 and is reported as
    // -20, so the balance was 30.
    local.SetCurrentCoin(local.CurrentCoin() + 30);
    local.SetCurrentCoin(10);
    // Setting the same amount still sends a signal, with a difference of 0.
    local.SetCurrentCoin(10);
    // Widened to 64 bits before adding, as the sum does not fit in 32. The balance stops at
    // 2147483647, and the reported difference is taken from that capped value: 2147483637, not 5
    // more.
    local.SetCurrentCoin(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 5);
    EXPECT_EQ(data->CurrentCoin, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(watcher.changes, (std::vector<std::int32_t>{30, -20, 0, std::numeric_limits<std::int32_t>::max() - 10}));
    // The watcher is destroyed before the bus, as it was declared later, so it has to leave the
    // bus first.
    bus->Unsubscribe<&CoinWatcher::OnChange>(&watcher);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(CutSceneManager, ListedObjectsGoOffWhileACutScenePlays) {
    engine::Engine engine;
    // Keeps this engine's scheduler current for the whole test, including the signals fired
    // outside of a step.
    engine::Scheduler::Scope current(engine.scheduler());
    auto scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
        b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
        framework::RegisterSignalBus(b);
    });
    auto bus = scope->Resolve<framework::SignalBus>();
    auto& hud = engine.createObject("Hud");
    auto& rat = engine.createObject("Rat");
    auto& manager = engine.createObject("CutSceneManager").addComponent<CutSceneManager>();
    // Injected by hand, before the first step, so the component already has its bus when frames
    // start to run.
    manager.Inject(bus, nullptr);
    manager.ListDisableObjects = {&hud, &rat};
    engine.step();
    // The objects are checked straight after firing, with no step between: the switch happens
    // inside the signal's delivery.
    bus->Fire<OpenCutscene>();
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(rat.activeSelf());
    bus->Fire<HideCutScene>();
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_TRUE(rat.activeSelf());
    // Destroying the manager must also end its subscription; otherwise the next signal would
    // switch the hud off again.
    engine.destroyImmediate(manager.gameObject());
    bus->Fire<OpenCutscene>(); // no subscriber left
    EXPECT_TRUE(hud.activeSelf());
}

} // namespace
} // namespace game
