/*
 * Runs two kinds of AdMob native ads, both keyed by a unit's position in the configured list. In
 * the first kind a loader fetches the ad, HandleAdLoaded stores it, and CreateNativeAd later
 * builds a view on request and fills it from the stored ad. The second kind builds no view: the
 * loaded ad renders a template itself when Show calls RenderAd. Results arrive through callbacks,
 * and until then the maps hold null and IsLoaded returns false. Failed loads and timed refreshes
 * come back to Load through startWaitLoad.
 */
#include "sdk/admob/admob_native_units.h"

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/qolt_data.h"
#include "sdk/native/ad_native_object.h"
#include "sdk/native/native_templates.h"

#include <cmath>
#include <fmt/format.h>

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);

// Ties one filled view object to its ad asset. A null object means the view has nothing to
// register for that part and is passed over silently; a refused registration is only logged, so
// the remaining parts are still registered.
template <typename Register>
void registerPart(engine::GameObject* object, Register&& reg, const char* error) {
    if (object && !reg(*object)) {
        engine::log::error(P + error);
    }
}

} // namespace

// --- native

AdUnitModule& AdUnitModuleNative_Admob::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    nativeTemplate = std::string(kDefaultTemplate);
    const auto* units = data().units(_adFomart);
    if (!units) {
        return *this;
    }
    // The ID is the index in the whole list, counting units of other networks too. With an AdMob
    // unit in second place behind another network's unit, the only ID set up here is 1.
    // Renumbering after the filter would break unitIdOf, which indexes the full list.
    for (std::size_t i = 0; i < units->size(); ++i) {
        const auto& unit = (*units)[i];
        if (unit.network != AD_NETWORK::Admob) {
            continue;
        }
        const auto ID = static_cast<std::int32_t>(i);
        _nativeADLoader[ID] = nullptr;
        _nativeAds[ID] = nullptr;
        // This map holds the last wait in seconds, not a count of attempts. Starting at 1 makes
        // the first retry wait 2 seconds, because the failure handler doubles before it waits.
        _nativeRetryAttemps[ID] = 1.0f;
        // Units without the flag keep their null entries until something calls Load for them.
        if (unit.isAutoLoad) {
            Load(ID);
        }
    }
    return *this;
}

void AdUnitModuleNative_Admob::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    engine::log::info(P + fmt::format("===>Start load Native {0}_ ", ID) + unitId + " <====");
    // Overwriting the stored loader also retires the previous one: getID no longer finds it, so a
    // late result from it is dropped. The new loader is stored only after its LoadAd call has
    // returned, so the handlers depend on results arriving later than that.
    _nativeADLoader[ID] = RequestNativeAd(unitId);
    // The old ad is given up at once, not when its successor arrives, so IsLoaded is false during
    // a reload and stays false if the reload fails.
    _nativeAds[ID] = nullptr;
    raiseUnit(AdUnitEvent::OnLoad, unitId);
}

std::shared_ptr<services::AdMobAdLoader> AdUnitModuleNative_Admob::RequestNativeAd(const std::string& unitId) {
    auto loader = client().CreateAdLoader(unitId);
    using Loaded = std::function<void(services::AdMobAdLoader&, std::shared_ptr<services::AdMobNativeAd>)>;
    using Failed = std::function<void(services::AdMobAdLoader&, const services::AdMobError&)>;
    using Plain = std::function<void(services::AdMobAdLoader&)>;
    // The handlers are attached before LoadAd at the end, so that no result can arrive while they
    // are still unset.
    loader->OnNativeAdLoaded =
        guarded(Loaded([this](services::AdMobAdLoader& l, std::shared_ptr<services::AdMobNativeAd> ad) {
            HandleAdLoaded(l, std::move(ad));
        }));
    loader->OnAdFailedToLoad = guarded(
        Failed([this](services::AdMobAdLoader& l, const services::AdMobError& e) { HandleAdFailedToLoad(l, e); }));
    loader->OnNativeAdImpression =
        guarded(Plain([](services::AdMobAdLoader&) { engine::log::info(P + "===> Handle ad native impression! "); }));
    loader->OnNativeAdClicked = guarded(Plain([this](services::AdMobAdLoader& l) { HandleAdClicked(l); }));
    loader->LoadAd(services::AdMobRequest{});
    return loader;
}

