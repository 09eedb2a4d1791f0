/*
 * Searches an object tree by name, testing each object before its children, so the first match in
 * child order wins.
 */
#include "game/ui/ui_find.h"

namespace game::UIFind {

engine::GameObject* Named(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        if (engine::GameObject* found = Named(root.child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace game::UIFind
