#pragma once

namespace game {

struct ShowRateSignal {};

// Seconds left before the ad break's interstitial.
struct AdsInterCountDownSignal {
    float time = 0.0f;
};

struct HideInterCountDownSignal {};

// Asks for a triggered interstitial; AdServices decides whether one comes.
struct TriggerInter {};

// Sent when the tutorial completes; nothing listens yet.
struct StartAdsBreak {};

} // namespace game
