// The ad bridge's native entry points: views placed under the caller's holder.
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "sdk/admob/admob_native_units.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/native/ad_native_object.h"

#include <fmt/format.h>

namespace sdk {
namespace {

// Gives null when there is no AdMob module, and also when its native unit module is absent or of
// another class, because the cast then fails.
AdUnitModuleNative_Admob* admobNative(AdBridge& bridge) {
    for (auto& [network, module] : bridge.InitModules) {
        if (network == AD_NETWORK::Admob) {
            return dynamic_cast<AdUnitModuleNative_Admob*>(module->AdUnitModule(AD_TYPE::Native));
        }
    }
    return nullptr;
}

} // namespace

const DictNativeObject* AdBridge::getNativeObject() {
    auto* module = admobNative(*this);
    // Null means there is no AdMob native module, which differs from a module that has built no
    // views yet.
    return module ? &module->NativeObjects() : nullptr;
}

void AdBridge::ShowAd(engine::GameObject& parent, std::int32_t ID, std::int32_t idTemplate, std::string placement,
                      float MinX, float MinY, float MaxX, float MaxY) {
    auto* module = admobNative(*this);
    if (!module) {
        return;
    }
    // A negative template stands for the unit's own ID: ID 7 with -1 builds template 7, with 2 it
    // builds template 2.
    const std::int32_t templateID = idTemplate < 0 ? ID : idTemplate;
    engine::log::info(std::to_string(ID) + "- native assign -" + std::to_string(templateID));
    AdNativeObject* view = module->CreateNativeAd(ID, templateID);
    if (!view) {
        engine::log::error(std::string(CONSTANT::Prefix) +
                           fmt::format("==> Native ad {0} prefab {1} not found!", ID, templateID));
        return;
    }
    try {
        view->gameObject().setActive(true);
        // The parent has to be set before Show, which takes the holder from it and checks that the
        // view is active in the hierarchy.
        view->gameObject().setParent(&parent, false);
        view->Show(ID, MinX, MinY, MaxX, MaxY);
        ShowAd(
            AD_TYPE::Native, ID,
            [this](std::int32_t id, AdUnitState state) {
                // Only these two states hide the unit; on others the callback does nothing.
                if (state == AdUnitState::Interupt || state == AdUnitState::None) {
                    HideAd(AD_TYPE::Native, id);
                }
            },
            false, std::move(placement), true, true);
    } catch (const std::exception& e) {
        // A standard exception while placing or showing the view is logged here and does not reach
        // the caller.
        engine::log::error(std::string(CONSTANT::Prefix) +
                           fmt::format("==> Native ad {0} prefab {1} error: {2}", ID, templateID, e.what()));
    }
}

} // namespace sdk
