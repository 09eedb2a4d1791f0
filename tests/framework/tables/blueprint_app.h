#pragma once

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/tasks/scheduler.h"
#include "framework/di/keelwork.h"
#include "framework/fake_preference_store.h"
#include "framework/tables/blueprint_reader_manager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace framework::testing {

// Records the pipeline's signals and the thread each read report came on; reports come from workers.
class BlueprintSignalRecorder {
public:
    void OnLoad(const LoadBlueprintDataProgressSignal& signal) {
        std::lock_guard lock(mutex);
        loadPercents.push_back(signal.Percent());
    }
    void OnRead(const ReadBlueprintProgressSignal& signal) {
        std::lock_guard lock(mutex);
        reads.emplace_back(signal.CurrentProgress, signal.MaxBlueprint);
        readThreads.push_back(std::this_thread::get_id());
    }
    void OnSucceed() {
        std::lock_guard lock(mutex);
        ++succeeded;
    }

    std::mutex mutex;
    std::vector<float> loadPercents;
    std::vector<std::pair<int, int>> reads;
    std::vector<std::thread::id> readThreads;
    int succeeded = 0;
};

// An application scope with the framework's registrations over a temporary resource folder, data folder and
// preference store; the store outlives runs, so a second run sees what the first saved.
class BlueprintApp {
public:
    BlueprintApp() {
        std::filesystem::create_directories(resources() / "BlueprintData");
        std::filesystem::create_directories(resources() / "GameConfigs");
        std::filesystem::create_directories(data());
    }

    std::filesystem::path resources() const { return folder.path() / "resources"; }
    std::filesystem::path data() const { return folder.path() / "data"; }

    void Write(const std::string& resourcePath, const std::string& text) const {
        std::ofstream(resources() / resourcePath, std::ios::binary) << text;
    }

    // Builds a fresh application scope (a new run of the game) with the table family.
    template <class List>
    BlueprintReaderManager& Start() {
        scope.reset();
        recorder = std::make_unique<BlueprintSignalRecorder>();
        scope = di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
            b.RegisterInstance<engine::PreferenceStore>(store);
            b.RegisterInstance(std::make_shared<engine::Resources>(resources()));
            b.RegisterInstance(std::make_shared<PersistentDataFolder>(PersistentDataFolder{data().string()}));
            RegisterKeelwork(b, root.transform(), BlueprintFamilyOf<List>());
        });
        auto bus = scope->Resolve<SignalBus>();
        bus->Subscribe<&BlueprintSignalRecorder::OnLoad>(recorder.get());
        bus->Subscribe<&BlueprintSignalRecorder::OnRead>(recorder.get());
        bus->Subscribe<LoadBlueprintDataSucceedSignal, &BlueprintSignalRecorder::OnSucceed>(recorder.get());
        return *scope->Resolve<BlueprintReaderManager>();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return scope->Resolve<T>();
    }

    // Runs the main loop until the load completes; the workers need real time, so this polls briefly.
    void Load(BlueprintReaderManager& manager) {
        engine::Task<void> load = manager.LoadBlueprint();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!load.isCompleted() && std::chrono::steady_clock::now() < deadline) {
            scheduler.runContinuations();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(load.isCompleted());
        load.get();
    }

    engine::TemporaryFolder folder{"rr-tables"};
    std::shared_ptr<FakePreferenceStore> store = std::make_shared<FakePreferenceStore>();
    engine::Time time;
    engine::Scheduler scheduler{time};
    engine::Scheduler::Scope schedulerScope{scheduler};
    // Holds the objects the framework puts under its root; this test drives its own scheduler, not the frame loop.
    engine::Engine engine;
    engine::GameObject& root = engine.createObject("Keelwork");
    std::unique_ptr<BlueprintSignalRecorder> recorder;
    std::shared_ptr<di::Scope> scope;
};

} // namespace framework::testing
