/*
 * Starts the kit with one unit for each format and looks at what it leaves in the engine's scene:
 * the bridge's named object with its six module children, and the bridge and job queue still being
 * the current ones after a scene load. The second test sends a focus change through the engine
 * instead of calling the bridge.
 */
#include "engine/scene/game_object.h"
#include "sdk/kit_fixture.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using Objects = KitFixture;

TEST_F(Objects, TheBridgeItsQueueAndItsUnitModulesAreSceneObjectsKeptAcrossSceneLoads) {
    start(oneUnitEach());
    engine::GameObject& bridgeObject = bridge->gameObject();
    EXPECT_EQ(bridgeObject.name(), "Singleton_QOLT.AdBridge");
    ASSERT_NE(dispatcher, nullptr);
    std::vector<std::string> children;
    for (std::size_t i = 0; i < bridgeObject.childCount(); ++i) {
        children.push_back(bridgeObject.child(i).name());
    }
    EXPECT_THAT(children, ::testing::ElementsAre("AoaModule", "BannerModule", "InterModule", "RewardModule",
                                                 "MRecsModule", "CollapseModule"));
    EXPECT_NE(bridgeObject.findChild("InterModule")->getComponent<AdUnitModule>(), nullptr);

    engine->scenes().registerScene("1.MainScene", [](engine::Scene&) {});
    engine->scenes().loadScene("1.MainScene");
    frames(2);
    EXPECT_EQ(AdBridge::current(), bridge);
    EXPECT_EQ(MainThreadDispatcher::current(), dispatcher);
    EXPECT_EQ(&AdBridge::Instant(), bridge);
}

TEST_F(Objects, FocusChangesOfTheEngineReachTheBridge) {
    start(oneUnitEach());
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Aoa, true, 0);
    EXPECT_TRUE(bridge->checkCappingTime(AD_TYPE::Aoa));
    // The true given to SetCappingTime leaves the clock already expired, so the check above
    // passes; this call begins the 30 s again.
    engine->setFocus(false);
    EXPECT_FALSE(bridge->checkCappingTime(AD_TYPE::Aoa)) << "losing focus restarts the app-open clock";
}

} // namespace
} // namespace sdk::testing
