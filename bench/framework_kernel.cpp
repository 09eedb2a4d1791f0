// Signal delivery through the bus, and saving then loading every saved document.

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scene/game_object.h"
#include "framework/di/keelwork.h"
#include "framework/signals/signal_bus.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/local_data_type.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace framework;

struct ProgressSignal {
    int value = 0;
};

// A subscriber that does next to nothing, so the time measured is the bus's own. The sum gives
// each delivery a visible effect.
struct Counter {
    long long sum = 0;
    void OnProgress(const ProgressSignal& s) { sum += s.value; }
};

// Swallows log entries. It is registered by address, so each benchmark must remove it before its
// local sink goes out of scope.
class SilentLog : public engine::LogSink {
public:
    void write(const engine::LogEntry&) override {}
};

// The framework root lives in one engine for the whole run.
engine::Transform& frameworkRoot() {
    // Both are static, so the engine and the root object are made on the first call and the
    // returned transform stays valid for later scopes. The engine must come first, as it creates
    // the object.
    static engine::Engine frame;
    static engine::GameObject& root = frame.createObject("Keelwork");
    return root.transform();
}

// The store comes from the caller, so what an app saves can be read again after that app is gone.
std::shared_ptr<di::Scope> makeApp(std::shared_ptr<engine::PreferenceStore> store) {
    return di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
        b.RegisterInstance<engine::PreferenceStore>(store);
        RegisterKeelwork(b, frameworkRoot());
    });
}

void SignalDelivery(benchmark::State& state) {
    SilentLog silent;
    engine::log::addSink(&silent);
    auto app = makeApp(std::make_shared<engine::MemoryPreferenceStore>());
    auto bus = app->Resolve<SignalBus>();
    // Sized once and never grown: the bus is given the address of each counter, and a reallocation
    // would leave it with dangling pointers.
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (auto& c : counters) {
        bus->Subscribe<&Counter::OnProgress>(&c);
    }
    ProgressSignal signal{1};
    for (auto _ : state) {
        bus->Fire(signal);
    }
    // Uses a result of the deliveries, so the optimizer cannot drop them as unused work.
    benchmark::DoNotOptimize(counters.front().sum);
    // An item is one delivery, not one Fire: 1000 rounds with 100 subscribers count as 100000,
    // which makes the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Called while the counters still exist; they are declared after the bus and so are destroyed
    // before it.
    bus->LateDispose();
    engine::log::removeSink(&silent);
}
BENCHMARK(SignalDelivery)->Arg(1)->Arg(10)->Arg(100);

struct Entry {
    int Id = 0;
    int Level = 1;
    bool Unlocked = false;
    std::string Name = "entry";
    float Progress = 0.5f;
};
// Boost.Describe knows only the members listed here, so a new field of Entry has to be added to
// this list to be visible through it.
BOOST_DESCRIBE_STRUCT(Entry, (), (Id, Level, Unlocked, Name, Progress))

// Twelve documents of a realistic size: a few plain members and a list of twenty records.
#define BENCH_DOCUMENT(Name)                                                                                           \
    struct Name : ILocalData {                                                                                         \
        int Coins = 100;                                                                                               \
        std::string Label = #Name;                                                                                     \
        std::vector<Entry> Entries = std::vector<Entry>(20);                                                           \
        void Init() override {}                                                                                        \
        void OnDataLoaded() override {}                                                                                \
    };                                                                                                                 \
    BOOST_DESCRIBE_STRUCT(Name, (), (Coins, Label, Entries))                                                           \
    FRAMEWORK_LOCAL_DATA_TYPE(Name)

BENCH_DOCUMENT(Doc01)
BENCH_DOCUMENT(Doc02)
BENCH_DOCUMENT(Doc03)
BENCH_DOCUMENT(Doc04)
BENCH_DOCUMENT(Doc05)
BENCH_DOCUMENT(Doc06)
BENCH_DOCUMENT(Doc07)
BENCH_DOCUMENT(Doc08)
BENCH_DOCUMENT(Doc09)
BENCH_DOCUMENT(Doc10)
BENCH_DOCUMENT(Doc11)
BENCH_DOCUMENT(Doc12)

std::vector<const LocalDataType*> twelveTypes() {
    // Holds addresses only, so the objects that LocalDataTypeFor refers to must outlive the
    // vector. The count must match the 12 in the items figure of the benchmark below.
    return {&LocalDataTypeFor<Doc01>(), &LocalDataTypeFor<Doc02>(), &LocalDataTypeFor<Doc03>(),
            &LocalDataTypeFor<Doc04>(), &LocalDataTypeFor<Doc05>(), &LocalDataTypeFor<Doc06>(),
            &LocalDataTypeFor<Doc07>(), &LocalDataTypeFor<Doc08>(), &LocalDataTypeFor<Doc09>(),
            &LocalDataTypeFor<Doc10>(), &LocalDataTypeFor<Doc11>(), &LocalDataTypeFor<Doc12>()};
}

void SaveAllThenLoadAllTwelveDocuments(benchmark::State& state) {
    SilentLog silent;
    engine::log::addSink(&silent);
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    const auto types = twelveTypes();
    {
        // Fills the store once before timing, so the first timed Load already finds saved
        // documents. The app ends with this block, while the store lives on.
        auto app = makeApp(store);
        app->Resolve<IHandleUserDataServices>()->Load(types);
        app->Resolve<IHandleUserDataServices>()->SaveAll();
    }
    // Shared by all rounds, so making the log service is not part of the time.
    std::shared_ptr<LogService> log = std::make_shared<LogService>();
    for (auto _ : state) {
        // A fresh service each round, so Load reads and parses every document instead of serving its cache.
        HandleLocalUserDataServices service(log, store);
        auto loaded = service.Load(types);
        // Writes back to the same store, so the next round loads what this one saved.
        service.SaveAll();
        benchmark::DoNotOptimize(loaded);
    }
    // An item is one document loaded and saved: 100 rounds count as 1200.
    state.SetItemsProcessed(state.iterations() * 12);
    engine::log::removeSink(&silent);
}
BENCHMARK(SaveAllThenLoadAllTwelveDocuments);

} // namespace
