/*
 * Builds the complete application scope through the one registration call and checks that assets,
 * pool, audio, user data and localization can be resolved from it and work together. Where a
 * service also has a static instance, that instance must be the object the scope hands out.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "framework/audio/audio_service.h"
#include "framework/di/keelwork.h"
#include "framework/fake_preference_store.h"
#include "framework/localization/localization_service.h"
#include "framework/userdata/handle_user_data_services.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(KeelworkServices, AssetsPoolLocalizationAndAudioResolveFromTheApplicationScope) {
    engine::Engine engine;
    engine::GameObject& root = engine.createObject("Keelwork");
    auto app = di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
        // Registered under the interface type, so services that ask for a preference store receive
        // the fake.
        b.RegisterInstance<engine::PreferenceStore>(std::make_shared<testing::FakePreferenceStore>());
        b.RegisterInstance(std::make_shared<engine::Resources>(engine::findResourcesRoot()));
        RegisterKeelwork(b, root.transform());
    });
    app->Start();
    EXPECT_NE(app->Resolve<IGameAssets>(), nullptr);
    // The settings object that is injected and the one that user data loads must be identical, or
    // changes to one would not be seen through the other.
    EXPECT_EQ(app->Resolve<SoundSetting>(), app->Resolve<IHandleUserDataServices>()->Load<SoundSetting>());
    app->Resolve<engine::AssetStore>()->addAudioClip("click", 0.1);
    EXPECT_EQ(app->Resolve<ObjectPoolManager>().get(), ObjectPoolManager::Instance);
    // The cast brings both sides to the same interface type before their addresses are compared.
    EXPECT_EQ(app->Resolve<IAudioService>().get(), static_cast<IAudioService*>(AudioService::Instance));
    auto localization = app->Resolve<LocalizationService>();
    EXPECT_EQ(localization.get(), LocalizationService::Instance);
    EXPECT_EQ(localization->GetTextWithKey("Loading", nullptr, std::string("Chinese")), "加载中 {0}%");
    localization->ChangeLanguage("Chinese");
    EXPECT_EQ(localization->CurrentLanguage(), "Chinese");
    EXPECT_NE(root.findChild("SetLanguage"), nullptr);
    app->Dispose();
}

} // namespace
} // namespace framework
