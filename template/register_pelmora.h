#pragma once

#include "engine/core/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/di/container.h"
#include "template/services/internet/internet_service.h"
#include "template/services/screen_show/pelmora_screen_show_services.h"
#include "template/services/sound/pelmora_sound_services.h"
#include "template/services/store_rating/store_rating_service.h"
#include "template/services/vfx/pelmora_vfx_spawn_service.h"
#include "template/services/vibration/vibration_service.h"
#include "template/userdata/register_pelmora_local_data.h"

namespace apptemplate {

inline void RegisterPelmoraSoundServices(framework::di::ContainerBuilder& builder) {
    builder.Register<PelmoraSoundServices>(framework::di::Lifetime::Singleton).AsSelf();
}

// The template's services, in order.
inline void RegisterPelmoraServices(framework::di::ContainerBuilder& builder) {
    using framework::di::Lifetime;
    RegisterPelmoraSoundServices(builder);
    builder.Register<InternetService>(Lifetime::Singleton).AsImplementedInterfaces();
    RegisterPelmoraScreenShowServices(builder);
    // GameAssetUtil comes next in this list; here it is a set of free functions, so there is nothing to register.
    builder.Register<PelmoraVibrationService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PelmoraVFXSpawnService>(Lifetime::Singleton).AsSelf();
}

// Registers nothing; kept for the template's ad services.
inline void RegisterPelmoraAdsService(framework::di::ContainerBuilder&) {}

// The app template's part of the application scope: every saved-data class of the family, its loader and
// controllers, the template services and store rating.
template <typename LocalDataFamily>
void RegisterPelmora(framework::di::ContainerBuilder& builder, engine::Transform& rootTransform) {
    engine::Application::of(rootTransform.gameObject().engine()).targetFrameRate = 60;
    RegisterPelmoraLocalData<LocalDataFamily>(builder);
    RegisterPelmoraServices(builder);
    RegisterStoreRatingService(builder);
}

} // namespace apptemplate
