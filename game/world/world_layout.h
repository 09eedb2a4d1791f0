#pragma once

// The world-layout reader: builds a scene (and object templates spawned by key) from one JSON document under
// resources/ ("World/Env" for the restaurant). docs/world-layout.md describes the format.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class Component;
class GameObject;
class Scene;
} // namespace engine

namespace game {

class LayoutFields;

// A world file that cannot be built: which object (its path of names, or "(document)") and which field
// ("collider.size", "components[2].defaultPosition") are wrong, and why.
class WorldLayoutError : public std::runtime_error {
public:
    WorldLayoutError(std::string document, std::string object, std::string field, const std::string& problem);

    const std::string& document() const { return document_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }

private:
    std::string document_;
    std::string object_;
    std::string field_;
};

// The component types a world file may name, each with how its fields are read. Adding a type is one call
// (see world_layout_components.cpp for the game's own).
class WorldComponentTypes {
public:
    using Add = std::function<engine::Component&(engine::GameObject&)>;
    using Apply = std::function<void(engine::Component&, LayoutFields&)>;

    template <typename T>
    void add(std::string name, std::function<void(T&, LayoutFields&)> apply) {
        types_[std::move(name)] = {[](engine::GameObject& o) -> engine::Component& { return o.addComponent<T>(); },
                                   [apply = std::move(apply)](engine::Component& c, LayoutFields& f) {
                                       apply(static_cast<T&>(c), f);
                                   }};
    }
    // A type made its own way (an animator with its controller, say).
    void add(std::string name, Add add, Apply apply) { types_[std::move(name)] = {std::move(add), std::move(apply)}; }
    // A type without fields of its own.
    template <typename T>
    void add(std::string name) {
        add<T>(std::move(name), [](T&, LayoutFields&) {});
    }

    struct Type {
        Add add;
        Apply apply;
    };
    const Type* find(std::string_view name) const;

    // Every type the game's world files use: the engine's (NavMeshAgent, ...) and the world's, rat children's
    // and rat house's components.
    static const WorldComponentTypes& Game();

private:
    std::map<std::string, Type, std::less<>> types_;
};

// One parsed world file. Parsing checks the document's shape; building checks every field.
class WorldLayout {
public:
    // Throws WorldLayoutError for text that is no JSON or no world document. `document` names it in errors.
    static WorldLayout Parse(std::string_view text, std::string document = "world file");

    WorldLayout(WorldLayout&&) noexcept;
    WorldLayout& operator=(WorldLayout&&) noexcept;
    ~WorldLayout();

    const std::string& document() const;
    // The keys of the templates the file declares, in file order.
    std::vector<std::string> templateKeys() const;

    // Builds every object of the file into the scene. Throws WorldLayoutError naming the object and field.
    void Build(engine::Scene& scene, const WorldComponentTypes& types = WorldComponentTypes::Game()) const;
    // Builds the template `key` under `root` (its own fields land on root). Throws WorldLayoutError.
    void BuildTemplate(const std::string& key, engine::GameObject& root,
                       const WorldComponentTypes& types = WorldComponentTypes::Game()) const;
    // Registers every template of the file in the store under its key; each copy is built on load.
    void RegisterTemplates(engine::AssetStore& assets,
                           const WorldComponentTypes& types = WorldComponentTypes::Game()) const;

    // The parsed document (defined with the reader).
    struct Data;

private:
    explicit WorldLayout(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> data_;
};

} // namespace game
