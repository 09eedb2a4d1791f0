#pragma once

#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "game/player/animation_rigging_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class GrabbableItem;
class PlayerControl;

// An authoring tool, added to the rat while the game runs for a designer: with an item in the paws and the paws,
// elbow hints and holder posed by hand, it captures their local poses into the item's rigging data. Saving the
// data as a file is the editor's job; SavePath and DataFileName tell it where and under what name.
class AnimationRiggingSetup : public engine::CloneableComponent<AnimationRiggingSetup> {
public:
    static constexpr std::string_view DataFileSuffix = "_RiggingData";

    std::string SavePath = "game/player/rigging_data";
    engine::Weak<engine::GameObject> ItemHolder;
    engine::Weak<engine::GameObject> LeftHand;
    engine::Weak<engine::GameObject> RightHand;
    engine::Weak<engine::GameObject> LeftHint;
    engine::Weak<engine::GameObject> RightHint;
    engine::Weak<GrabbableItem> Item;
    // The data being captured: a copy of the held item's, or a new one.
    std::shared_ptr<AnimationRiggingData> Data;
    engine::Weak<PlayerControl> Player;
    engine::Weak<engine::Animator> Animator;

    // Finds the holder among the rat's children, the paw markers under it, the scene's elbow hints, the held item
    // with its data, the hub and the animator.
    void GetReference();
    // Starts empty data.
    void CreateDataFile();
    // The paws', hints' and holder's local poses, and the item's holder type.
    void SaveRiggingSetup();
    // The holder's local pose as the pose for when something is in front of the item.
    void SaveRiggingClipping();
    // The holder's first child's name with "_RiggingData"; empty without one.
    std::string DataFileName() const;
};

} // namespace game
