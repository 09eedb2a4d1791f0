#pragma once

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_control.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"
#include "game/shell/step_until.h"
#include "sdk/core/kit_environment.h"
#include "services/firebase/analytics_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace game::testing {

// One run of the whole game as a player meets it: a fresh data folder with the real preference file, the
// virtual frame clock, a calendar that moves only with the frames, and input only through the game's own doors:
// taps on buttons by name, pointer drags, and keys held on the keyboard the input actions read.
class HeadlessSession {
public:
    // 2026-03-02 09:00 UTC, a Monday: a fixed first launch, so dates in the saved documents repeat.
    static constexpr std::int64_t kFirstLaunchUtcSeconds = 1772442000;

    explicit HeadlessSession(const std::string& folderPrefix = "rr-session",
                             std::uint64_t seed = engine::Engine::kDefaultRandomSeed)
        : data(folderPrefix), calendar_(new engine::ManualCalendarClock(engine::CalendarClock::TimePoint(
                                  std::chrono::seconds(kFirstLaunchUtcSeconds)))),
          engine(std::make_unique<engine::VirtualClock>(), std::unique_ptr<engine::CalendarClock>(calendar_)) {
        engine.random().setSeed(seed);
        GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data.path();
        game.emplace(engine, options);
        keysFeed = engine::InputSystem::of(engine).addSource(keys);
    }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    void start() { game->Start(); }
    // Through the application's quit path, which saves every document and flushes the store.
    void quit() { game->Quit(); }

