#pragma once

#include "sdk/native/ad_native_object.h"

namespace engine {
class MeshRenderer;
} // namespace engine

namespace sdk {

// The 3D form: mesh renderers and texts kept at the holder's origin when shown.
class AdNativeObject_GO : public AdNativeViewBase {
public:
    engine::Weak<engine::MeshRenderer> adIcon;
    engine::Weak<engine::MeshRenderer> adChoice;

    std::vector<engine::GameObject*> setAdBG(const std::vector<services::AdMobTexture>& textures) override;
    engine::GameObject* SetIconTexture(const std::optional<services::AdMobTexture>& texture) override;
    engine::GameObject* SetAdChoicesLogoTexture(const std::optional<services::AdMobTexture>& texture) override;
    void Show(std::int32_t ID, float MinX, float MinY, float MaxX, float MaxY) override;
    void Impression() override;
};

} // namespace sdk
