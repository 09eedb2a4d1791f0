/*
 * Sets up the container so that start-up loading can fill the objects the rest of the application
 * uses. Saved-data classes and controllers are singletons, and the catalogue tells UserDataManager
 * how to find each live object. Family and catalogue come from the same type list, so a class left
 * out of LocalDataFamily is neither registered here nor loaded.
 */
#pragma once

#include "framework/di/container.h"
#include "framework/reflection/family.h"
#include "template/models/pelmora_game_session_data_controller.h"
#include "template/models/pelmora_setting_data_controller.h"
#include "template/userdata/local_data_catalogue.h"
#include "template/userdata/user_data_manager.h"

namespace apptemplate {

// The template's own controllers: every IPelmoraControllerData class.
using PelmoraControllerFamily = framework::di::TypeList<PelmoraGameSessionDataController, PelmoraSettingDataController>;

// One live instance of every saved-data class of the family, the template's controllers and the loader.
template <typename LocalDataFamily>
void RegisterPelmoraLocalData(framework::di::ContainerBuilder& builder) {
    using namespace framework;
    // Registered as itself because the catalogue resolves a class directly when it has no
    // controller. A single instance is essential: values copied into a fresh object would be lost
    // to other users.
    ReflectionExtensions::ForEachType<ReflectionExtensions::GetDerivedTypes<ILocalData, LocalDataFamily>>(
        [&](auto type) { builder.Register<typename decltype(type)::type>(di::Lifetime::Singleton).AsSelf(); });
    // AsSelf lets the catalogue resolve a controller by its class and read the saved-data member
    // it holds.
    ReflectionExtensions::ForEachType<
        ReflectionExtensions::GetDerivedTypes<IPelmoraControllerData, PelmoraControllerFamily>>([&](auto type) {
        builder.Register<typename decltype(type)::type>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    });
    // Built now, as a ready instance; its entries resolve live objects only when the loader calls
    // them.
    builder.RegisterInstance(std::make_shared<LocalDataCatalogue>(MakeLocalDataCatalogue<LocalDataFamily>())).AsSelf();
    builder.Register<UserDataManager>(di::Lifetime::Singleton).AsSelf();
}

} // namespace apptemplate
