#include "sdk/placeholder/placeholder_units.h"

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/modules/init_.h"

#include <fmt/format.h>
#include <stdexcept>

namespace sdk {
namespace {

constexpr double kFakeLoadSeconds = 1.0;
const std::string kShowFailedEnd = "dont worry, your code is OK <==";

struct NotImplemented : std::logic_error {
    using std::logic_error::logic_error;
};

} // namespace

// ---- shared lifecycle ----

AdUnitModule& PlaceholderUnitModule::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    client_ = KitEnvironment::current().placeholder;
    if (format == AD_TYPE::Banner || format == AD_TYPE::Collapse || format == AD_TYPE::MRecs) {
        engine::log::info(fmt::format("{0}==> {1} Init! <==", CONSTANT::Prefix, enumName(format)));
    }
    if (!view_) {
        view_ = loadPlaceholderView(templateName(), gameObject());
        setUpTemplate();
    }
    for (const auto& unitId : unitIds) {
        const std::int32_t ID = idOf(unitId);
        createEntries(ID);
        Load(ID);
    }
    return *this;
}

std::string PlaceholderUnitModule::unitIdOf(std::int32_t ID) const {
    const auto ids = _unitIDs();
    return ID >= 0 && static_cast<std::size_t>(ID) < ids.size() ? ids[static_cast<std::size_t>(ID)] : std::string();
}

std::string PlaceholderUnitModule::unitLogName(std::int32_t ID) const {
    return logsUnitId() ? enumName(_adFomart) + " - " + unitIdOf(ID) : enumName(_adFomart);
}

void PlaceholderUnitModule::setTemplateActive(bool active) {
    if (view_) {
        view_->setActive(active);
    }
}

void PlaceholderUnitModule::onClick(std::size_t button, std::function<void()> handler) {
    if (engine::Button* b = view_->button(button)) {
        clicks_.push_back(b->onClick.subscribe(std::move(handler)));
    }
}

void PlaceholderUnitModule::press(std::size_t button) {
    if (engine::Button* b = view_ ? view_->button(button) : nullptr) {
        b->press();
    }
}

bool PlaceholderUnitModule::IsLoaded(std::int32_t ID) {
    auto it = isLoadeds.find(ID);
    return it != isLoadeds.end() && it->second;
}

void PlaceholderUnitModule::startFakeLoad(std::int32_t ID) {
    if (auto it = fakeLoads_.find(ID); it != fakeLoads_.end()) {
        timers_.cancel(it->second);
    }
    fakeLoads_[ID] = timers_.after(KitTimers::Clock::Scaled, kFakeLoadSeconds, [this, ID] {
        fakeLoads_.erase(ID);
        fakeLoadDone(ID);
    });
}

void PlaceholderUnitModule::fakeLoadDone(std::int32_t ID) {
    const std::string format = enumName(_adFomart);
    if (!client_->loadFills(format)) {
        isLoadeds[ID] = false;
        if (logsUnitId()) {
            engine::log::info(
                fmt::format("{0}==>  {1} - {2}  load failed! <==", CONSTANT::Prefix, format, unitIdOf(ID)));
        } else {
            engine::log::info(fmt::format("{0}==> {1} load failed! <==", CONSTANT::Prefix, format));
        }
        onLoadFailed(ID);
        startFakeLoad(ID);
        return;
    }
    engine::log::info(fmt::format("{0}==> {1} loaded! <==", CONSTANT::Prefix, unitLogName(ID)));
    onLoaded(ID);
    isLoadeds[ID] = true;
    afterLoaded(ID);
}

bool PlaceholderUnitModule::Show(std::int32_t ID, ShowCallback callback, std::string) {
    if (showBlockedByNoAds()) {
        return false;
    }
    _unitCallback = callback;
    const std::string format = enumName(_adFomart);
    if (client_->showDisplays(format)) {
        shownID_ = ID;
        setTemplateActive(true);
        view_->setLabel(fmt::format("Vantrel SDK {0} base \n", format) + " ID: " + unitIdOf(ID) + " \n" +
                        fmt::format(" Ad network: {0}", enumName(data().getAdNetOfID(_adFomart, ID))));
        engine::log::info(fmt::format("{0}==> {1} show! <==", CONSTANT::Prefix, unitLogName(ID)));
        onShown(ID);
        callBack(ID, AdUnitState::Open, callback);
        return true;
    }
    const std::string who = logsUnitId() ? format + " - " + unitIdOf(ID) : format;
    engine::log::error(
        fmt::format("{0}==> {1} show failed! This is fake sitiuation for testing purpose,", CONSTANT::Prefix, who) +
        kShowFailedEnd);
    onShowFailed(ID);
    callBack(ID, AdUnitState::Interupt, callback);
    return true;
}

