#pragma once

#include "sdk/native/ad_native_object.h"

namespace engine {
class MeshRenderer;
} // namespace engine

namespace sdk {

// The 3D form: mesh renderers and texts kept at the holder's origin when shown.
class AdNativeObject_GO : public AdNativeObject {
public:
    engine::Weak<engine::MeshRenderer> adIcon;
    engine::Weak<engine::MeshRenderer> adChoice;
    engine::Weak<engine::GameObject> adBGFitter;
    engine::Weak<engine::Text> callToAction;
    engine::Weak<engine::Text> advertiser;
    engine::Weak<engine::Text> headLine;
    engine::Weak<engine::Text> body;
    engine::Weak<engine::Text> price;
    engine::Weak<engine::Text> store;
    std::int32_t AdID = 0;

    engine::GameObject* adBGManager() const;

    std::vector<engine::GameObject*> setAdBG(const std::vector<services::AdMobTexture>& textures) override;
    engine::GameObject* SetIconTexture(const std::optional<services::AdMobTexture>& texture) override;
    engine::GameObject* SetHeadlineText(const std::optional<std::string>& text) override;
    engine::GameObject* SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) override;
    engine::GameObject* SetCallToActionText(const std::optional<std::string>& text) override;
    engine::GameObject* SetAdvertiserText(const std::optional<std::string>& text) override;
    engine::GameObject* SetBodyText(const std::optional<std::string>& text) override;
    engine::GameObject* SetPrice(const std::optional<std::string>& text) override;
    engine::GameObject* SetStore(const std::optional<std::string>& text) override;
    void Show(std::int32_t ID, float MinX, float MinY, float MaxX, float MaxY) override;
    void Impression() override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void endOfFrame();
    std::optional<bool> parentWasActive_;
    engine::Weak<engine::GameObject> shownParent_;
    engine::Connection endOfFrameHook_;
};

} // namespace sdk
