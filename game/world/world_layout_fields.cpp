/*
 * Reads typed values out of one JSON object of a world file and throws WorldLayoutError when a
 * value has the wrong shape. The typed readers fetch their value through get(), which notes the
 * name in read_, and finish() later compares the object's keys with that record, so it belongs
 * after the last read. Entries of nested lists get a reader of their own with a longer prefix, so
 * an error shows the full way to the field. The JSON node and the resolver are held by reference
 * and must outlive the reader.
 */
#include "game/world/world_layout_fields.h"

#include "engine/physics/physics_layers.h"
#include "game/world/world_layout.h"

#include <nlohmann/json.hpp>

namespace game {

LayoutFields::LayoutFields(const nlohmann::json& node, std::string document, std::string object, std::string prefix,
                           const LayoutResolver& resolver, engine::GameObject* self)
    : node_(node), document_(std::move(document)), object_(std::move(object)), prefix_(std::move(prefix)),
      resolver_(resolver), self_(self) {
    // The JSON library's find() and contains() treat a value that is no object as having no keys,
    // so without this check every field would quietly take its fallback.
    if (!node_.is_object()) {
        fail("", "expected an object of fields");
    }
}

// A nested reader shares its parent's document, object, resolver and self, but starts with an
// empty read_ and so needs its own finish().
LayoutFields::LayoutFields(const nlohmann::json& node, const LayoutFields& parent, std::string prefix)
    : LayoutFields(node, parent.document_, parent.object_, std::move(prefix), parent.resolver_, parent.self_) {}

// "." gives the owning object, "./Door" looks for the child "Door" under it, and other paths go to
// the resolver. Without a self object even "./Door" goes to the resolver unchanged. Null means
// nothing was found, which object() and objects() turn into an error.
engine::GameObject* LayoutFields::resolve(const std::string& path) const {
    if (self_ && path == ".") {
        return self_;
    }
    if (self_ && path.rfind("./", 0) == 0) {
        return self_->findChild(std::string_view(path).substr(2));
    }
    return resolver_.find(path);
}

// Joins prefix and field: "items[2]." with "item" gives "items[2].item". With an empty field the
// trailing dot is dropped, giving "items[2]". It never returns, and the readers rely on that when
// they use the value right after a check.
void LayoutFields::fail(std::string_view field, const std::string& problem) const {
    std::string name = prefix_;
    if (!field.empty()) {
        name += field;
    } else if (!name.empty() && name.back() == '.') {
        name.pop_back();
    }
    throw WorldLayoutError(document_, object_, name, problem);
}

// Asking does not mark the field as read, so a reader that finds it here must still fetch it or
// finish() rejects it.
bool LayoutFields::has(std::string_view name) const {
    return node_.contains(name);
}

// Null means the key is absent. A JSON null counts as present, so it fails the type checks instead
// of selecting the fallback.
const nlohmann::json* LayoutFields::get(std::string_view name) {
    const auto it = node_.find(name);
    if (it == node_.end()) {
        return nullptr;
    }
    read_.emplace(name);
    return &*it;
}

float LayoutFields::number(std::string_view name, float fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    if (!v->is_number()) {
        fail(name, "expected a number");
    }
    return v->get<float>();
}

std::int32_t LayoutFields::integer(std::string_view name, std::int32_t fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    // 3 passes but 3.0 does not, because the parser stores the latter as a floating-point number.
    if (!v->is_number_integer()) {
        fail(name, "expected a whole number");
    }
    return v->get<std::int32_t>();
}

bool LayoutFields::boolean(std::string_view name, bool fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    if (!v->is_boolean()) {
        fail(name, "expected true or false");
    }
    return v->get<bool>();
}

std::string LayoutFields::text(std::string_view name, std::string fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    if (!v->is_string()) {
        fail(name, "expected a text");
    }
    return v->get<std::string>();
}

// An absent field and an empty list look the same in the result. Callers that must tell them
// apart, such as flags() and layers(), ask has() first.
std::vector<std::string> LayoutFields::texts(std::string_view name) {
    const nlohmann::json* v = get(name);
    std::vector<std::string> out;
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        fail(name, "expected a list of texts");
    }
    for (const auto& item : *v) {
        if (!item.is_string()) {
            fail(name, "expected a list of texts");
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

namespace {

// Accepts from minimum to N numbers and checks the count before writing, so out cannot overflow.
// Elements the list does not reach keep what the caller put there. After false, out may be partly
// overwritten.
template <std::size_t N>
bool readFloats(const nlohmann::json& v, float (&out)[N], std::size_t minimum = N) {
    if (!v.is_array() || v.size() < minimum || v.size() > N) {
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

} // namespace

engine::Vector3 LayoutFields::vector3(std::string_view name, engine::Vector3 fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    if (v->is_number()) { // one number for all three: a uniform scale
        return engine::Vector3{v->get<float>()};
    }
    float f[3]{};
    if (!readFloats(*v, f)) {
        fail(name, "expected three numbers [x, y, z]");
    }
    return {f[0], f[1], f[2]};
}

engine::Vector2 LayoutFields::vector2(std::string_view name, engine::Vector2 fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    float f[2]{};
    if (!readFloats(*v, f)) {
        fail(name, "expected two numbers [x, y]");
    }
    return {f[0], f[1]};
}

engine::Color LayoutFields::color(std::string_view name, engine::Color fallback) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return fallback;
    }
    // Alpha starts at 1, so [1, 0.5, 0] passes with three numbers and becomes an opaque colour.
    float f[4]{0, 0, 0, 1};
    if (!readFloats(*v, f, 3)) {
        fail(name, "expected a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1");
    }
    return {f[0], f[1], f[2], f[3]};
}

engine::GameObject* LayoutFields::object(std::string_view name) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return nullptr;
    }
    if (!v->is_string()) {
        fail(name, "expected the path of an object");
    }
    const std::string path = v->get<std::string>();
    engine::GameObject* found = resolve(path);
    if (!found) {
        fail(name, "no object at \"" + path + "\"");
    }
    return found;
}

// Keeps the order and any duplicates of the list. The result holds no null, which components()
// depends on when it dereferences each entry.
std::vector<engine::GameObject*> LayoutFields::objects(std::string_view name) {
    std::vector<engine::GameObject*> out;
    const std::vector<std::string> paths = texts(name);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        engine::GameObject* found = resolve(paths[i]);
        if (!found) {
            fail(std::string(name) + "[" + std::to_string(i) + "]", "no object at \"" + paths[i] + "\"");
        }
        out.push_back(found);
    }
    return out;
}

