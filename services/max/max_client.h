#pragma once

#include "engine/core/color.h"
#include "engine/events/event.h"
#include "services/max/max_overlay.h"
#include "services/max/max_types.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace services {

// The AppLovin MAX mediation client as the kit uses it. The initialised event may arrive on any thread; the ad
// callbacks arrive on the main thread of the engine the client is attached to.
class MaxClient {
public:
    virtual ~MaxClient() = default;
    // The engine whose main thread receives the callbacks (and, for a simulated client, whose window shows the ads).
    virtual void attach(engine::Engine&) {}

    virtual void setVerboseLogging(bool on) = 0;
    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void showMediationDebugger() = 0;

    // App-open, interstitial and rewarded ads.
    virtual void loadAd(MaxFullScreenFormat format, const std::string& unitId) = 0;
    virtual bool isAdReady(MaxFullScreenFormat format, const std::string& unitId) const = 0;
    virtual void showAd(MaxFullScreenFormat format, const std::string& unitId, const std::string& placement) = 0;

    // Banner and medium-rectangle views.
    virtual void createBanner(const std::string& unitId, MaxAdPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& unitId, engine::Color color) = 0;
    virtual void setBannerWidth(const std::string& unitId, float widthDp) = 0;
    virtual void createMRec(const std::string& unitId, MaxAdPosition position) = 0;
    virtual void createMRec(const std::string& unitId, float xDp, float yDp) = 0;
    virtual void loadView(MaxViewFormat format, const std::string& unitId) = 0;
    virtual void showView(MaxViewFormat format, const std::string& unitId) = 0;
    virtual void hideView(MaxViewFormat format, const std::string& unitId) = 0;
    virtual void startAutoRefresh(MaxViewFormat format, const std::string& unitId) = 0;
    virtual void stopAutoRefresh(MaxViewFormat format, const std::string& unitId) = 0;
    // Pixels per density-independent point.
    virtual float screenDensity() const = 0;

    MaxFullScreenCallbacks& callbacks(MaxFullScreenFormat format) { return fullScreen_[static_cast<int>(format)]; }
    MaxViewCallbacks& viewCallbacks(MaxViewFormat format) { return views_[static_cast<int>(format)]; }

    engine::Event<> onInitialized;

private:
    std::array<MaxFullScreenCallbacks, 3> fullScreen_;
    std::array<MaxViewCallbacks, 2> views_;
};

// What the simulated player does with a full-screen ad on screen.
enum class MaxPlay {
    WaitForPlayer, // nothing until someone presses the overlay's buttons
    Watch,         // earns the reward (rewarded ads), then closes
    CloseEarly,    // closes at once
};

// A simulated MAX client. It accepts any key and logs only whether one is set. Loads answer after a latency of
// real time, filling unless told otherwise; shown ads and views appear as overlays of the attached engine's UI
// that a person closes, clicks and expands, or that a scripted player plays. Callbacks are delivered on the main
// thread from the engine's update phase, or at once by the drive functions below. Main thread only.
class SimMaxClient : public MaxClient {
public:
    explicit SimMaxClient(bool completeAtOnce = true);
    ~SimMaxClient() override;

    void attach(engine::Engine& engine) override;

    void setVerboseLogging(bool on) override { verbose_ = on; }
    void setHasUserConsent(bool consent) override { consent_ = consent; }
    void setDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void setSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void showMediationDebugger() override;

    void loadAd(MaxFullScreenFormat format, const std::string& unitId) override;
    bool isAdReady(MaxFullScreenFormat format, const std::string& unitId) const override;
    void showAd(MaxFullScreenFormat format, const std::string& unitId, const std::string& placement) override;

    void createBanner(const std::string& unitId, MaxAdPosition position) override;
    void setBannerBackgroundColor(const std::string& unitId, engine::Color color) override;
    void setBannerWidth(const std::string& unitId, float widthDp) override;
    void createMRec(const std::string& unitId, MaxAdPosition position) override;
    void createMRec(const std::string& unitId, float xDp, float yDp) override;
    void loadView(MaxViewFormat format, const std::string& unitId) override;
    void showView(MaxViewFormat format, const std::string& unitId) override;
    void hideView(MaxViewFormat format, const std::string& unitId) override;
    void startAutoRefresh(MaxViewFormat format, const std::string& unitId) override;
    void stopAutoRefresh(MaxViewFormat format, const std::string& unitId) override;
    float screenDensity() const override { return density_; }

