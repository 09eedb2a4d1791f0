#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace engine {

// The weight of a group of rig constraints (the hand constraints of a held item), 0 to 1.
class RigLayer : public CloneableComponent<RigLayer> {
public:
    float weight = 1.0f;
};

// A two-bone reach (upper arm, forearm, paw) toward a target, bent toward a hint. Kept as data: with no skinning
// nothing is solved, but the game sets and reads targets and weights.
class TwoBoneIKConstraint : public CloneableComponent<TwoBoneIKConstraint> {
public:
    float weight = 1.0f;
    Weak<GameObject> root;
    Weak<GameObject> mid;
    Weak<GameObject> tip;
    Weak<GameObject> target;
    Weak<GameObject> hint;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;
};

struct ConstraintSource {
    Weak<GameObject> source;
    float weight = 1.0f;
};

// Turns its object to face the weighted mean position of its sources, by `weight` of the way, after every late
// update. Inactive (constraintActive false), without sources or with all weights 0 it leaves the rotation alone.
class LookAtConstraint : public CloneableComponent<LookAtConstraint> {
public:
    float weight = 1.0f;
    bool constraintActive = false;

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    void addSource(ConstraintSource source) { sources_.push_back(std::move(source)); }
    // Index past the end throws std::out_of_range.
    void setSource(int index, ConstraintSource source) { sources_.at(static_cast<std::size_t>(index)) = source; }
    ConstraintSource getSource(int index) const { return sources_.at(static_cast<std::size_t>(index)); }
    void removeSource(int index);
    // Turns the object now; the component also does it each frame.
    void apply();

protected:
    void lateUpdate() override { apply(); }

private:
    std::vector<ConstraintSource> sources_;
};

// One thing a ParentConstraint follows, with where the constrained object sits in that thing's frame.
struct ParentConstraintSource {
    Weak<GameObject> source;
    float weight = 1.0f;
    Vector3 translationOffset{0.0f};                // in the source's frame
    Quaternion rotationOffset = identityRotation(); // after the source's rotation
};

// Moves and turns its object as if it were a child of its sources, without being one (a held item following a
// paw): each source gives the pose source.position + source.rotation * translationOffset and
// source.rotation * rotationOffset; the weighted mean of those is applied `weight` of the way from the object's
// current pose, after every late update. Inactive (constraintActive false), without live sources or with all
// weights 0 it leaves the object alone.
class ParentConstraint : public CloneableComponent<ParentConstraint> {
public:
    float weight = 1.0f;
    bool constraintActive = false;

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    void addSource(ParentConstraintSource source) { sources_.push_back(std::move(source)); }
    // Index past the end throws std::out_of_range.
    void setSource(int index, ParentConstraintSource source) { sources_.at(checked(index)) = std::move(source); }
    ParentConstraintSource getSource(int index) const { return sources_.at(checked(index)); }
    void removeSource(int index);
    // Sets the source's offsets so that the object keeps the pose it has now while it follows that source.
    void setOffsetsFromCurrentPose(int index);
    // Places the object now; the component also does it each frame.
    void apply();

protected:
    void lateUpdate() override { apply(); }

private:
    std::size_t checked(int index) const;

    std::vector<ParentConstraintSource> sources_;
};

} // namespace engine
