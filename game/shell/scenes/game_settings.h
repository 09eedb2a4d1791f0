/*
 * Carries the objects made outside the container into the application scope as one bundle.
 * GameComposition fills it and hands the scope a shared pointer to it, so both see the same
 * stores, assets and device.
 */
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "framework/tables/blueprint_config.h"
#include "framework/ui/ui_runtime.h"
#include "framework/ui/view_templates.h"
#include "game/shell/rating/review_client_factory.h"
#include "template/services/internet/internet_service.h"
#include "template/services/vibration/vibration_service.h"

#include <memory>

namespace game {

// What the application scope is given from outside the container.
struct GameSettings {
    // Also holds the simulated consent answer, next to the game's own preferences.
    std::shared_ptr<engine::PreferenceStore> store;
    std::shared_ptr<engine::Resources> resources;
    std::shared_ptr<framework::PersistentDataFolder> dataFolder;
    std::shared_ptr<engine::AssetStore> assets;
    std::shared_ptr<framework::ViewTemplateRegistry> views;
    // Gets its engine and back key on construction, but its container lookup not until start.
    std::shared_ptr<framework::UIRuntime> runtime;
    std::shared_ptr<engine::Device> device;
    std::shared_ptr<apptemplate::InternetSettings> internet;
    std::shared_ptr<apptemplate::IHapticsLibrary> haptics;
    // Set at start from the kit's environment.
    std::shared_ptr<ReviewClientFactory> reviews;
};

} // namespace game