void PlaceholderUnitModule::callBack(std::int32_t ID, AdUnitState state, const ShowCallback& callback) {
    if (!callback) {
        return;
    }
    const std::string who = logsUnitId() ? enumName(_adFomart) + " - " + unitIdOf(ID) : enumName(_adFomart);
    try {
        callback(ID, state);
    } catch (const std::exception& e) {
        if (state == AdUnitState::Open) {
            engine::log::error(fmt::format("call back on {0} fail: Error: {1} ", who, e.what()));
        } else {
            engine::log::error(fmt::format("call back on {0} fail: Error: ", who));
            engine::log::exception(e);
        }
    }
}

// ---- full-screen placeholders ----

void PlaceholderFullScreen::setUpTemplate() {
    onClick(0, [this] { fakeCloseAd(); });
}

void PlaceholderFullScreen::Load(std::int32_t ID) {
    setTemplateActive(false);
    startFakeLoad(ID);
}

void PlaceholderFullScreen::onShown(std::int32_t) {
    _isUnitShowed = true;
    schedulePlay();
}

void PlaceholderFullScreen::schedulePlay() {
    const auto play = client_->play(enumName(_adFomart));
    if (play == services::PlaceholderPlay::WaitForPlayer) {
        return;
    }
    const double delay = client_->playDelaySeconds();
    // Ads play while game time may stand still: the scripted player acts on unscaled time.
    timers_.after(KitTimers::Clock::Unscaled, delay, [this, play, delay] {
        if (play == services::PlaceholderPlay::Watch) {
            pressForWatch();
            timers_.after(KitTimers::Clock::Unscaled, delay, [this] { press(0); });
        } else {
            press(0);
        }
    });
}

void PlaceholderFullScreen::pressForWatch() {}

void PlaceholderFullScreen::fakeCloseAd() {
    engine::log::info(fmt::format("{0}==> {1} close! <==", CONSTANT::Prefix, enumName(_adFomart)));
    if (_adFomart == AD_TYPE::Aoa) {
        raise(AdUnitEvent::OnClosed, {unitIdOf(shownID_)});
    }
    _isUnitShowed = false;
    InvokeCallback(shownID_, AdUnitState::Closed);
    Load(shownID_);
}

void AdUnitModuleAoa_Base::Load(std::int32_t ID) {
    setTemplateActive(false);
    isLoadeds[ID] = false;
    startFakeLoad(ID);
}

void AdUnitModuleAoa_Base::onLoadFailed(std::int32_t ID) {
    raise(AdUnitEvent::OnLoadFailed, {unitIdOf(ID), std::string("fake load fail, dont worry!")});
}

void AdUnitModuleAoa_Base::onLoaded(std::int32_t ID) {
    raise(AdUnitEvent::OnLoaded, {unitIdOf(ID)});
}

void AdUnitModuleAoa_Base::onShown(std::int32_t ID) {
    raise(AdUnitEvent::OnShowed, {unitIdOf(ID)});
    PlaceholderFullScreen::onShown(ID);
}

void AdUnitModuleAoa_Base::onShowFailed(std::int32_t ID) {
    raise(AdUnitEvent::OnShowFailed, {unitIdOf(ID), std::string("fake show fail!")});
}

void AdUnitModuleAoa_Base::Hide(std::int32_t ID) {
    raise(AdUnitEvent::OnClosed, {unitIdOf(ID)});
}

void AdUnitModuleInter_Base::Hide(std::int32_t) {
    throw NotImplemented("Hide of the placeholder interstitial");
}

void AdUnitmoduleReward_Base::Hide(std::int32_t) {
    throw NotImplemented("Hide of the placeholder rewarded ad");
}

void AdUnitmoduleReward_Base::setUpTemplate() {
    PlaceholderFullScreen::setUpTemplate();
    onClick(1, [this] { fakeRewarded(); });
}

