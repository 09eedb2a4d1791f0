/*
 * Builds a view by running the builder stored under its key, passing the parent in and returning
 * the builder's object unchanged.
 */
#include "framework/ui/view_templates.h"

#include <stdexcept>

namespace framework {

engine::GameObject& ViewTemplateRegistry::InstantiateView(std::string_view key, engine::GameObject& parent) {
    auto it = builders_.find(key);
    if (it == builders_.end()) {
        throw std::out_of_range("No view template with the key " + std::string(key));
    }
    return it->second(parent);
}

} // namespace framework