// Finds the unit by the loader's address, since the callbacks pass the loader and no ID. Returns
// -1 for a loader that Load has since replaced.
std::int32_t AdUnitModuleNative_Admob::getID(const services::AdMobAdLoader& loader) const {
    for (const auto& [ID, stored] : _nativeADLoader) {
        if (stored.get() == &loader) {
            return ID;
        }
    }
    return -1;
}

void AdUnitModuleNative_Admob::HandleAdLoaded(services::AdMobAdLoader& loader,
                                              std::shared_ptr<services::AdMobNativeAd> ad) {
    const std::int32_t ID = getID(loader);
    engine::log::info(P + fmt::format("===> Native ad loaded. {0}", ID));
    if (ID < 0) {
        engine::log::error(fmt::format("{0}===> HandleAdLoaded cant find ID _{1}_ from sender", P, loader.UnitId()));
        return;
    }
    // Second check after the address match: the loader must have been created for the unit ID that
    // is configured at this position now. If not, the ad is discarded and the entry stays as it
    // was.
    const std::string configured = unitIdOf(ID);
    if (loader.UnitId() != configured) {
        engine::log::error(fmt::format("{0}===> adloaderID {1} doesnt == senderID {2}", P,
                                       _nativeADLoader[ID]->UnitId(), loader.UnitId()));
        return;
    }
    // The handler is stored inside the ad itself, so it captures a raw pointer. A shared_ptr here
    // would make the ad own itself and never be freed.
    services::AdMobNativeAd* raw = ad.get();
    ad->OnPaidEvent = guarded(std::function<void(const services::AdMobAdValue&)>(
        [this, raw](const services::AdMobAdValue& value) { HandleAdPaid(*raw, value); }));
    // Stored before OnLoaded is raised, so a listener can call IsLoaded or CreateNativeAd straight
    // away. The event carries the numeric ID, whereas raiseUnit sends the unit ID string.
    _nativeAds[ID] = std::move(ad);
    raise(AdUnitEvent::OnLoaded, {ID, {}, _placement});
    _nativeRetryAttemps[ID] = 1.0f;
}

void AdUnitModuleNative_Admob::HandleAdFailedToLoad(services::AdMobAdLoader& loader,
                                                    const services::AdMobError& error) {
    const std::int32_t ID = getID(loader);
    engine::log::error(P + fmt::format("===> NativeAd {0} load Fail! error: ", ID) + error.message);
    if (ID < 0) {
        engine::log::error(
            fmt::format("{0}===> HandleAdFailedToLoad cant find ID _{1}_ from sender", P, loader.UnitId()));
        return;
    }
    float& wait = _nativeRetryAttemps[ID];
    // The wait goes from 1 to 2 to 4 seconds, so the first two failures are retried and the third
    // stops here, with no event and no timer. The value stays at 4 until a load succeeds, so a
    // later manual Load that fails is not retried either.
    if (wait >= 4.0f) {
        return;
    }
    wait *= 2.0f;
    raiseUnit(AdUnitEvent::OnLoadFailed, unitIdOf(ID));
    // The timer id is not kept, so Hide does not cancel a retry.
    startWaitLoad(wait, ID);
}

// Unlike reportClick in the base class, this runs the show callback before the event and passes
// the ID as the event's detail.
void AdUnitModuleNative_Admob::HandleAdClicked(services::AdMobAdLoader& loader) {
    engine::log::info(P + "===> Handle ad native clicked! ");
    const std::int32_t ID = getID(loader);
    InvokeCallback(ID, AdUnitState::Click);
    raiseUnit(AdUnitEvent::OnClick, unitIdOf(ID), ID);
}

void AdUnitModuleNative_Admob::HandleAdPaid(const services::AdMobNativeAd& ad, const services::AdMobAdValue& value) {
    // The paid callback brings only the ad, so the unit is found by comparing addresses with the
    // stored ads. If none matches, the ID stays -1 and unitIdOf turns that into an empty string.
    std::int32_t ID = -1;
    for (const auto& [id, stored] : _nativeAds) {
        if (stored.get() == &ad) {
            ID = id;
            break;
        }
    }
    const std::string unitId = unitIdOf(ID);
    engine::log::info(P + fmt::format("===> Native ad paid.{0} {1} {2} {3} {4}", ID, unitId, value.Value,
                                      value.Precision, value.CurrencyCode));
    raiseUnit(AdUnitEvent::OnPaid, unitId, value);
}

