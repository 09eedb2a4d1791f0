/*
 * Places objects relative to weighted sources, for a look-at and a parent constraint. Each apply()
 * gathers the sources that are alive and have a positive weight, divides by their total weight,
 * and moves the object from its current pose toward the result by the constraint's own weight.
 */
#include "engine/animation/constraints.h"

#include "engine/camera/orbit_rig.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void LookAtConstraint::removeSource(int index) {
    if (index < 0 || index >= sourceCount()) {
        throw std::out_of_range("Look-at constraint has no source " + std::to_string(index));
    }
    sources_.erase(sources_.begin() + index);
}

void LookAtConstraint::apply() {
    if (!constraintActive || weight <= 0.0f) {
        return;
    }
    // Weights need not add up to 1: sources at x 0 and x 4 with weights 1 and 3 give 12 / 4, so x
    // 3.
    Vector3 sum{0.0f};
    float total = 0.0f;
    for (const ConstraintSource& s : sources_) {
        if (GameObject* o = s.source.get(); o && s.weight > 0.0f) {
            sum += o->transform().position() * s.weight;
            total += s.weight;
        }
    }
    if (total <= 0.0f) {
        return;
    }
    Transform& self = transform();
    const Quaternion facing = lookRotation(sum / total - self.position());
    // Weights above 1 count as 1, so the turn does not overshoot.
    self.setRotation(glm::slerp(self.rotation(), facing, std::min(weight, 1.0f)));
}

std::size_t ParentConstraint::checked(int index) const {
    if (index < 0 || index >= sourceCount()) {
        throw std::out_of_range("Parent constraint has no source " + std::to_string(index));
    }
    return static_cast<std::size_t>(index);
}

void ParentConstraint::removeSource(int index) {
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(checked(index)));
}

void ParentConstraint::setOffsetsFromCurrentPose(int index) {
    ParentConstraintSource& s = sources_.at(checked(index));
    const GameObject* o = s.source.get();
    if (!o) {
        return;
    }
    // Undoes the pose formula of apply(): an unrotated source at x 10 and the object at x 12 give
    // an offset of 2. A dead source leaves the offsets as they were.
    const Quaternion inverse = glm::inverse(o->transform().rotation());
    s.translationOffset = inverse * (transform().position() - o->transform().position());
    s.rotationOffset = inverse * transform().rotation();
}

void ParentConstraint::apply() {
    if (!constraintActive || weight <= 0.0f) {
        return;
    }
    Vector3 position{0.0f};
    Quaternion rotation = identityRotation();
    float total = 0.0f;
    for (const ParentConstraintSource& s : sources_) {
        const GameObject* o = s.source.get();
        if (!o || s.weight <= 0.0f) {
            continue;
        }
        const Transform& t = o->transform();
        const Quaternion turned = t.rotation() * s.rotationOffset;
        position += (t.position() + t.rotation() * s.translationOffset) * s.weight;
        // Added before the blend, so the first live source sets the rotation outright and a second
        // of equal weight pulls it halfway.
        total += s.weight;
        // A running blend: each source pulls the mean by its share of the weight so far.
        rotation = total == s.weight ? turned : glm::slerp(rotation, turned, s.weight / total);
    }
    if (total <= 0.0f) {
        return;
    }
    Transform& self = transform();
    const float w = std::min(weight, 1.0f);
    self.setPositionAndRotation(glm::mix(self.position(), position / total, w),
                                glm::slerp(self.rotation(), rotation, w));
}

} // namespace engine