engine::LayerMask LayoutFields::layers(std::string_view name, engine::LayerMask fallback) {
    if (!has(name)) {
        return fallback;
    }
    engine::LayerMask mask = 0;
    for (const std::string& layer : texts(name)) {
        const int number = engine::layerFromName(layer);
        // Must precede the shift, since shifting by a negative count is undefined.
        if (number < 0) {
            fail(name, "\"" + layer + "\" is no physics layer");
        }
        // Layer numbers 3 and 5 give 8 | 32 = 40.
        mask |= 1u << number;
    }
    return mask;
}

// Besides counting, this marks the list as read. at() goes to the node directly and leaves no
// mark, so each() calls this first.
std::size_t LayoutFields::listSize(std::string_view name) {
    const nlohmann::json* v = get(name);
    if (!v) {
        return 0;
    }
    if (!v->is_array()) {
        fail(name, "expected a list");
    }
    return v->size();
}

// The index must be below listSize(), or the JSON library throws its own exception without the
// object's path. Entry 2 of "items" gets the prefix "items[2].", whose dot joins on the field
// name.
LayoutFields LayoutFields::at(std::string_view name, std::size_t index) {
    return LayoutFields(node_.at(std::string(name)).at(index), *this,
                        prefix_ + std::string(name) + "[" + std::to_string(index) + "].");
}

// Stops at the first key that was not read. Only this object's own keys are compared; what lies
// inside a list entry is checked by the finish() of that entry's reader.
void LayoutFields::finish() const {
    for (const auto& [key, value] : node_.items()) {
        if (!read_.contains(key)) {
            fail(key, "unknown field");
        }
    }
}

} // namespace game
