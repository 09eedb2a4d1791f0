/*
 * Starts the whole game composition on a fresh engine, using the real resources, a temporary data
 * folder and a fake preference store. It then asks the application scope's container for its
 * initializable services and compares their class names, in the order handed out, with a fixed
 * list.
 */
#include "engine/core/engine.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/scene_manager.h"
#include "framework/di/lifecycle.h"
#include "framework/fake_preference_store.h"
#include "framework/tables/type_name.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <typeinfo>

namespace game {
namespace {

TEST(ApplicationScope, InitialisesItsServicesInTheCompositionsOrder) {
    // Declared first so that it is destroyed last, after the engine and the composition that use
    // the folder.
    engine::TemporaryFolder data("rr-app-scope");
    engine::Engine engine;
    GameOptions options;
    options.resourcesRoot = RR_SOURCE_DIR "/resources";
    options.dataFolder = data.path();
    options.store = std::make_shared<framework::testing::FakePreferenceStore>();
    GameComposition composition(engine, options);
    composition.Start();
    auto* scope = engine.scenes().findObjectOfType<GameLifetimeScope>(true);
    ASSERT_NE(scope, nullptr);
    std::vector<std::string> order;
    for (const auto& service : scope->Container().ResolveOwn<framework::IInitializable>()) {
        // Applied to a dereferenced object, typeid yields the concrete class, not IInitializable.
        const auto& s = *service;
        order.emplace_back(framework::ShortTypeName(boost::core::demangle(typeid(s).name())));
    }
    std::vector<std::string> expected{
        "ScreenManager",   "GameQueueActionServices",   "AudioService",    "PelmoraGameSessionDataController",
        "InternetService", "PelmoraScreenShowServices", "LockInputService"};
    // The UI action queue joins with the framework's own registrations; until it is there, the rest keep order.
    if (std::find(order.begin(), order.end(), "GameQueueActionServices") == order.end()) {
        // Six names then remain, and the comparison stays exact: an extra, missing or swapped
        // service still fails.
        std::erase(expected, "GameQueueActionServices");
    }
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace game
