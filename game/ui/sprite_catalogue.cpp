/*
 * Reads the sprite list from JSON text and checks it in full before returning it, so the first
 * fault found throws and no partly filled catalogue gets out.
 */
#include "game/ui/sprite_catalogue.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace game {

SpriteCatalogue SpriteCatalogue::Parse(std::string_view json) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so the caller sees
    // the same error type as for the other faults.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error("the sprite catalogue is not a JSON object");
    }
    SpriteCatalogue catalogue;
    // The size is optional; without it the default of 128 by 128 stays.
    if (const auto size = document.find("size"); size != document.end()) {
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number() ||
            !((*size)[0].get<float>() > 0.0f) || !((*size)[1].get<float>() > 0.0f)) {
            throw std::runtime_error("the sprite catalogue's \"size\" is not two positive numbers");
        }
        catalogue.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    }
    const auto sprites = document.find("sprites");
    if (sprites == document.end() || !sprites->is_array()) {
        throw std::runtime_error("the sprite catalogue has no \"sprites\" list");
    }
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const auto& key = (*sprites)[i];
        if (!key.is_string() || key.get_ref<const std::string&>().empty()) {
            throw std::runtime_error("sprite " + std::to_string(i) + " of the catalogue is not a key");
        }
        // The set serves only to find duplicates; the keys keep the order of the document.
        if (!seen.insert(key.get<std::string>()).second) {
            throw std::runtime_error("the sprite catalogue lists \"" + key.get<std::string>() + "\" twice");
        }
        catalogue.keys.push_back(key.get<std::string>());
    }
    return catalogue;
}

} // namespace game
