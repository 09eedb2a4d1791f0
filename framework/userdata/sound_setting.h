#pragma once

#include "engine/events/reactive.h"
#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>

namespace framework {

// The persisted sound settings. Nothing here clamps the volumes; the audio service and the settings screen do.
class SoundSetting : public ILocalData {
public:
    engine::ReactiveProperty<bool> MasterVolume{true};
    engine::ReactiveProperty<bool> MuteMusic{false};
    engine::ReactiveProperty<bool> MuteSound{false};
    engine::ReactiveProperty<float> MusicValue{1.0f};
    engine::ReactiveProperty<float> SoundValue{1.0f};

    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(SoundSetting, (), (MasterVolume, MuteMusic, MuteSound, MusicValue, SoundValue))

const LocalDataType& LocalDataTypeOf(SoundSetting*);

} // namespace framework
