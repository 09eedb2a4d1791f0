/*
 * Declares an in-process imitation of the AdMob interfaces in which the caller can play both the
 * ad network and the player. SimAdMobClient holds the shared state: a clock, a queue of due
 * answers, fill scripts per unit id, the request history and shared handles to the ads. A load is
 * recorded, decided by the script and answered from the queue; player actions such as Click() or
 * Close() are then called on the ad itself. Full-screen ads, banners, loaders and native overlays
 * refer back to the client, so it must outlive their use. SimNativeAd works from its own content
 * and has no such link.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "services/admob/admob_client.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace services {

class SimAdMobClient;

// What a simulated native ad carries; an absent part is left out of the ad.
struct SimNativeContent {
    // Images have no optional wrapper: an ad without them has an empty vector, and
    // GetImageTextures() then returns an empty list where the other getters return nullopt.
    std::vector<AdMobTexture> images{{1200, 627, {0.2f, 0.5f, 0.9f, 1.0f}, "image"}};
    std::optional<AdMobTexture> icon = AdMobTexture{128, 128, {0.9f, 0.6f, 0.1f, 1.0f}, "icon"};
    std::optional<AdMobTexture> adChoices = AdMobTexture{32, 32, {0.5f, 0.5f, 0.5f, 1.0f}, "adchoices"};
    std::optional<std::string> headline = "SIM AdMob native";
    std::optional<std::string> callToAction = "Install";
    std::optional<std::string> advertiser = "Sim advertiser";
    std::optional<std::string> body = "A simulated native ad.";
    std::optional<std::string> price = "Free";
    std::optional<std::string> store = "Play Store";
    // Parts whose registration the client refuses ("image", "icon", "headline", "adchoices", "cta",
    // "advertiser", "body", "price", "store").
    std::vector<std::string> refusedRegistrations;
};

// A full-screen ad whose life is tracked by separate flags. CanShowAd() looks at shown_ and
// destroyed_ but not at onScreen_, so leaving the screen does not by itself make the ad showable
// again; another showing needs a newly loaded ad.
class SimFullScreenAd : public AdMobFullScreenAd {
public:
    SimFullScreenAd(SimAdMobClient& client, AdMobFullScreenFormat format, std::string unitId, int serial);

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void()> onEarnedReward = {}) override;
    void Destroy() override;
    // The id comes from the serial, so serial 7 gives "sim-7". Native overlays use the prefix
    // "sim-overlay-", which keeps the two apart even for equal serials.
    AdMobResponseInfo GetResponseInfo() const override { return {"sim-" + std::to_string(serial_), "AdMob"}; }

    // What the player does while it is on screen (the window's overlay buttons call these too).
    void Click();
    void EarnReward();
    void Close();
    void FailToShow(AdMobError error);

    AdMobFullScreenFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    bool shown() const { return shown_; }
    bool onScreen() const { return onScreen_; }
    bool destroyed() const { return destroyed_; }
    // Check the result for null: the handle is weak and does not keep the overlay object alive,
    // and a client with no engine has no scene to build one in.
    engine::GameObject* overlay() const { return overlay_.get(); }

private:
    void opened();
    void removeOverlay();

    // Not owned. Holding a shared_ptr to the ad does not keep the client alive, so the client has
    // to exist for as long as the ad is used.
    SimAdMobClient& client_;
    AdMobFullScreenFormat format_;
    std::string unitId_;
    int serial_;
    bool shown_ = false;
    bool onScreen_ = false;
    bool destroyed_ = false;
    bool rewarded_ = false;
    // May be empty, because Show() defaults its argument to an empty function. Calling an empty
    // std::function throws, so test it before the call.
    std::function<void()> onEarnedReward_;
    engine::Weak<engine::GameObject> overlay_;
};

// A banner that can be loaded repeatedly, with loads_ as its counter. Visibility and content are
// separate: visible_ starts true and hasAd_ false, so a new view is willing to show but has
// nothing to show until a load is filled.
class SimBannerView : public AdMobBannerView {
public:
    SimBannerView(SimAdMobClient& client, std::string unitId, AdMobAdSize size, AdMobPosition position);

    void LoadAd(const AdMobRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsDestroyed() const override { return destroyed_; }
    // Stores the position without calling refreshOverlay(), so this call alone does not move an
    // overlay that is already built.
    void SetPosition(const AdMobPosition& position) override { position_ = position; }

    // The collapsible banner opening its larger state, and collapsing again.
    void Expand();
    void Collapse();
    void Click();
    void Impression();
    void Pay(AdMobAdValue value);

    const std::string& unitId() const { return unitId_; }
    const AdMobAdSize& size() const { return size_; }
    const AdMobPosition& position() const { return position_; }
    bool visible() const { return visible_; }
    bool hasAd() const { return hasAd_; }
    int loads() const { return loads_; }
    engine::GameObject* overlay() const { return overlay_.get(); }

private:
    // Gives the client access to loaded() and refreshOverlay(), which stay out of the interface
    // the game sees.
    friend class SimAdMobClient;
    void loaded(bool filled);
    void refreshOverlay();

    SimAdMobClient& client_;
    std::string unitId_;
    AdMobAdSize size_;
    AdMobPosition position_;
    bool visible_ = true; // a new view shows itself, as AdMob's do
    bool destroyed_ = false;
    bool hasAd_ = false;
    int loads_ = 0;
    AdMobRequest lastRequest_;
    engine::Weak<engine::GameObject> overlay_;
};

// A native ad that owns its content. The constructor takes the content by value, so changing the
// client's nativeContent afterwards leaves an existing ad as it was.
class SimNativeAd : public AdMobNativeAd {
public:
    SimNativeAd(SimNativeContent content, int serial) : content_(std::move(content)), serial_(serial) {}

    std::vector<AdMobTexture> GetImageTextures() const override { return content_.images; }
    std::optional<AdMobTexture> GetIconTexture() const override { return content_.icon; }
    std::optional<AdMobTexture> GetAdChoicesLogoTexture() const override { return content_.adChoices; }
    std::optional<std::string> GetHeadlineText() const override { return content_.headline; }
    std::optional<std::string> GetCallToActionText() const override { return content_.callToAction; }
    std::optional<std::string> GetAdvertiserText() const override { return content_.advertiser; }
    std::optional<std::string> GetBodyText() const override { return content_.body; }
    std::optional<std::string> GetPrice() const override { return content_.price; }
    std::optional<std::string> GetStore() const override { return content_.store; }

    bool RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) override;
    // The part names passed here must match the spellings used in refusedRegistrations, or a
    // refusal will not apply. The call to action is "cta" in both places, not "callToAction".
    bool RegisterIconImageGameObject(engine::GameObject& object) override { return reg("icon", object); }
    bool RegisterHeadlineTextGameObject(engine::GameObject& object) override { return reg("headline", object); }
    bool RegisterAdChoicesLogoGameObject(engine::GameObject& object) override { return reg("adchoices", object); }
    bool RegisterCallToActionGameObject(engine::GameObject& object) override { return reg("cta", object); }
    bool RegisterAdvertiserTextGameObject(engine::GameObject& object) override { return reg("advertiser", object); }
    bool RegisterBodyTextGameObject(engine::GameObject& object) override { return reg("body", object); }
    bool RegisterPriceGameObject(engine::GameObject& object) override { return reg("price", object); }
    bool RegisterStoreGameObject(engine::GameObject& object) override { return reg("store", object); }

    // Part name to the objects registered for it.
    const std::map<std::string, std::vector<engine::GameObject*>>& registered() const { return registered_; }
    int serial() const { return serial_; }
    void Pay(AdMobAdValue value);

private:
    // Shared by the eight single-object registrations, which hand its result straight back to the
    // caller; images take a list and have their own method.
    bool reg(const std::string& part, engine::GameObject& object);

    SimNativeContent content_;
    int serial_;
    // Raw pointers, unlike the weak overlay handles: an entry does not notice when its object is
    // destroyed, so read through them only while the registered objects are alive.
    std::map<std::string, std::vector<engine::GameObject*>> registered_;
};

// Ties one unit id to the client and keeps no ad or request itself. The latest native ad is found
// through the client's lastNativeAd().
class SimAdLoader : public AdMobAdLoader {
public:
    SimAdLoader(SimAdMobClient& client, std::string unitId) : client_(client), unitId_(std::move(unitId)) {}
    const std::string& UnitId() const override { return unitId_; }
    void LoadAd(const AdMobRequest& request) override;
    void Click();
    void Impression();

private:
    SimAdMobClient& client_;
    std::string unitId_;
};

// A native ad drawn from a template. It starts hidden with a size of 0 by 0, whereas a banner
// starts visible.
class SimNativeOverlayAd : public AdMobNativeOverlayAd {
public:
    SimNativeOverlayAd(SimAdMobClient& client, std::string unitId, int serial)
        : client_(client), unitId_(std::move(unitId)), serial_(serial) {}
    void RenderTemplate(const AdMobNativeTemplateStyle& style, int width, int height, AdMobAnchor position) override;
    void Show() override;
    void Hide() override;
    // Changes the stored anchor and nothing else; style, width and height keep their values, and
    // nothing is redrawn by this call.
    void SetTemplatePosition(AdMobAnchor position) override { position_ = position; }
    void Destroy() override;
    std::optional<AdMobResponseInfo> GetResponseInfo() const override {
        // The interface allows no answer, but this returns a value in any state, even after
        // Destroy(), since no flag is checked.
        return AdMobResponseInfo{"sim-overlay-" + std::to_string(serial_), "AdMob"};
    }

    // The player opens the overlay's full-screen content, then closes it.
    void Open();
    void Close();
    void Impression();

    const std::string& unitId() const { return unitId_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    const AdMobNativeTemplateStyle& style() const { return style_; }
    int width() const { return width_; }
    int height() const { return height_; }
    AdMobAnchor position() const { return position_; }
    engine::GameObject* overlay() const { return overlay_.get(); }

private:
    SimAdMobClient& client_;
    std::string unitId_;
    int serial_;
    AdMobNativeTemplateStyle style_;
    int width_ = 0;
    int height_ = 0;
    AdMobAnchor position_ = AdMobAnchor::Bottom;
    bool visible_ = false;
    bool destroyed_ = false;
    engine::Weak<engine::GameObject> overlay_;
};

// A simulated AdMob client. Answers arrive on the main thread, from advance() (which attach() calls once per
// frame in unscaled time), after the configured latency; what the player does on a shown ad is delivered at
// once. Fills are scripted per unit id; in a window a shown ad is an overlay of UI objects with its buttons.
class SimAdMobClient : public AdMobClient {
public:
    // Tells the entries of requests() apart. All full-screen formats share one value and Request
    // stores no format, so use the unit id to distinguish, say, a rewarded load from another.
    enum class Kind { FullScreen, Banner, Native, NativeOverlay };
    struct Request {
        Kind kind;
        std::string unitId;
        AdMobRequest request;
    };

    // Pass false to hold initialization open and finish it later with completeInitialization(),
    // for instance to exercise code that runs before the service is ready.
    explicit SimAdMobClient(bool completeAtOnce = true) : completeAtOnce_(completeAtOnce) {}
    ~SimAdMobClient() override;

    void initialize(std::function<void(const AdMobInitStatus&)> done) override;
    void openAdInspector(std::function<void(std::optional<std::string>)> done) override;
    void LoadFullScreenAd(AdMobFullScreenFormat format, const std::string& unitId, const AdMobRequest& request,
                          FullScreenDone done) override;
    std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& unitId, AdMobAdSize size,
                                                      AdMobPosition position) override;
    std::shared_ptr<AdMobAdLoader> CreateAdLoader(const std::string& unitId) override;
    void LoadNativeOverlayAd(const std::string& unitId, const AdMobRequest& request,
                             const AdMobNativeOverlayOptions& options, OverlayDone done) override;

    void completeInitialization();
    bool initializeCalled() const { return initializeCalled_; }
    void setInspectorError(std::optional<std::string> error) { inspectorError_ = std::move(error); }

    // Delivers the answers that fell due.
    void advance(double seconds);
    // Advances once per frame from the engine's update phase and builds overlays there.
    void attach(engine::Engine& engine);
    // Null until attach(). Without an engine nothing drives the clock, so the owner has to call
    // advance() itself for queued answers to arrive.
    engine::Engine* engine() const { return engine_; }

    // The next answers for a unit id: true fills, false fails with `noFill`. After the script, `defaultFill`.
    void scriptFills(const std::string& unitId, std::vector<bool> fills);
    // Used for unit ids with no script or a finished one. With a script of {false, true} and this
    // left true, the first load fails, the second fills, and the third and later ones fill by
    // default.
    bool defaultFill = true;
    // Zero does not mean an answer inside the load call: it is still delivered from advance().
    double latency = 0.0; // seconds of real time before an answer
    AdMobError noFill{3, "No fill."};
    // Paid with every impression of a full-screen ad, banner or native ad.
    AdMobAdValue paidValue{1200, "USD", 1};
    SimNativeContent nativeContent;
    bool overlays = true; // build UI overlays when attached

    // Refers to the live vector, so a later load may reallocate it; do not keep iterators or
    // element references across loads.
    const std::vector<Request>& requests() const { return requests_; }
    std::size_t requestCount(const std::string& unitId) const;
    // The lookups return plain pointers to objects held by the client's shared_ptr lists, so the
    // caller must not delete them.
    SimFullScreenAd* lastAd(const std::string& unitId) const;
    SimFullScreenAd* shownAd() const;
    std::vector<SimBannerView*> bannerViews(const std::string& unitId) const;
    SimAdLoader* lastLoader(const std::string& unitId) const;
    // Null before the first native ad. The client holds just one, so the pointer goes stale once
    // that ad is replaced, unless someone else shares ownership.
    SimNativeAd* lastNativeAd() const { return lastNative_.get(); }
    SimNativeOverlayAd* lastOverlay(const std::string& unitId) const;

private:
    // These four use the private queue, script and overlay helpers. SimNativeAd is not listed
    // because it holds no client.
    friend class SimFullScreenAd;
    friend class SimBannerView;
    friend class SimAdLoader;
    friend class SimNativeOverlayAd;

    // Takes the next answer from the unit's script, so ask once per load; an extra call would use
    // up the answer meant for the following load.
    bool nextFill(const std::string& unitId);
    // The action runs after the requesting call has returned, so whatever it captures must still
    // be valid then; capture no references to the caller's locals.
    void later(std::function<void()> action);
    engine::GameObject* makeOverlay(const std::string& label, bool fullScreen);

    bool completeAtOnce_;
    bool initializeCalled_ = false;
    std::function<void(const AdMobInitStatus&)> pending_;
    std::optional<std::string> inspectorError_;
    engine::Engine* engine_ = nullptr;
    engine::Connection hook_;
    // Seconds advanced so far, and the scale on which Due::at is measured. With now_ at 2.0 and a
    // latency of 0.5, an answer falls due at 2.5.
    double now_ = 0.0;
    struct Due {
        double at;
        std::function<void()> action;
    };
    std::deque<Due> due_;
    std::map<std::string, std::deque<bool>> scripts_;
    std::vector<Request> requests_;
    int serial_ = 0;
    std::vector<std::shared_ptr<SimFullScreenAd>> ads_;
    std::vector<std::shared_ptr<SimBannerView>> banners_;
    std::vector<std::shared_ptr<SimAdLoader>> loaders_;
    std::shared_ptr<SimNativeAd> lastNative_;
    std::vector<std::shared_ptr<SimNativeOverlayAd>> overlayAds_;
};

} // namespace services
