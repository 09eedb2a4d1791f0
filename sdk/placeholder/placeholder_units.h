#pragma once

#include "engine/events/event.h"
#include "sdk/modules/ad_unit_module.h"
#include "sdk/placeholder/placeholder_view.h"
#include "services/placeholder/placeholder_ad_client.h"

#include <map>
#include <memory>
#include <optional>

namespace sdk {

// What the placeholder network's units share: one built-in template instance per module, fake loads of 1 s of
// game time that fail one draw in two, and fake shows that fail one draw in ten.
class PlaceholderUnitModule : public AdUnitModule {
public:
    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;

    // The module's template instance; nothing before the first Init.
    PlaceholderView* view() { return view_ ? &*view_ : nullptr; }

protected:
    virtual std::string_view templateName() const = 0;
    virtual void setUpTemplate() {}
    virtual void createEntries(std::int32_t ID) { isLoadeds[ID] = false; }
    virtual bool logsUnitId() const { return false; }
    virtual bool showBlockedByNoAds() const { return false; }
    virtual void onLoadFailed(std::int32_t) {}
    virtual void onLoaded(std::int32_t) {}
    virtual void afterLoaded(std::int32_t) {}
    virtual void onShown(std::int32_t) {}
    virtual void onShowFailed(std::int32_t) {}

    // Starts the fake load of a unit; a pending one of the same unit is replaced, never doubled.
    void startFakeLoad(std::int32_t ID);
    void setTemplateActive(bool active);
    std::string unitIdOf(std::int32_t ID) const;
    std::string unitLogName(std::int32_t ID) const;

    // Wires a template button to a handler for the module's life.
    void onClick(std::size_t button, std::function<void()> handler);
    void press(std::size_t button);

    std::optional<PlaceholderView> view_;
    std::vector<engine::Connection> clicks_;
    std::map<std::int32_t, bool> isLoadeds;
    std::int32_t shownID_ = 0;
    std::shared_ptr<services::PlaceholderAdClient> client_;

private:
    void fakeLoadDone(std::int32_t ID);
    void callBack(std::int32_t ID, AdUnitState state, const ShowCallback& callback);
    std::map<std::int32_t, KitTimers::Id> fakeLoads_;
};

// App-open, interstitial and rewarded placeholders: full-screen templates closed by their close button.
class PlaceholderFullScreen : public PlaceholderUnitModule {
public:
    void Load(std::int32_t ID) override;
    void fakeCloseAd();

protected:
    void setUpTemplate() override;
    void onShown(std::int32_t ID) override;
    // Presses the template's buttons as the scripted player would.
    void schedulePlay();
    virtual void pressForWatch();
};

class AdUnitModuleAoa_Base : public PlaceholderFullScreen {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleAoa_Base";
    std::string_view className() const override { return kClassName; }
    void Load(std::int32_t ID) override;
    void Hide(std::int32_t ID) override;

protected:
    std::string_view templateName() const override { return "AD/Aoa"; }
    void onLoadFailed(std::int32_t ID) override;
    void onLoaded(std::int32_t ID) override;
    void onShown(std::int32_t ID) override;
    void onShowFailed(std::int32_t ID) override;
};

class AdUnitModuleInter_Base : public PlaceholderFullScreen {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleInter_Base";
    std::string_view className() const override { return kClassName; }
    void Hide(std::int32_t ID) override;

protected:
    std::string_view templateName() const override { return "AD/Interstitial"; }
    bool logsUnitId() const override { return true; }
};

class AdUnitmoduleReward_Base : public PlaceholderFullScreen {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitmoduleReward_Base";
    std::string_view className() const override { return kClassName; }
    void Hide(std::int32_t ID) override;
    void fakeRewarded();

protected:
    std::string_view templateName() const override { return "AD/Rewarded"; }
    bool logsUnitId() const override { return true; }
    void setUpTemplate() override;
    void pressForWatch() override;
};

class AdUnitModuleBanner_Base : public PlaceholderUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleBanner_Base";
    static constexpr float bannerHeigh = 0.12f;
    std::string_view className() const override { return kClassName; }
    void Load(std::int32_t ID) override;
    void Hide(std::int32_t ID) override;

protected:
    std::string_view templateName() const override { return "AD/Banner"; }
    void setUpTemplate() override;
    void createEntries(std::int32_t ID) override;
    bool showBlockedByNoAds() const override;
    void afterLoaded(std::int32_t ID) override;

private:
    std::map<std::string, bool> _isBannerCurrentlyShows;
};

// Collapsible banner and medium rectangle: a panel whose size toggle flips it between full size and collapsed.
class PlaceholderResizable : public PlaceholderUnitModule {
public:
    static constexpr float bannerHeigh = 0.3f;
    static constexpr float bannerMin = 0.12f;
    void Load(std::int32_t ID) override;
    void Hide(std::int32_t ID) override;
    void fakeCollapse();
    bool isFullSize(std::int32_t ID) const;

protected:
    std::string_view templateName() const override { return "AD/Mrecs"; }
    void setUpTemplate() override;
    void afterLoaded(std::int32_t ID) override;
    void onShown(std::int32_t ID) override;
    virtual BannerPosition togglePosition() const = 0;

    std::map<std::string, bool> _isBannerCurrentlyShows;
    std::map<std::string, bool> isFullSizes;
};

class AdUnitModuleCollapse_Base : public PlaceholderResizable {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleCollapse_Base";
    std::string_view className() const override { return kClassName; }

protected:
    void createEntries(std::int32_t ID) override;
    BannerPosition togglePosition() const override;
};

class AdUnitModuleMrecs_Base : public PlaceholderResizable {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleMrecs_Base";
    std::string_view className() const override { return kClassName; }

protected:
    void createEntries(std::int32_t ID) override;
    BannerPosition togglePosition() const override;
};

// The native formats have no placeholder: every operation but the base show fails as not implemented.
class PlaceholderNative : public AdUnitModule {
public:
    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    void Hide(std::int32_t ID) override;
};

class AdUnitModuleNative_Base : public PlaceholderNative {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleNative_Base";
    std::string_view className() const override { return kClassName; }
};

class AdUnitModuleNativeOverlay_Base : public PlaceholderNative {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleNativeOverlay_Base";
    std::string_view className() const override { return kClassName; }
};

} // namespace sdk