void AdUnitmoduleReward_Base::fakeRewarded() {
    engine::log::info(fmt::format("{0}==> {1} reward! <==", CONSTANT::Prefix, enumName(_adFomart)));
    InvokeCallback(shownID_, AdUnitState::Watched);
    raise(AdUnitEvent::OnRewarded, {});
}

void AdUnitmoduleReward_Base::pressForWatch() {
    press(1);
}

// ---- banner ----

void AdUnitModuleBanner_Base::setUpTemplate() {
    view_->setPanelAnchors(anchorsFor(data().BannerPosition, bannerHeigh, view_->panelAnchors()));
}

void AdUnitModuleBanner_Base::createEntries(std::int32_t ID) {
    isLoadeds[ID] = false;
    _isBannerCurrentlyShows[unitIdOf(ID)] = data().BannerDefaultShow;
}

void AdUnitModuleBanner_Base::Load(std::int32_t ID) {
    setTemplateActive(false);
    startFakeLoad(ID);
}

bool AdUnitModuleBanner_Base::showBlockedByNoAds() const {
    return data().NO_ADS;
}

void AdUnitModuleBanner_Base::afterLoaded(std::int32_t ID) {
    if (_isBannerCurrentlyShows[unitIdOf(ID)]) {
        Show(ID, {}, {});
    }
}

void AdUnitModuleBanner_Base::Hide(std::int32_t) {
    setTemplateActive(false);
}

// ---- collapsible banner and medium rectangle ----

void PlaceholderResizable::setUpTemplate() {
    view_->setPanelAnchors(anchorsFor(data().BannerPosition, bannerHeigh, view_->panelAnchors()));
    onClick(0, [this] { fakeCollapse(); });
}

void PlaceholderResizable::Load(std::int32_t ID) {
    engine::log::error(objectName() + "---" + std::to_string(ID));
    setTemplateActive(false);
    isLoadeds[ID] = false;
    isFullSizes[unitIdOf(ID)] = false;
    startFakeLoad(ID);
}

void PlaceholderResizable::afterLoaded(std::int32_t ID) {
    if (_isBannerCurrentlyShows[unitIdOf(ID)]) {
        Show(ID, {}, {});
    }
}

void PlaceholderResizable::onShown(std::int32_t) {
    press(0);
}

bool PlaceholderResizable::isFullSize(std::int32_t ID) const {
    auto it = isFullSizes.find(unitIdOf(ID));
    return it != isFullSizes.end() && it->second;
}

void PlaceholderResizable::fakeCollapse() {
    const std::string unitId = unitIdOf(shownID_);
    raise(AdUnitEvent::OnClick, {unitId});
    InvokeCallback(shownID_, AdUnitState::Click);
    const bool full = !isFullSizes[unitId];
    isFullSizes[unitId] = full;
    view_->setButtonText(0, full ? "Collapse" : "Full");
    const BannerPosition position = togglePosition();
    if (position != BannerPosition::Custom) {
        view_->setPanelAnchors(anchorsFor(position, full ? bannerHeigh : bannerMin, view_->panelAnchors()));
    }
}

void PlaceholderResizable::Hide(std::int32_t) {
    setTemplateActive(false);
}

void AdUnitModuleCollapse_Base::createEntries(std::int32_t ID) {
    _isBannerCurrentlyShows[unitIdOf(ID)] = false;
}

BannerPosition AdUnitModuleCollapse_Base::togglePosition() const {
    return data().CollapsePosition;
}

void AdUnitModuleMrecs_Base::createEntries(std::int32_t ID) {
    _isBannerCurrentlyShows[unitIdOf(ID)] = data().MrecsDefaultShow;
}

BannerPosition AdUnitModuleMrecs_Base::togglePosition() const {
    return data().BannerPosition;
}

// ---- native ----

AdUnitModule& PlaceholderNative::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    for (const auto& unitId : unitIds) {
        Load(idOf(unitId));
    }
    return *this;
}

void PlaceholderNative::Load(std::int32_t) {
    throw NotImplemented("The placeholder network cannot load native ads");
}
bool PlaceholderNative::IsLoaded(std::int32_t) {
    throw NotImplemented("The placeholder network cannot load native ads");
}
void PlaceholderNative::Hide(std::int32_t) {
    throw NotImplemented("The placeholder network has no native ads to hide");
}

} // namespace sdk