bool AdUnitModuleNative_Admob::IsLoaded(std::int32_t ID) {
    auto it = _nativeAds.find(ID);
    return it != _nativeAds.end() && it->second != nullptr;
}

std::shared_ptr<services::AdMobNativeAd> AdUnitModuleNative_Admob::nativeAd(std::int32_t ID) const {
    auto it = _nativeAds.find(ID);
    return it == _nativeAds.end() ? nullptr : it->second;
}

bool AdUnitModuleNative_Admob::Show(std::int32_t ID, ShowCallback callback, std::string) {
    // The base class decides whether the unit may be shown; when it refuses, no event is raised
    // and no refresh starts. The placement argument is ignored.
    if (!AdUnitModule::Show(ID, std::move(callback), {})) {
        return false;
    }
    const std::string unitId = unitIdOf(ID);
    raiseUnit(AdUnitEvent::OnPreOpen, unitId);
    raiseUnit(AdUnitEvent::OnShowed, unitId);
    InvokeCallback(ID, AdUnitState::Open);
    // A refresh is scheduled only when there is an ad to replace and the bridge supplies a
    // positive time. A provider returning 30 leads to Load after 30 seconds, while 0 or less
    // leaves the ad in place.
    if (IsLoaded(ID)) {
        if (const auto* provider = cappingProvider(ID)) {
            const float seconds = (*provider)();
            if (seconds > 0.0f) {
                refreshCapping = startWaitLoad(seconds, ID);
            }
        }
    }
    return true;
}

void AdUnitModuleNative_Admob::Hide(std::int32_t ID) {
    if (auto views = _nativeobjects.find(ID); views != _nativeobjects.end()) {
        // Views are parked far outside the scene under this module's object instead of being
        // destroyed, so CreateNativeAd can hand them out again while their ad is still the current
        // one.
        for (auto& [templateID, view] : views->second) {
            if (auto* v = view.get()) {
                v->gameObject().setParent(&gameObject());
                v->transform().setPosition({-10000.0f, -10000.0f, -10000.0f});
            }
        }
    }
    // Without this, the timer set by Show would still fire and load a new ad after the view was
    // hidden.
    if (refreshCapping) {
        timers_.cancel(*refreshCapping);
        refreshCapping.reset();
    }
}

// Returns the view for this pair of unit and template, building it only if needed. It returns null
// when no ad is loaded or the template cannot be built. A reused view comes back wherever Hide or
// the game left it, so the caller has to place it.
AdNativeObject* AdUnitModuleNative_Admob::CreateNativeAd(std::int32_t ID, std::int32_t templateID) {
    engine::log::info(P + "===>set object native " + std::to_string(ID) + " <===");
    std::string key = nativeTemplate;
    const auto* units = data().units(_adFomart);
    // templateID is an index into the same unit list and picks that unit's ViewTemplate. With
    // three units, -1 and 3 are out of range and fall back to the default template, as does an
    // empty ViewTemplate.
    if (units && templateID >= 0 && static_cast<std::size_t>(templateID) < units->size() &&
        !(*units)[static_cast<std::size_t>(templateID)].ViewTemplate.empty()) {
        key = (*units)[static_cast<std::size_t>(templateID)].ViewTemplate;
    }
    auto& slot = _nativeobjects[ID][templateID];
    const auto ad = nativeAd(ID);
    if (auto* existing = slot.get()) {
        // A view belongs to one ad. If the stored ad has changed, or was cleared by Load, the old
        // view is destroyed before anything else, so a call during a reload removes it and returns
        // null.
        if (existing->NativeAd == ad) {
            return existing;
        }
        engine().destroy(existing->gameObject());
        slot = nullptr;
    }
    if (!ad) {
        return nullptr;
    }
    engine::log::info(P + fmt::format("===>Create native ad object {0} prefab {1} <====", ID, templateID));
    AdNativeObject* view = buildNativeTemplate(key, gameObject());
    if (!view) {
        // The slot is still empty at this point, so the next call tries to build the view again.
        return nullptr;
    }
    slot = view;
    view->NativeAd = ad;
    fill(*view, *ad);
    engine::log::info(P + fmt::format("===> Native ad object created {0} prefab {1} <====", ID, templateID));
    return view;
}