    // --- script
    void completeInitialization();
    bool keySet() const { return keySet_; }
    bool consentReported() const { return consent_; }
    bool doNotSellReported() const { return doNotSell_; }
    bool verbose() const { return verbose_; }
    // The outcomes of the next loads of a unit, in order; once they run out every load fills.
    void scriptLoads(const std::string& unitId, std::initializer_list<bool> fills);
    // The outcomes of the next shows (of any unit), in order; once they run out every show displays.
    void scriptDisplays(std::initializer_list<bool> displays);
    void setFailure(MaxErrorInfo error) { failure_ = std::move(error); }
    void setLoadLatency(double seconds) { loadLatency_ = seconds; }
    void setAutoRefreshSeconds(double seconds) { refreshSeconds_ = seconds; }
    void setPlay(MaxPlay play, double delaySeconds = 1.0) {
        play_ = play;
        playDelay_ = delaySeconds;
    }
    void setRevenue(double revenue) { revenue_ = revenue; }
    void setScreenDensity(float density) { density_ = density; }
    // Runs what fell due after that much real time; the attached engine calls it every frame.
    void pump(double realSeconds);

    // --- what a player does to the ad on screen; the callbacks are delivered at once
    void click(MaxFullScreenFormat format);
    void earnReward();
    void close();
    void clickView(MaxViewFormat format, const std::string& unitId);
    void toggleExpanded(MaxViewFormat format, const std::string& unitId);

    // --- what the simulated service saw
    struct View {
        MaxViewFormat format = MaxViewFormat::Banner;
        std::string unitId;
        std::optional<MaxAdPosition> position;
        std::optional<std::pair<float, float>> pointDp;
        std::optional<engine::Color> background;
        std::optional<float> widthDp;
        bool visible = false;
        bool loaded = false;
        bool paid = false; // the current load's impression was paid
        bool autoRefresh = true;
        bool expanded = false;
        int created = 0;
        std::uint64_t refreshSerial = 0;
    };
    const View* view(MaxViewFormat format, const std::string& unitId) const;
    int loadsAsked(const std::string& unitId) const;
    struct Shown {
        MaxFullScreenFormat format;
        std::string unitId;
        std::string placement;
    };
    const std::vector<Shown>& shows() const { return shows_; }
    // The full-screen ad on screen, if any.
    std::optional<Shown> onScreen() const { return onScreen_; }
    bool debuggerOpen() const { return debugger_.active(); }
    void closeDebugger() { debugger_.close(); }
    // The overlay of the ad on screen, of a view, or of the debugger (for tests and the window).
    MaxOverlay& fullScreenOverlay() { return fullScreenOverlay_; }
    MaxOverlay* viewOverlay(MaxViewFormat format, const std::string& unitId);
    MaxOverlay& debuggerOverlay() { return debugger_; }

private:
    struct Pending {
        double due;
        std::function<void()> action;
    };
    using ViewKey = std::pair<MaxViewFormat, std::string>;

    void later(double seconds, std::function<void()> action);
    MaxAdInfo infoOf(std::string_view format, const std::string& unitId) const;
    bool nextLoadFills(const std::string& unitId);
    void finishLoad(MaxFullScreenFormat format, const std::string& unitId);
    void display(MaxFullScreenFormat format, const std::string& unitId);
    void schedulePlay();
    void finishViewLoad(MaxViewFormat format, const std::string& unitId, std::uint64_t generation);
    void resizeOverlay(const View& view);
    OverlayPlacement placementOf(const View& view) const;
    void payViewImpression(View& view);
    void scheduleRefresh(MaxViewFormat format, const std::string& unitId);
    void createView(MaxViewFormat format, const std::string& unitId, std::optional<MaxAdPosition> position,
                    std::optional<std::pair<float, float>> pointDp);
    View* findView(MaxViewFormat format, const std::string& unitId);

    bool completeAtOnce_;
    bool verbose_ = false;
    bool consent_ = false;
    bool doNotSell_ = false;
    bool keySet_ = false;
    bool initializing_ = false;
    bool initialized_ = false;

    engine::Engine* engine_ = nullptr;
    engine::Connection pumpHook_;
    double now_ = 0.0;
    std::vector<Pending> pending_;

    double loadLatency_ = 0.5;
    double refreshSeconds_ = 30.0;
    double revenue_ = 0.0021;
    float density_ = 3.0f;
    MaxPlay play_ = MaxPlay::WaitForPlayer;
    double playDelay_ = 1.0;
    MaxErrorInfo failure_;
    std::map<std::string, std::deque<bool>> loadScripts_;
    std::deque<bool> displayScript_;
    std::map<std::string, int> loadsAsked_;
    std::map<std::pair<MaxFullScreenFormat, std::string>, bool> ready_;
    std::vector<Shown> shows_;
    std::optional<Shown> onScreen_;
    std::map<ViewKey, View> views_;
    std::map<ViewKey, std::uint64_t> viewGenerations_;
    std::map<ViewKey, MaxOverlay> viewOverlays_;
    MaxOverlay fullScreenOverlay_;
    MaxOverlay debugger_;
    std::uint64_t showSerial_ = 0;
};

} // namespace services
