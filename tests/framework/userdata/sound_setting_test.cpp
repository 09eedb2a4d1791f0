/*
 * Saves and loads a settings class whose members are reactive values, each stored as an object
 * with a "Value" member. It also checks that copying loaded settings into a live instance notifies
 * those already subscribed to it.
 */
#include "framework/fake_preference_store.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/sound_setting.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(SoundSetting, DefaultsAreWrittenAsReactiveValues) {
    auto store = std::make_shared<testing::FakePreferenceStore>();
    HandleLocalUserDataServices service(std::make_shared<LogService>(), store);
    service.Load<SoundSetting>();
    service.SaveAll();
    EXPECT_EQ(store->getString("LD-SoundSetting"),
              R"({"MasterVolume":{"Value":true},"MuteMusic":{"Value":false},"MuteSound":{"Value":false},)"
              R"("MusicValue":{"Value":1.0},"SoundValue":{"Value":1.0}})");
}

TEST(SoundSetting, LoadingFillsTheReactiveValuesInPlaceAndCopyKeepsWatchers) {
    auto store = std::make_shared<testing::FakePreferenceStore>();
    // The extra "HasValue" is ignored, and MasterVolume, absent here, keeps its default of true.
    store->setString("LD-SoundSetting", R"({"MuteMusic":{"Value":true,"HasValue":true},"MusicValue":{"Value":0.25}})");
    HandleLocalUserDataServices service(std::make_shared<LogService>(), store);
    auto loaded = service.Load<SoundSetting>();
    EXPECT_TRUE(loaded->MuteMusic.value());
    EXPECT_FLOAT_EQ(loaded->MusicValue.value(), 0.25f);
    EXPECT_TRUE(loaded->MasterVolume.value());

    // The live instance is watched before the loaded values are copied into it.
    SoundSetting live;
    float heard = -1;
    auto watch = live.MusicValue.subscribe([&](float v) { heard = v; });
    // The copy must assign into the existing reactive values; replacing them would cut off the
    // subscription made above, and heard would not become 0.25.
    LocalDataTypeFor<SoundSetting>().copy(*loaded, live);
    EXPECT_FLOAT_EQ(heard, 0.25f);
    EXPECT_TRUE(live.MuteMusic.value());
}

} // namespace
} // namespace framework