// Each setter fills its part of the view and returns the object that shows it, which is then
// registered with the ad so that the client can link the object to the asset.
void AdUnitModuleNative_Admob::fill(AdNativeObject& view, services::AdMobNativeAd& ad) {
    const auto images = ad.GetImageTextures();
    if (!images.empty()) {
        const auto objects = view.setAdBG(images);
        ad.RegisterImageGameObjects(objects);
    }
    registerPart(
        view.SetIconTexture(ad.GetIconTexture()),
        [&](engine::GameObject& o) { return ad.RegisterIconImageGameObject(o); },
        "===> Native Ad register adIcon error <====");
    registerPart(
        view.SetHeadlineText(ad.GetHeadlineText()),
        [&](engine::GameObject& o) { return ad.RegisterHeadlineTextGameObject(o); },
        "===> Native Ad register adHeadline error <====");
    registerPart(
        view.SetAdChoicesLogoTexture(ad.GetAdChoicesLogoTexture()),
        [&](engine::GameObject& o) { return ad.RegisterAdChoicesLogoGameObject(o); },
        "===> Native Ad register adChoiceIcon error <====");
    // An absent call to action hides its object; an empty one leaves the template's object unregistered.
    if (const auto cta = ad.GetCallToActionText(); !cta || !cta->empty()) {
        registerPart(
            view.SetCallToActionText(cta), [&](engine::GameObject& o) { return ad.RegisterCallToActionGameObject(o); },
            "===> Native Ad register CTA error <====");
    }
    registerPart(
        view.SetAdvertiserText(ad.GetAdvertiserText()),
        [&](engine::GameObject& o) { return ad.RegisterAdvertiserTextGameObject(o); },
        "===> Native Ad register advertise text error!<====");
    registerPart(
        view.SetBodyText(ad.GetBodyText()), [&](engine::GameObject& o) { return ad.RegisterBodyTextGameObject(o); },
        "===> Native Ad register body text error!<====");
    registerPart(
        view.SetPrice(ad.GetPrice()), [&](engine::GameObject& o) { return ad.RegisterPriceGameObject(o); },
        "===> Native Ad register price text error!<====");
    registerPart(
        view.SetStore(ad.GetStore()), [&](engine::GameObject& o) { return ad.RegisterStoreGameObject(o); },
        "===> Native Ad register store text error!<====");
}

// --- native overlay

AdUnitModule& AdUnitModuleNativeOverlay_Admob::Init(Init_& module, AD_TYPE format,
                                                    const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    const auto all = _unitIDs();
    // Only units named in unitIds are started, but the ID is still the position in the full list.
    // With a, b and c configured and only c passed in, the one ID used is 2.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::find(unitIds.begin(), unitIds.end(), all[i]) == unitIds.end()) {
            continue;
        }
        const auto ID = static_cast<std::int32_t>(i);
        // In this class the map counts failures in a row, so it starts at 0.
        _nativeRetryAttemps[ID] = 0.0f;
        _nativeOverlayAds[ID] = nullptr;
        Load(ID);
    }
    return *this;
}

void AdUnitModuleNativeOverlay_Admob::Load(std::int32_t ID) {
    // The client's ad object needs an explicit Destroy; dropping the pointer alone is not relied
    // on. Clearing the entry keeps IsLoaded false until the new ad is stored.
    if (auto& held = _nativeOverlayAds[ID]) {
        held->Destroy();
        held = nullptr;
    }
    engine::log::info("Loading native overlay ad.");
    const std::string unitId = unitIdOf(ID);
    using Done =
        std::function<void(std::shared_ptr<services::AdMobNativeOverlayAd>, std::optional<services::AdMobError>)>;
    client().LoadNativeOverlayAd(
        unitId, services::AdMobRequest{}, services::AdMobNativeOverlayOptions{},
        guarded(Done([this, ID, unitId](std::shared_ptr<services::AdMobNativeOverlayAd> ad,
                                        std::optional<services::AdMobError> error) {
            if (error) {
                engine::log::error("Native Overlay ad failed to load an ad  with error: " + error->message);
                engine::log::error(P + "===> NativeAd " + unitId + " load Fail! error: " + error->message);
                float& count = _nativeRetryAttemps[ID];
                count += 1.0f;
                raiseUnit(AdUnitEvent::OnLoadFailed, unitId);
                // The delay doubles per failure and is capped at the sixth: 2, 4, 8, 16, 32, then
                // 64 seconds for every later one. There is no limit on attempts; only a successful
                // load resets the count.
                startWaitLoad(std::pow(2.0, static_cast<double>(std::min(6.0f, count))), ID);
            } else if (ad) {
                loaded(ID, unitId, std::move(ad));
            } else {
                engine::log::error(
                    "Unexpected error: Native Overlay ad load event  fired with null ad and null error.");
            }
        })));
}

