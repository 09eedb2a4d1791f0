/*
 * Turns input, ad state and elapsed time into changes on cameras, materials and sprites. The
 * components don't call each other; each keeps its own state and advances it in update, after
 * start or a pointer or enable callback has prepared it. The texture animator is the most
 * involved: start resolves each entry to a material and a property name, and update then scrolls
 * or flips only the entries that resolved. The shader level switch holds no state of its own and
 * works on the shader library passed in.
 */
#include "game/world/world_scene_scripts.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/legacy_input.h"
#include "engine/input/touchscreen.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "sdk/bridge/ad_bridge.h"

#include <algorithm>
#include <array>
#include <boost/describe/enum_to_string.hpp>
#include <cmath>

namespace game {
namespace {

// Turns the position about the pivot and the orientation by the same rotation, so the object keeps
// its distance and its view of the pivot. The axis may have any length except zero, as it is
// normalized here.
void rotateAround(engine::Transform& t, engine::Vector3 pivot, engine::Vector3 axis, float degrees) {
    const engine::Quaternion turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    t.setPositionAndRotation(pivot + turn * (t.position() - pivot), turn * t.rotation());
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // isn't replaced again. The searched text must not be empty, since it would match forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void CameraPanAndRotate::start() {
    if (!focus) {
        focus = &engine().createObject("Focus");
    }
}

void CameraPanAndRotate::update() {
    const auto& input = engine::InputSystem::of(engine());
    const float dt = static_cast<float>(engine().time().deltaTime);
    engine::Transform& t = transform();
    if (engine::isMouseButtonHeld(input, 0)) {
        // If the focus object has been destroyed since start, the camera orbits the world origin.
        const engine::Vector3 pivot = focus ? focus->transform().position() : engine::Vector3{0.0f};
        rotateAround(t, pivot, engine::kUp, engine::inputAxis(input, "Mouse X") * rotateSpeed * dt);
        // The right axis is read after the horizontal turn has been applied, so the vertical turn
        // follows the camera's new heading. The wheel is read only while the button is up.
        rotateAround(t, pivot, -t.right(), engine::inputAxis(input, "Mouse Y") * rotateSpeed * dt);
    } else if (const float scroll = engine::inputAxis(input, "Mouse ScrollWheel"); scroll != 0.0f) {
        t.setPosition(t.position() + t.forward() * (scroll * scrollSpeed * dt));
    }
}

void CameraTouchZone::onPointerDown(const engine::PointerEventData& event) {
    engine::log::info("Pointer down: " + std::to_string(event.pointerId));
    ++touchCount;
    // Negative pointer ids are mapped to zero and up by inverting the bits: -1 becomes 0 and -2
    // becomes 1. Ids from zero up are kept.
    const int id = event.pointerId < 0 ? ~event.pointerId : event.pointerId;
    // The first pointer down fills the first slot; any further one overwrites the second.
    if (touchCount == 1) {
        firstTouchId = id;
    } else {
        secondTouchId = id;
    }
}

void CameraTouchZone::onPointerUp(const engine::PointerEventData&) {
    --touchCount;
}

void CameraTouchZone::update() {
    mode = touchCount > 0 ? Mode::Rotate : Mode::None;
    if (mode != Mode::Rotate) {
        return;
    }
    const auto& touches = engine::Touchscreen::of(engine()).touches;
    if (touches.empty()) {
        return;
    }
    // The stored id is used as an index into the current touches, so it is clamped to the list. An
    // id of 3 with two touches present gives index 1. The empty list was ruled out above, which
    // the clamp needs for a valid range.
    trackedTouch = std::clamp(firstTouchId, 0, static_cast<int>(touches.size()) - 1);
    const engine::Touch& touch = touches[static_cast<std::size_t>(trackedTouch)];
    // In other phases touchPosition keeps the last position recorded.
    if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved) {
        touchPosition = touch.position;
    }
}

void NativeTest::update() {
    if (!waiting_) {
        return;
    }
    auto& bridge = sdk::AdBridge::Instant();
    if (!bridge.IsAdLoaded(sdk::AD_TYPE::Native, 0)) {
        return;
    }
    // Cleared before the call, so each enable leads to at most one request to show the ad. Until
    // an ad is loaded, the check repeats every frame.
    waiting_ = false;
    bridge.ShowAd(gameObject(), id, -1, "unknow", 0.0f, 0.0f, 1.0f, 1.0f);
}

void VantrelStudio::SetShaderLOD(engine::ShaderLibrary& shaders, int lod) {
    for (std::string_view name :
         {StandardShader, TriplanarShader, StandardShaderPipeline, TriplanarShaderPipeline}) {
        // Names the library doesn't know are skipped, so it is fine for only one pipeline's
        // shaders to be present.
        if (engine::Shader* shader = shaders.find(name)) {
            shader->maximumLOD = lod;
        }
    }
}

// Judges by the standard shader alone, taking the pipeline variant only if the first isn't found;
// SetShaderLOD gives all four the same limit. A limit of 100 counts as fallback, 200 doesn't, and
// neither does 0. With neither shader found the answer is false.
bool VantrelStudio::IsFallbackShader(const engine::ShaderLibrary& shaders) {
    const engine::Shader* shader = shaders.find(StandardShader);
    if (!shader) {
        shader = shaders.find(StandardShaderPipeline);
    }
    if (!shader) {
        engine::log::warning("VantrelStudio: Cannot find VantrelStudio/Standard");
        return false;
    }
    return shader->maximumLOD >= 1 && shader->maximumLOD <= 199;
}

std::string VantrelStudioAnimateTexture::PropertyName(AnimatedTexture texture) {
    // A value outside the enum falls back to the main texture's name. The replacements are
    // case-sensitive and need the whole word: Layer1Texture gives "_Layer1Tex", while LightmapTex
    // and TransparencyMaskText only gain the underscore.
    std::string name = std::string("_") + boost::describe::enum_to_string(texture, "MainTexture");
    replaceAll(name, "Texture", "Tex");
    replaceAll(name, "Map", "Tex");
    return name;
}

void VantrelStudioAnimateTexture::start() {
    auto* renderer = gameObject().getComponent<engine::Renderer>();
    const std::vector<engine::MaterialRef> none;
    const auto& materials = renderer ? renderer->materials() : none;
    for (Entry& entry : entries) {
        // Without a renderer the material list is empty, so every entry ends up here, is reported
        // and is switched off. A null material is reported below and passed over by update's own
        // check.
        if (entry.matIndex < 0 || entry.matIndex >= static_cast<int>(materials.size())) {
            engine::log::error("VantrelStudio: Invalid material index " + std::to_string(entry.matIndex));
            entry.enabled = false;
            continue;
        }
        entry.material = materials[static_cast<std::size_t>(entry.matIndex)];
        if (!entry.material) {
            engine::log::error("VantrelStudio: Null material at index " + std::to_string(entry.matIndex));
            continue;
        }
        entry.property = PropertyName(entry.texture);
        entry.triplanar = entry.material->shaderName().find(VantrelStudio::TriplanarShader) != std::string::npos;
        // Scrolling continues from the offset the material already has, so nothing jumps on the
        // first frame.
        entry.offset = entry.material->getTextureOffset(entry.property);
    }
}

void VantrelStudioAnimateTexture::update() {
    const float dt = static_cast<float>(engine().time().deltaTime);
    const float now = static_cast<float>(engine().time().time);
    for (Entry& entry : entries) {
        if (!entry.enabled || !entry.material) {
            continue;
        }
        if (entry.speed != engine::Vector2{0.0f}) {
            engine::Vector2 step = entry.speed * dt;
            if (entry.pingPong) {
                // The sine scales the step and not the offset, so the texture speeds up, slows
                // down and reverses as the sine changes sign.
                step *= std::sin(now * entry.frequency);
            }
            // Triplanar materials tile over 32 units of offset, the others over one.
            const float period = entry.triplanar ? 32.0f : 1.0f;
            // Wrapping keeps the offset small during long runs. With a period of 1, an offset of
            // 0.9 and a step of 0.2 give 0.1; fmod keeps the sign, so scrolling backwards stays
            // between -1 and 0.
            entry.offset = {std::fmod(entry.offset.x + step.x, period), std::fmod(entry.offset.y + step.y, period)};
            entry.material->setTextureOffset(entry.property, entry.offset);
        }
        if (!entry.frames.empty() && entry.FPS > 0) {
            entry.frameTime += dt;
            const float period = 1.0f / static_cast<float>(entry.FPS);
            // Counts whole frame periods, so a slow game frame skips pictures instead of falling
            // behind. At 10 FPS, 0.25 seconds gives 2 periods and leaves 0.05 for later; with four
            // frames, frame 3 then moves to frame 1. Until the first period has passed, the
            // material keeps its own texture.
            const int periods = static_cast<int>(entry.frameTime / period);
            if (periods > 0) {
                entry.frame = (entry.frame + periods) % static_cast<int>(entry.frames.size());
                entry.frameTime -= static_cast<float>(periods) * period;
                entry.material->setTexture(entry.property, entry.frames[static_cast<std::size_t>(entry.frame)]);
            }
        }
    }
}

// Builds the shadow once, copying the sprite and size as they are at this moment; later changes to
// the owner's sprite aren't followed. An owner without a sprite renderer still gets the child,
// with the renderer's own defaults.
void ShadowController::start() {
    engine::GameObject& child = engine().createObject("New Game Object", &gameObject());
    child.transform().setLocalPosition(offset);
    auto& sprite = child.addComponent<engine::SpriteRenderer>();
    if (const auto* own = gameObject().getComponent<engine::SpriteRenderer>()) {
        sprite.spriteKey = own->spriteKey;
        sprite.size = own->size;
    }
    if (shadowMaterial) {
        sprite.setMaterials({shadowMaterial});
    }
    sprite.color = ShadowColor;
    shadow_ = &child;
}

void ShadowController::update() {
    if (auto* child = shadow_.get()) {
        // Written every frame, so a change to offset at run time shows at once. If the child has
        // been destroyed, nothing happens and it isn't made again.
        child->transform().setLocalPosition(offset);
    }
}

} // namespace game
