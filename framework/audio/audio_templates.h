#pragma once

#include "engine/assets/asset_store.h"

namespace framework {

// The pooled audio-source template "AudioSource": one source at volume 1 that waits to be told what to play.
void AddAudioSourceTemplate(engine::AssetStore& store);

} // namespace framework
