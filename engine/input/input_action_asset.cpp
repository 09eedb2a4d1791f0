/*
 * Builds an asset from its JSON text and passes calls on to the asset's maps and their actions.
 * fromJson parses the text, creates the asset, which registers itself with the input system, and
 * then has readMap fill it one map at a time. From then on the system calls controlChanged and
 * runPendingInitialChecks, and both walk map by map, action by action. The system is held weakly,
 * so once it is gone these two calls return without doing anything.
 */
#include "engine/input/input_action_asset.h"

#include "engine/input/control_path.h"
#include "engine/input/input_system.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Throws the std::invalid_argument promised by fromJson. That type does not derive from
// json::exception, so a failure raised while maps are read passes through fromJson's handlers with
// its message unchanged.
[[noreturn]] void fail(const std::string& why) {
    throw std::invalid_argument("Input actions: " + why);
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// "NormalizeVector2" or "NormalizeVector2()", comma separated.
std::vector<InputProcessor> parseProcessors(const std::string& text, const std::string& owner) {
    // Empty items are skipped, so "NormalizeVector2," gives one processor: the comma is at 16,
    // start becomes 17, which equals the size, and the last pass sees an empty item. Empty text
    // likewise yields an empty list.
    std::vector<InputProcessor> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further comma find returns npos, which min cuts down to the text's size. start
        // then becomes size + 1 and the loop ends.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string item = trim(std::string_view(text).substr(start, comma - start));
        // The size test leaves a bare "()" as it is, so it is rejected below as an unknown
        // processor instead of shrinking to an ignored empty item.
        if (item.size() > 2 && item.ends_with("()")) {
            item.resize(item.size() - 2);
        }
        if (item == "NormalizeVector2") {
            out.push_back(InputProcessor::NormalizeVector2);
        } else if (!item.empty()) {
            fail("unknown processor '" + item + "' on " + owner);
        }
        start = comma + 1;
    }
    return out;
}

// A missing key reads as "", so callers treat absent and empty alike. A key holding anything but a
// string, null included, throws a json exception that fromJson turns into its own error.
std::string text(const json& j, const char* key) {
    return j.contains(key) ? j.at(key).get<std::string>() : "";
}
bool flag(const json& j, const char* key) {
    return j.contains(key) && j.at(key).get<bool>();
}

InputActionSettings readAction(const json& j, const std::string& mapName) {
    InputActionSettings s;
    s.name = text(j, "name");
    if (s.name.empty()) {
        fail("an action of map '" + mapName + "' has no name");
    }
    s.id = text(j, "id");
    // The comparison is case-sensitive and there is no default: a missing type arrives as "" and
    // is rejected too.
    const std::string type = text(j, "type");
    if (type == "Value") {
        s.type = InputActionType::Value;
    } else if (type == "Button") {
        s.type = InputActionType::Button;
    } else {
        fail("action '" + s.name + "' has the unsupported type '" + type + "'");
    }
    // Rejected instead of ignored, so a definition relying on interactions fails at load and does
    // not behave differently at run time.
    if (!text(j, "interactions").empty()) {
        fail("action '" + s.name + "' has interactions, which are not supported");
    }
    s.expectedControlType = text(j, "expectedControlType");
    s.processors = parseProcessors(text(j, "processors"), "action '" + s.name + "'");
    s.initialStateCheck = flag(j, "initialStateCheck");
    return s;
}

InputBinding readBinding(const json& j) {
    InputBinding b{text(j, "id"),     text(j, "name"),        text(j, "path"),
                   text(j, "action"), flag(j, "isComposite"), flag(j, "isPartOfComposite")};
    if (!text(j, "interactions").empty() || !text(j, "processors").empty()) {
        fail("binding '" + b.path + "' of action '" + b.action + "' has interactions or processors of its own");
    }
    // The second test admits a composite with arguments in brackets; the path is kept exactly as
    // written.
    if (b.isComposite && !(b.path == "2DVector" || b.path.starts_with("2DVector("))) {
        fail("composite '" + b.path + "' of action '" + b.action + "' is not supported");
    }
    return b;
}