    bool stepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntil(engine, done, maxFrames);
    }
    void runSeconds(double seconds) { engine.runSeconds(seconds); }

    // --- the screen
    engine::UiSystem& ui() { return engine.extension<engine::UiSystem>(); }
    engine::GameObject* widget(std::string_view name) { return engine::UiAutomation(engine, ui()).find(name); }
    bool reachable(std::string_view name) {
        engine::GameObject* w = widget(name);
        return w && engine::UiAutomation(engine, ui()).isReachable(*w);
    }
    // A tap at the centre of the named widget, delivered by the next frame's input phase.
    bool tap(std::string_view name) {
        engine::Scheduler::Scope inside(engine.scheduler());
        return engine::UiAutomation(engine, ui()).click(name);
    }
    // A tap on a button a view holds (names repeat across screens: the overlay and the heads-up display both
    // have a decor button), once a finger can reach it.
    // An interstitial that shows up over it meanwhile is closed first, as a player closes it to go on playing
    // (the ads' spacing decides when one shows).
    bool tapButton(const engine::Weak<engine::Button>& button, int maxFrames = 600) {
        const auto shown = [&] {
            engine::Button* b = button.get();
            return b && b->gameObject().activeInHierarchy() && b->isInteractable();
        };
        const auto ready = [&] { return shown() && engine::UiAutomation(engine, ui()).isReachable(button->gameObject()); };
        const auto closeAdOver = [&] {
            if (shown() && !ready() && interstitialShown()) {
                closeInterstitial();
            }
            return ready();
        };
        if (!stepUntil(closeAdOver, maxFrames)) {
            return false;
        }
        engine::Scheduler::Scope inside(engine.scheduler());
        return engine::UiAutomation(engine, ui()).click(button->gameObject());
    }
    bool interstitialShown() {
        engine::GameObject* ad = widget("Interstitial");
        return ad && ad->activeInHierarchy();
    }
    // The simulated interstitial covers the screen until its close button (its first) is tapped, as a player does.
    bool closeInterstitial(int maxFrames = 600) {
        engine::GameObject* ad = widget("Interstitial");
        const auto shown = [&] { return ad && ad->activeInHierarchy(); };
        if (!stepUntil(shown, maxFrames)) {
            return false;
        }
        auto buttons = ad->getComponentsInChildren<engine::Button>();
        return !buttons.empty() && tapButton(engine::Weak<engine::Button>(buttons.front()), maxFrames) &&
               stepUntil([&] { return !shown(); }, maxFrames);
    }
    // Waits until the named widget can be reached by a finger, then taps it.
    bool tapWhenShown(std::string_view name, int maxFrames = 600) {
        return stepUntil([&] { return reachable(name); }, maxFrames) && tap(name);
    }
    // A finger put down on the widget, moved a little every frame for `frames` frames, and lifted.
    bool drag(std::string_view name, int frames) {
        engine::GameObject* w = widget(name);
        auto* rect = w ? w->getComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            return false;
        }
        const engine::Vector2 at = rect->screenRect().center();
        constexpr int finger = 3;
        ui().pointerInput().down(finger, at);
        engine.step();
        for (int i = 1; i <= frames; ++i) {
            ui().pointerInput().move(finger, at + engine::Vector2{static_cast<float>(i % 2 == 0 ? 12 : -12), 6.0f});
            engine.step();
        }
        ui().pointerInput().up(finger, at);
        engine.step();
        return true;
    }

    template <typename V>
    V* view() {
        return engine.scenes().template findObjectOfType<V>(true);
    }
    template <typename V>
    bool shown() {
        auto* v = engine.scenes().template findObjectOfType<V>();
        return v && v->gameObject().activeInHierarchy() && v->Alpha() >= 1.0f && !v->InputLocked();
    }

    // --- the world
    engine::GameObject* world(const std::string& path) {
        engine::Scene* env = engine.scenes().getSceneByName("Env");
        return env ? env->find(path) : nullptr;
    }
    PlayerControl* rat() { return engine.scenes().findObjectOfType<PlayerControl>(); }

    // Walks the rat to a point on the floor with the keyboard's movement keys, the way a desktop player steers:
    // every frame the key pair nearest the way to go, as the camera sees it. The walk ends on arrival or as soon
    // as `reached` holds (a trigger that takes the controls away on entry); false when the budget runs out.
    bool walkTo(engine::Vector3 target, float within = 0.35f, const std::function<bool()>& reached = {},
                int maxFrames = 60 * 20) {
        const bool arrived = stepUntil(
            [&] {
                PlayerControl* r = rat();
                if (!r) {
                    return false;
                }
                if (reached && reached()) {
                    return true;
                }
                engine::Vector3 to = target - r->transform().position();
                to.y = 0.0f;
                if (glm::length(to) <= within) {
                    return true;
                }
                steer(to);
                return false;
            },
            maxFrames);
        holdKeys({});
        engine.step();
        return arrived;
    }
    bool walkThrough(const std::vector<engine::Vector3>& points, float within = 0.35f) {
        for (const engine::Vector3& p : points) {
            if (!walkTo(p, within)) {
                return false;
            }
        }
        return true;
    }
    void pressKey(const std::string& key) { keys.tap(keys.framesFed(), engine::keyboardPath(key)); }

    // --- what the game told the outside world and kept
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> names;
        auto client = std::dynamic_pointer_cast<services::SimAnalyticsClient>(sdk::KitEnvironment::current().analytics);
        if (client) {
            for (const auto& e : client->events()) {
                names.push_back(e.name);
            }
        }
        return names;
    }
    int analyticsCount(const std::string& name) const {
        const auto names = analyticsEvents();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // The saved preference file as it stands on disk (after a flush).
    std::string preferenceFile() const {
        std::ifstream in(data.path() / "prefs.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A digest of where the run ended: every file of the data folder (the preference file holds every preference
    // and every saved document), the rat's position and every navigation agent's, to a millimetre.
    std::string endState() {
        std::ostringstream out;
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[std::filesystem::relative(entry.path(), data.path()).string()] =
                    std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        for (const auto& [name, text] : files) {
            out << "file " << name << " " << text.size() << " " << std::hash<std::string>{}(text) << "\n";
        }
        const auto at = [&out](const std::string& what, engine::Vector3 p) {
            out << what << " " << std::lround(p.x * 1000.0f) << " " << std::lround(p.y * 1000.0f) << " "
                << std::lround(p.z * 1000.0f) << "\n";
        };
        if (PlayerControl* r = rat()) {
            at("rat", r->transform().position());
        }
        for (engine::NavMeshAgent* agent : engine.scenes().findObjectsOfType<engine::NavMeshAgent>(true)) {
            at("agent " + agent->gameObject().name(), agent->transform().position());
        }
        return out.str();
    }

    engine::TemporaryFolder data;

private:
    engine::ManualCalendarClock* calendar_; // owned by the engine

public:
    engine::LogCapture log;
    engine::Engine engine;
    std::optional<GameComposition> game;
    engine::ScriptedInput keys;
    engine::Connection keysFeed;

private:
    void holdKeys(const std::vector<std::string>& down) {
        for (const char* key : {"w", "a", "s", "d"}) {
            const bool press = std::find(down.begin(), down.end(), key) != down.end();
            keys.set(keys.framesFed(), engine::keyboardPath(key), press ? 1.0f : 0.0f);
        }
    }
    // The way to go, turned into the camera's frame, as the nearest of the eight key directions.
    void steer(engine::Vector3 to) {
        PlayerControl* r = rat();
        const engine::Camera* camera = r ? r->MainCamera.get() : nullptr;
        engine::Vector3 forward{0.0f, 0.0f, 1.0f};
        if (camera) {
            forward = camera->transform().forward();
        }
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::Vector3{0.0f, 0.0f, 1.0f};
        const engine::Vector3 right{forward.z, 0.0f, -forward.x};
        const engine::Vector3 way = glm::normalize(to);
        const float ahead = glm::dot(way, forward);
        const float side = glm::dot(way, right);
        std::vector<std::string> down;
        constexpr float kDiagonal = 0.38f; // sin(22.5 degrees)
        if (ahead > kDiagonal) {
            down.push_back("w");
        } else if (ahead < -kDiagonal) {
            down.push_back("s");
        }
        if (side > kDiagonal) {
            down.push_back("d");
        } else if (side < -kDiagonal) {
            down.push_back("a");
        }
        holdKeys(down);
    }
};

} // namespace game::testing