void AdUnitModuleNativeOverlay_Admob::loaded(std::int32_t ID, const std::string& unitId,
                                             std::shared_ptr<services::AdMobNativeOverlayAd> ad) {
    const auto info = ad->GetResponseInfo();
    engine::log::info("Native Overlay ad loaded with response : " + (info ? info->text() : std::string()));
    engine::log::info(P + "===> Native " + unitId + " ad loaded.");
    raise(AdUnitEvent::OnLoaded, {ID, {}, _placement});
    _nativeRetryAttemps[ID] = 0.0f;
    using Action = std::function<void()>;
    // _isShowSuccess holds the ID of the overlay opened last and goes back to -1 when one closes.
    ad->OnAdFullScreenContentOpened = guarded(Action([this, ID] { _isShowSuccess = ID; }));
    ad->OnAdFullScreenContentClosed = guarded(Action([this, ID, unitId] {
        engine::log::info(P + "===> Native " + unitId + " ad Close.");
        raise(AdUnitEvent::OnClosed, {ID, {}, _placement});
        // An overlay is used once: Load destroys the closed ad and requests its successor.
        Load(ID);
        _isShowSuccess = -1;
    }));
    ad->OnAdImpressionRecorded = guarded(Action([this, ID, unitId] {
        engine::log::info(P + "===> Native " + unitId + " ad Impression.");
        raise(AdUnitEvent::OnImpression, {ID, {}, _placement});
        InvokeCallback(ID, AdUnitState::Impression);
    }));
    // From here on IsLoaded is true and Show has something to render.
    _nativeOverlayAds[ID] = std::move(ad);
}

bool AdUnitModuleNativeOverlay_Admob::IsLoaded(std::int32_t ID) {
    auto it = _nativeOverlayAds.find(ID);
    return it != _nativeOverlayAds.end() && it->second != nullptr;
}

bool AdUnitModuleNativeOverlay_Admob::Show(std::int32_t ID, ShowCallback callback, std::string) {
    if (!AdUnitModule::Show(ID, std::move(callback), {})) {
        return false;
    }
    raiseUnit(AdUnitEvent::OnPreOpen, unitIdOf(ID));
    // The template has to be rendered before the ad is shown. Without a stored ad, RenderAd
    // returns quietly and the block below is skipped.
    RenderAd(ID);
    if (auto& ad = _nativeOverlayAds[ID]) {
        ad->Show();
        ad->SetTemplatePosition(services::AdMobAnchor::Bottom);
    }
    return true;
}

void AdUnitModuleNativeOverlay_Admob::RenderAd(std::int32_t ID) {
    auto it = _nativeOverlayAds.find(ID);
    if (it == _nativeOverlayAds.end() || !it->second) {
        return;
    }
    engine::log::info("Rendering Native Overlay ad.");
    services::AdMobNativeTemplateStyle style;
    style.templateId = "medium";
    style.mainBackgroundColor = engine::Color::white();
    style.callToActionFontSize = 9.0f;
    style.callToActionBold = true;
    style.callToActionBackgroundColor = engine::Color::green();
    style.callToActionTextColor = engine::Color::white();
    const auto& device = *KitEnvironment::current().device;
    // Full screen width by a quarter of its height, in integer division: a 1080 by 2400 screen
    // gives 1080 by 600.
    it->second->RenderTemplate(style, device.screenWidth(), device.screenHeight() / 4, services::AdMobAnchor::Bottom);
}

void AdUnitModuleNativeOverlay_Admob::Hide(std::int32_t ID) {
    if (!CheckID(ID)) {
        return;
    }
    // The ad stays in the map, so it still counts as loaded and can be shown again without a new
    // request.
    if (auto it = _nativeOverlayAds.find(ID); it != _nativeOverlayAds.end() && it->second) {
        it->second->Hide();
    }
}

} // namespace sdk