// Reads the actions first and the bindings second, because the JSON keeps them in separate lists
// while an action takes its bindings at construction. If anything here throws, fromJson's
// unique_ptr destroys the half-filled asset, whose destructor unregisters it.
void readMap(const json& j, InputActionAsset& asset) {
    const std::string name = text(j, "name");
    if (name.empty()) {
        fail("an action map has no name");
    }
    InputActionMap& map = asset.addMap(name, text(j, "id"));
    std::vector<InputActionSettings> actions;
    // Keyed by the normalised action name, so a binding finds its action under the same name rules
    // as findAction.
    std::map<std::string, std::vector<InputBinding>> bindings;
    for (const json& a : j.value("actions", json::array())) {
        actions.push_back(readAction(a, name));
        // Creates an empty entry, so an action without bindings is still known and a failed lookup
        // below can only mean an unknown action.
        bindings[normalizeControlPath(actions.back().name)];
    }
    for (const json& bj : j.value("bindings", json::array())) {
        InputBinding b = readBinding(bj);
        const auto it = bindings.find(normalizeControlPath(b.action));
        if (it == bindings.end()) {
            fail("a binding of map '" + name + "' names the unknown action '" + b.action + "'");
        }
        // Appending keeps the order of the definition, which a composite depends on: its parts
        // must stay right behind it.
        it->second.push_back(std::move(b));
    }
    for (InputActionSettings& s : actions) {
        // The list is looked up before s is moved from, as the key needs its name. Two actions
        // with the same normalised name share this entry, and addAction throws on the second.
        auto& own = bindings[normalizeControlPath(s.name)];
        map.addAction(std::move(s), std::move(own));
    }
}

} // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(std::string_view definition, InputSystem& system) {
    json root;
    try {
        root = json::parse(definition);
    } catch (const json::exception& e) {
        fail(std::string("the definition is not valid JSON: ") + e.what());
    }
    try {
        if (!root.is_object() || !root.contains("maps") || !root.at("maps").is_array()) {
            fail("the definition has no list of maps");
        }
        auto asset = std::make_unique<InputActionAsset>(text(root, "name"), system);
        for (const json& m : root.at("maps")) {
            readMap(m, *asset);
        }
        return asset;
    } catch (const json::exception& e) {
        fail(std::string("a field has the wrong type: ") + e.what());
    }
}

// The system keeps this object's address, so the asset must stay where it is until the destructor
// unregisters it.
InputActionAsset::InputActionAsset(std::string name, InputSystem& system) : name_(std::move(name)), system_(system) {
    system.registerAsset(*this);
}

InputActionAsset::~InputActionAsset() {
    // Null when the system was destroyed first; there is then no list to leave.
    if (InputSystem* system = system_.get()) {
        system->unregisterAsset(*this);
    }
}

InputActionMap& InputActionAsset::addMap(std::string name, std::string id) {
    if (findActionMap(name)) {
        fail("the map '" + name + "' appears twice");
    }
    // Each map is allocated on its own, so the returned reference and the maps' addresses stay
    // valid when the vector grows.
    maps_.push_back(std::make_unique<InputActionMap>(*this, std::move(name), std::move(id)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::findActionMap(std::string_view name) const {
    const std::string wanted = normalizeControlPath(name);
    for (const auto& m : maps_) {
        if (normalizeControlPath(m->name()) == wanted) {
            return m.get();
        }
    }
    return nullptr;
}

InputAction* InputActionAsset::findAction(std::string_view nameOrPath) const {
    // Splits at the first slash: "Player/Move" looks for the action "Move" in the map "Player"
    // alone. When that map does not exist the result is null, with no search through the other
    // maps.
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = findActionMap(nameOrPath.substr(0, slash));
        return map ? map->findAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_) {
        if (InputAction* a = m->findAction(nameOrPath)) {
            return a;
        }
    }
    return nullptr;
}

std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> out;
    for (const auto& m : maps_) {
        for (std::size_t i = 0; i < m->actionCount(); ++i) {
            const auto& own = m->action(i).bindings();
            out.insert(out.end(), own.begin(), own.end());
        }
    }
    return out;
}

void InputActionAsset::enable() {
    for (const auto& m : maps_) {
        m->enable();
    }
}

void InputActionAsset::disable() {
    for (const auto& m : maps_) {
        m->disable();
    }
}

// The result points into the system, so fetch it afresh for each use instead of storing it.
const InputControls* InputActionAsset::controls() const {
    const InputSystem* system = system_.get();
    return system ? &system->controls() : nullptr;
}

// The system stores the new value before calling this, so the controls handed to the actions
// already hold it. The path is passed on as it comes and must be normalised by the caller.
void InputActionAsset::controlChanged(std::string_view normalizedPath) {
    const InputControls* c = controls();
    if (!c) {
        return;
    }
    for (const auto& m : maps_) {
        for (std::size_t i = 0; i < m->actionCount(); ++i) {
            InputAction& a = m->action(i);
            if (a.listensTo(normalizedPath)) {
                a.controlChanged(*c, normalizedPath);
            }
        }
    }
}

void InputActionAsset::runPendingInitialChecks() {
    const InputControls* c = controls();
    if (!c) {
        return;
    }
    for (const auto& m : maps_) {
        for (std::size_t i = 0; i < m->actionCount(); ++i) {
            m->action(i).runPendingInitialCheck(*c);
        }
    }
}

} // namespace engine
