/*
 * Takes a booted world through a mini-game the way a player would and records what the signal bus
 * delivers on the way. The fixture opens the list, taps through the how-to card, the boost offer
 * and the count-down, then sets the rat on one shown item after another. Taps and physics steps
 * make the game fire its signals, and the log stores them while the helper that caused them is
 * still running, so a test can compare order and values afterwards. SetUp must succeed first,
 * since it fills the pointers to the service, the saved data, the rat and the log that the helpers
 * use.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "game/analytics_recorder.h"
#include "game/minigames/mini_game_service.h"
#include "game/minigames/mini_game_unit_base.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/progress_fixture.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/signals/camera_signals.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/minigame_list/mini_game_presenter.h"
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"
#include "game/ui/minigame_play/play_mini_game_presenter.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"

#include <boost/describe/enum_to_string.hpp>
#include <glm/geometric.hpp>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

// Every mini-game signal in the order the bus delivers it, named, with what the test wants to see at that moment.
struct MiniGameSignalLog {
    // Handlers without a parameter name their signal type here, because there is no argument to
    // take it from; the others need just the handler.
    explicit MiniGameSignalLog(std::shared_ptr<framework::SignalBus> b) : bus(std::move(b)) {
        bus->Subscribe<&MiniGameSignalLog::Transition>(this);
        bus->Subscribe<&MiniGameSignalLog::Info>(this);
        bus->Subscribe<&MiniGameSignalLog::Setup>(this);
        bus->Subscribe<EndTransitionMiniGame, &MiniGameSignalLog::EndTransition>(this);
        bus->Subscribe<&MiniGameSignalLog::Angle>(this);
        bus->Subscribe<StartSoundMiniGameSignal, &MiniGameSignalLog::Sound>(this);
        bus->Subscribe<&MiniGameSignalLog::Start>(this);
        bus->Subscribe<&MiniGameSignalLog::Freeze>(this);
        bus->Subscribe<&MiniGameSignalLog::FreezeUI>(this);
        bus->Subscribe<&MiniGameSignalLog::Speed>(this);
        bus->Subscribe<&MiniGameSignalLog::SpeedEffect>(this);
        bus->Subscribe<&MiniGameSignalLog::Time>(this);
        bus->Subscribe<&MiniGameSignalLog::Progress>(this);
        bus->Subscribe<&MiniGameSignalLog::End>(this);
        bus->Subscribe<CompleteMiniGame, &MiniGameSignalLog::Complete>(this);
        bus->Subscribe<EnableNpc, &MiniGameSignalLog::Npc>(this);
        bus->Subscribe<&MiniGameSignalLog::Culling>(this);
    }
    // Mirrors the constructor line by line. A handler subscribed there needs its line here too, or
    // the bus could call into a destroyed log.
    ~MiniGameSignalLog() {
        bus->TryUnsubscribe<&MiniGameSignalLog::Transition>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Info>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Setup>(this);
        bus->TryUnsubscribe<EndTransitionMiniGame, &MiniGameSignalLog::EndTransition>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Angle>(this);
        bus->TryUnsubscribe<StartSoundMiniGameSignal, &MiniGameSignalLog::Sound>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Start>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Freeze>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::FreezeUI>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Speed>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::SpeedEffect>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Time>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Progress>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::End>(this);
        bus->TryUnsubscribe<CompleteMiniGame, &MiniGameSignalLog::Complete>(this);
        bus->TryUnsubscribe<EnableNpc, &MiniGameSignalLog::Npc>(this);
        bus->TryUnsubscribe<&MiniGameSignalLog::Culling>(this);
    }
    // Subscriptions are made with this object's address, so a copy would hear nothing.
    MiniGameSignalLog(const MiniGameSignalLog&) = delete;
    MiniGameSignalLog& operator=(const MiniGameSignalLog&) = delete;

    // The name is stored before the hook runs, so a hook that looks at the list already finds the
    // current signal last. The hook receives a reference into the list and must not clear or grow
    // it while still using its argument.
    void add(std::string name) {
        names.push_back(std::move(name));
        if (onSignal) {
            onSignal(names.back());
        }
    }
    void Transition(const StartTransitionMiniGame&) { add("StartTransitionMiniGame"); }
    void Info(const OnSetInfoMiniGameSignal&) { add("OnSetInfoMiniGameSignal"); }
    void Setup(const OnSetupMiniGameSignal&) { add("OnSetupMiniGameSignal"); }
    void EndTransition() { add("EndTransitionMiniGame"); }
    void Angle(const OnChangeCameraAngle&) { add("OnChangeCameraAngle"); }
    void Sound() { add("StartSoundMiniGameSignal"); }
    void Start(const OnStartMiniGameSignal&) { add("OnStartMiniGameSignal"); }
    // The cast drops the fraction, so 20.0 is logged as "OnBoostFreezeTimeMiniGame 20" and not
    // with the six decimals std::to_string gives a float.
    void Freeze(const OnBoostFreezeTimeMiniGame& s) { add("OnBoostFreezeTimeMiniGame " + std::to_string(int(s.FreezeTime))); }
    void FreezeUI(const MiniGameFreezeUISignal& s) { add(std::string("MiniGameFreezeUISignal ") + (s.IsEnable ? "on" : "off")); }
    void Speed(const OnBoostSpeedMiniGame& s) { add("OnBoostSpeedMiniGame " + std::to_string(int(s.Value))); }
    void SpeedEffect(const CameraSpeedEffectSignal& s) { add(std::string("CameraSpeedEffectSignal ") + (s.IsEnable ? "on" : "off")); }
    // The clock value goes in before the name, so a hook called for this tick can already read it
    // as the last entry of times.
    void Time(const UpdateTimeMiniGameSignal& s) {
        times.push_back(s.Time);
        add("UpdateTimeMiniGameSignal");
    }
    void Progress(const MinigameProgressSignal& s) { add("MinigameProgressSignal " + std::to_string(int(s.Current))); }
    void End(const OnEndMiniGameSignal& s) { add(std::string("OnEndMiniGameSignal ") + (s.IsWin ? "win" : "loss")); }
    void Complete() { add("CompleteMiniGame"); }
    void Npc() { add("EnableNpc"); }
    void Culling(const OnEnableCulling& s) {
        add(std::string("OnEnableCulling ") + boost::describe::enum_to_string(s.Position, "?"));
    }

    // The names without the clock's ticks.
    std::vector<std::string> withoutTicks() const {
        std::vector<std::string> out;
        for (const auto& n : names) {
            // This text must stay equal to the one Time passes to add, otherwise the ticks would
            // slip through.
            if (n != "UpdateTimeMiniGameSignal") {
                out.push_back(n);
            }
        }
        return out;
    }
    // Compares the whole text including any value: "OnEndMiniGameSignal win" and
    // "OnEndMiniGameSignal loss" are counted apart, and the bare signal name would give 0.
    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& s : names) {
            n += s == name ? 1 : 0;
        }
        return n;
    }

    // Shared ownership keeps the bus alive until the destructor has unsubscribed.
    std::shared_ptr<framework::SignalBus> bus;
    // Tests clear this list to look at one phase alone; times is separate and keeps its values
    // then.
    std::vector<std::string> names;
    std::vector<float> times;
    // Empty means no hook. Assigning a new one replaces the old, so a test can watch one phase
    // after another.
    std::function<void(const std::string&)> onSignal;
};

// The whole game booted into the world with the tutorial behind the player, driven through the mini-game road by
// taps on the screens' buttons and by the rat walking onto what a stage asks it to touch.
class MiniGameInWorld : public InWorld {
protected:
    void SetUp() override {
        InWorld::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here before anything of the world is looked up.
        if (HasFatalFailure()) {
            return;
        }
        auto* main = engine.scenes().findObjectOfType<MainSceneInstaller>();
        localData = main->Container().Resolve<LocalDataHandleService>();
        auto* world = engine.scenes().findObjectOfType<EnvSceneInstaller>();
        ASSERT_NE(world, nullptr);
        service = world->Container().Resolve<MiniGameService>();
        rat = engine.scenes().findObjectOfType<PlayerControl>();
        ASSERT_NE(rat, nullptr);
        // Created after the base set-up, so signals fired during the boot are not in the log.
        signals = std::make_unique<MiniGameSignalLog>(bus);
        // After the boot, which points the analytics at the kit.
        analytics = std::make_unique<AnalyticsRecorder>();
    }
    void TearDown() override {
        // From here on no hook can run, which matters because hooks capture locals of the test
        // body that no longer exist.
        signals.reset();
        analytics.reset();
    }

    void run(double seconds) { engine.runSeconds(seconds); }
    // A tap as a finger makes it, on the named button of the shown screens.
    bool tap(std::string_view name) {
        // The scope lasts for the whole click, so handlers the click calls directly run inside it,
        // as with the signals the tests fire by hand.
        engine::Scheduler::Scope inside(engine.scheduler());
        return automation.click(name);
    }
    bool tap(engine::Button* button) {
        // A null button counts as a failed tap, so an assertion around the call reports it instead
        // of the test crashing.
        if (!button) {
            return false;
        }
        engine::Scheduler::Scope inside(engine.scheduler());
        return automation.click(button->gameObject());
    }
    // The result popups ask for an interstitial; a simulated one that shows is closed as a player closes it.
    void closeAds() {
        // Returns at the first pass that finds no reachable close button, so without an ad no time
        // passes. The limit of three keeps a button that never goes away from holding the test
        // forever.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* close = automation.find("Close");
            if (!close || !close->activeInHierarchy() || !automation.isReachable(*close)) {
                return;
            }
            tap("Close");
            run(0.2);
        }
    }
    void unlockAll() {
        // Changes the saved data directly, so call it before opening the list or starting the
        // play-time counter, as the tests do.
        for (int id = 1; id <= 5; ++id) {
            localData->UnlockMiniGame(id);
        }
    }

    void openList() {
        engine::Scheduler::Scope inside(engine.scheduler());
        // The opening is not waited for; callers let some time run, 0.6 s in playUntilStart,
        // before they look for a cell.
        screens->OpenScreen<MiniGamePresenter>(true, true).forget();
    }
    // The list's cell of a mini-game.
    MiniGameItemView* cell(MiniGameType type) {
        auto* list = engine.scenes().findObjectOfType<UIPopupMiniGame>();
        // Null means that no list was found or that none of its cells has this index.
        if (!list) {
            return nullptr;
        }
        for (auto& weak : list->ListMiniGameItems) {
            if (weak && weak->Index == static_cast<int>(type)) {
                return weak.get();
            }
        }
        return nullptr;
    }
    // From the list to the start of play: the cell's play, the how-to card's button after 3 s, then `boost` on the
    // offer ("BtnBoostFreeze", "BtnBoostSpeed" or "BtnClose"), and the count-down.
    void playUntilStart(MiniGameType type, std::string_view boost) {
        // The waits add up to 10.9 s of game time. A failed assertion leaves this helper but not
        // the calling test, which goes on to its next line.
        openList();
        run(0.6);
        MiniGameItemView* entry = cell(type);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(tap(entry->BtnEnter.get()));
        run(1.5); // stage spawned, set-up at +1 s
        // Measured half a second after set-up and before the transition ends, so it shows whether
        // the rat was moved to the start in time.
        ratAtStart = glm::distance(rat->transform().position(), stage()->StartPos->position());
        run(1.0); // the end of the transition at +2 s opens the card
        ASSERT_TRUE(shown<UIPopupTutorialMiniGame>());
        run(3.1); // the card's button shows after 3 s
        ASSERT_TRUE(tap("BtnGotIt"));
        run(0.6);
        ASSERT_TRUE(shown<UIPopupBoostMiniGame>());
        ASSERT_TRUE(tap(boost));
        run(0.5);
        ASSERT_TRUE(shown<UIPopupPlayMiniGame>());
        run(3.6); // the count-down
        // Counts since the log was made or last cleared, so a second mini-game in the same test
        // needs the names cleared first.
        ASSERT_EQ(signals->count("OnStartMiniGameSignal"), 1u);
    }

    MiniGameUnitBase* stage() {
        for (auto* s : engine.scenes().findObjectsOfType<MiniGameUnitBase>()) {
            // The search can also return inactive stages, such as one given back to the pool; null
            // therefore tells that no stage is in play.
            if (s->gameObject().activeInHierarchy()) {
                return s;
            }
        }
        return nullptr;
    }
    // The rat walks onto a point: placed there, with a few physics steps to notice what it touches.
    void ratTo(engine::Vector3 at) {
        rat->transform().setPosition(at);
        engine.runFrames(4);
    }
    // Touches the stage's shown items one after another until `count` have been taken or none is left.
    int collect(int count) {
        int taken = 0;
        // A touch may bring no progress, so the number of tries is capped at 200. The stage is
        // looked up anew on each pass because the winning pickup takes it away, which ends the
        // loop.
        for (int guard = 0; guard < 200 && taken < count; ++guard) {
            MiniGameUnitBase* s = stage();
            if (!s) {
                break;
            }
            engine::GameObject* next = nullptr;
            for (auto& item : s->Items) {
                // The first active item in list order is taken. Stages that show their items one
                // by one work as well, since the next pass finds the newly shown one.
                if (item && item->activeInHierarchy()) {
                    next = item.get();
                    break;
                }
            }
            if (!next) {
                break;
            }
            const int before = service->CurrentProgress();
            // The position is read again for each try, so an item that ran off is met at its new
            // place.
            ratTo(next->transform().position());
            // Counts the progress gained, not the touches: going from 4 to 6 adds 2, so the result
            // can exceed the requested count. A reading that stayed or fell adds nothing.
            if (service->CurrentProgress() > before) {
                taken += service->CurrentProgress() - before;
            }
        }
        return taken;
    }

    // Built from the base fixture's engine, which exists before the members of this class.
    engine::UiAutomation automation{engine, engine.extension<engine::UiSystem>()};
    std::unique_ptr<AnalyticsRecorder> analytics;
    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<MiniGameService> service;
    // Found in the scene and not owned here.
    PlayerControl* rat = nullptr;
    // Stays at -1, which no distance can be, until playUntilStart has measured it.
    float ratAtStart = -1.0f;
    std::unique_ptr<MiniGameSignalLog> signals;
};

} // namespace game::testing
