#pragma once

#include "engine/scene/component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree. Groups multiply their alpha and AND their flags up the parents until one
// that ignores its parents' groups.
class CanvasGroup : public CloneableComponent<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of every group over an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

GroupState groupStateOf(const GameObject& object);

} // namespace engine
