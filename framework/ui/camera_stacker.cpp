/*
 * Keeps one base camera stacker and a sorted list of overlays in static members that every
 * CameraStacker instance shares. Enabling a base registers it and rescans the scenes; enabling an
 * overlay adds it to the base already registered. An overlay enabled before any base is not lost,
 * because the base's own scan collects it if it has a camera. The list holds weak references, so
 * readers get only the stackers still alive.
 */
#include "framework/ui/camera_stacker.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <algorithm>
#include <stdexcept>

namespace framework {

std::vector<CameraStacker*> CameraStacker::Overlays() {
    std::vector<CameraStacker*> result;
    for (const auto& weak : overlays_) {
        if (CameraStacker* s = weak.get()) {
            result.push_back(s);
        }
    }
    return result;
}

void CameraStacker::onEnable() {
    if (isBaseCameraStack) {
        // A second base replaces the first after the warning, so the last one enabled wins.
        if (base_ && base_.get() != this) {
            engine::log::warning("Have 2 camera base on scene");
        }
        base_ = this;
        UpdateCameraStack();
    } else if (CameraStacker* base = base_.get()) {
        base->AddToCameraStack(*this);
    }
}

void CameraStacker::onDisable() {
    // A base that was already replaced must not wipe the overlays of its successor.
    if (isBaseCameraStack && base_.get() == this) {
        base_ = nullptr;
        overlays_.clear();
    }
}

void CameraStacker::RequireBase() const {
    if (!isBaseCameraStack) {
        throw std::logic_error("Camera stack should be updated by the base camera!");
    }
}

void CameraStacker::UpdateCameraStack() {
    RequireBase();
    std::vector<CameraStacker*> found;
    for (CameraStacker* s : engine().scenes().findObjectsOfType<CameraStacker>()) {
        if (s != this && s->curCamera) {
            found.push_back(s);
        }
    }
    // Stable, so stackers with equal order keep the sequence in which the scan found them.
    std::stable_sort(found.begin(), found.end(), [](const CameraStacker* a, const CameraStacker* b) {
        return a->orderInCameraStack < b->orderInCameraStack;
    });
    if (found != Overlays()) {
        overlays_.assign(found.begin(), found.end());
    }
    ApplyCameraStack();
}

void CameraStacker::AddToCameraStack(CameraStacker& overlay) {
    RequireBase();
    // The base's scan may already have collected this overlay, so a repeated add must leave the
    // list unchanged.
    if (std::find(overlays_.begin(), overlays_.end(), engine::Weak<CameraStacker>(&overlay)) == overlays_.end()) {
        overlays_.emplace_back(&overlay);
    }
    ApplyCameraStack();
}

// The renderer combines the cameras itself; handing over the list only needs the base.
void CameraStacker::ApplyCameraStack() const {
    RequireBase();
}

} // namespace framework
