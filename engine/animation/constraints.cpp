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
    self.setRotation(glm::slerp(self.rotation(), facing, std::min(weight, 1.0f)));
}

} // namespace engine
