/*
 * Turns one JSON document into game objects in two stages. Parse() checks the top level and the
 * materials and keeps the rest as JSON in a shared, read-only Data. Build(), BuildTemplate() and
 * the loaders set up by RegisterTemplates() then each run a fresh Builder over that data. The
 * Builder works in two passes: fill() walks the nodes, making objects with their transforms,
 * renderers and colliders, and addComponents() follows once all objects exist. Mistakes inside an
 * object therefore surface when it is built, not when the file is parsed.
 */
#include "game/world/world_layout.h"

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/world/world_layout_fields.h"

#include <nlohmann/json.hpp>

namespace game {

using Json = nlohmann::json;

namespace {

constexpr int kMaxTemplateDepth = 16;

// Leaves the field part out when the field is empty. For example "World/Env", "Kitchen/Door",
// "collider.size" and "too small" give: World/Env: object "Kitchen/Door", field "collider.size":
// too small.
std::string describe(std::string_view document, std::string_view object, std::string_view field,
                     const std::string& problem) {
    std::string out(document);
    out += ": object \"" + std::string(object) + "\"";
    if (!field.empty()) {
        out += ", field \"" + std::string(field) + "\"";
    }
    return out + ": " + problem;
}

} // namespace

// The base class is initialised before the members, so describe() reads the three strings before
// the moves empty them.
WorldLayoutError::WorldLayoutError(std::string document, std::string object, std::string field,
                                   const std::string& problem)
    : std::runtime_error(describe(document, object, field, problem)), document_(std::move(document)),
      object_(std::move(object)), field_(std::move(field)) {}

// Returns null for an unknown name. The pointer leads into a map node, so adding further types
// does not invalidate it.
const WorldComponentTypes::Type* WorldComponentTypes::find(std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// The parsed file as the builders read it. Layouts and registered loaders share it through a
// pointer to const, so nothing changes it after Parse() returns. A file without "objects" or
// "templates" simply leaves these empty.
struct WorldLayout::Data {
    std::string document;
    Json objects = Json::array();
    Json templates = Json::object();
    std::vector<std::string> templateOrder;
    Json materials = Json::object();
};

namespace {

// One build of the scene or of one template: the objects made, in file order, with their nodes, and one shared
// material per name.
class Builder : public LayoutResolver {
public:
    Builder(const WorldLayout::Data& data, const WorldComponentTypes& types) : data_(data), types_(types) {}

    // Root objects are created one by one in file order, each with its whole subtree. A root
    // without a name is reported by position, such as "objects[2]", since it has no path yet.
    void buildScene(engine::Scene& scene) {
        scene_ = &scene;
        for (std::size_t i = 0; i < data_.objects.size(); ++i) {
            const Json& node = data_.objects[i];
            engine::GameObject& o = scene.createObject(nameOf(node, "objects[" + std::to_string(i) + "]"));
            fill(o, node, o.name(), 0);
        }
        addComponents();
    }

    // Fills an object the caller already made. Setting root_ makes find() search below that object
    // instead of in a scene, and prefix_ makes errors name the template.
    void buildTemplate(const std::string& key, engine::GameObject& root) {
        root_ = &root;
        prefix_ = "template " + key;
        const auto it = data_.templates.find(key);
        if (it == data_.templates.end()) {
            throw WorldLayoutError(data_.document, prefix_, "", "no template with this key");
        }
        fill(root, *it, "", 0);
        addComponents();
    }

    // Resolves object paths for the field reader. In a template, paths start at its root, and both
    // "" and "." mean the root itself; in a scene build the lookup goes to the scene. Exactly one
    // of root_ and scene_ is set before anything can call this.
    engine::GameObject* find(std::string_view path) const override {
        if (root_) {
            return path.empty() || path == "." ? root_ : root_->findChild(path);
        }
        return scene_->find(path);
    }

private:
    struct Made {
        engine::GameObject* object;
        const Json* components;
        std::string path;
    };

    // Turns a path into the name used in errors. In a scene build it stays as it is; in template
    // "Chair" the root's empty path becomes "template Chair" and the child "Seat" becomes
    // "template Chair/Seat".
    std::string label(const std::string& path) const {
        if (prefix_.empty()) {
            return path;
        }
        return path.empty() ? prefix_ : prefix_ + "/" + path;
    }

    std::string nameOf(const Json& node, const std::string& where) const {
        if (!node.is_object()) {
            throw WorldLayoutError(data_.document, label(where), "", "expected an object");
        }
        const auto it = node.find("name");
        if (it == node.end() || !it->is_string() || it->get<std::string>().empty()) {
            throw WorldLayoutError(data_.document, label(where), "name", "every object needs a name");
        }
        return it->get<std::string>();
    }

    // A node placed from a template: the template's node with the placing node's own fields over it.
    Json resolveTemplate(const Json& node, const std::string& path, int depth) const {
        const auto it = node.find("template");
        if (it == node.end()) {
            return node;
        }
        if (!it->is_string()) {
            throw WorldLayoutError(data_.document, label(path), "template", "expected a template key");
        }
        const std::string key = it->get<std::string>();
        const auto found = data_.templates.find(key);
        if (found == data_.templates.end()) {
            throw WorldLayoutError(data_.document, label(path), "template", "no template \"" + key + "\"");
        }
        // The depth counts templates that lead straight to another template. A chain of 16 still
        // resolves, at depths 0 to 15; a template that names itself reaches depth 16 and stops
        // here instead of recursing without end.
        if (depth >= kMaxTemplateDepth) {
            throw WorldLayoutError(data_.document, label(path), "template", "templates nest too deep (a loop?)");
        }
        // The inner template is resolved first, so the outermost node has the last word. Fields
        // are replaced whole, not joined: a placing node with its own "children" or "components"
        // list drops the template's list. The "template" key is left out, so the result never
        // carries it.
        Json merged = resolveTemplate(*found, path, depth + 1);
        for (const auto& [k, v] : node.items()) {
            if (k != "template") {
                merged[k] = v;
            }
        }
        return merged;
    }

    // Makes a material on first use and hands the same one to later objects of this build. A
    // different build, including another copy of the same template, has its own Builder and so its
    // own materials. The code after fail() uses the entry found, so it relies on fail() not
    // returning.
    engine::MaterialRef material(const std::string& name, LayoutFields& fields) {
        if (const auto it = materials_.find(name); it != materials_.end()) {
            return it->second;
        }
        const auto spec = data_.materials.find(name);
        if (spec == data_.materials.end()) {
            fields.fail("material", "no material \"" + name + "\" in the file's materials");
        }
        auto made = std::make_shared<engine::Material>(name);
        applyMaterial(*made, *spec);
        materials_[name] = made;
        return made;
    }

    // Applies one node to an existing object and then recurses into its children. The path holds
    // the names from the root down, and is empty for a template's root. Components are only noted
    // here, not added.
    void fill(engine::GameObject& o, const Json& given, const std::string& path, int depth) {
        const Json node = resolveTemplate(given, path, depth);
        // The resolved node is a temporary, yet made_ keeps pointers to its components until
        // addComponents() runs. Holding it by unique_ptr keeps its address fixed while held_
        // grows, and children are read from this same copy.
        held_.push_back(std::make_unique<Json>(node));
        const Json& kept = *held_.back();
        LayoutFields f(kept, data_.document, label(path), "", *this);
        // The value is dropped: a scene object or child got its name when it was created, and a
        // template's name is not put on the root.
        f.text("name");
        if (f.has("tag")) {
            o.setTag(f.text("tag"));
        }
        if (f.has("layer")) {
            const std::string layer = f.text("layer");
            const int number = engine::layerFromName(layer);
            if (number < 0) {
                f.fail("layer", "\"" + layer + "\" is no physics layer");
            }
            o.setLayer(number);
        }
        auto& t = o.transform();
        // The current value serves as the default, so a node without a position or scale leaves
        // the object as it was. Rotation is tested first because the file gives Euler angles,
        // which must be converted.
        t.setLocalPosition(f.vector3("position", t.localPosition()));
        if (f.has("rotation")) {
            t.setLocalRotation(engine::rotationFromEuler(f.vector3("rotation", {})));
        }
        t.setLocalScale(f.vector3("scale", t.localScale()));
        if (f.has("shape")) {
            auto& renderer = o.addComponent<engine::MeshRenderer>();
            renderer.mesh = f.text("shape");
            // A shape without a material takes "Default", which Parse() makes sure exists.
            renderer.setMaterials({material(f.text("material", "Default"), f)});
        } else if (f.has("material")) {
            f.fail("material", "a material needs a shape");
        }
        if (const Json* collider = f.raw("collider")) {
            addCollider(o, *collider, f);
        }
        if (const Json* nav = f.raw("nav")) {
            addNav(o, *nav, f);
        }
        const bool active = f.boolean("active", true);
        const Json* components = f.raw("components");
        if (components && !components->is_array()) {
            f.fail("components", "expected a list");
        }
        // Noted before the children, so components are later added parent first and in file order.
        // An object without a component list is noted too, with a null pointer.
        made_.push_back({&o, components, label(path)});
        if (const Json* children = f.raw("children")) {
            if (!children->is_array()) {
                f.fail("children", "expected a list of objects");
            }
            for (std::size_t i = 0; i < children->size(); ++i) {
                // An empty path adds no slash, so a template root's child is "Seat" rather than
                // "/Seat". A nameless child is reported by index, for example "Table/children[1]".
                const std::string where = (path.empty() ? "" : path + "/");
                const std::string name = nameOf((*children)[i], where + "children[" + std::to_string(i) + "]");
                engine::GameObject& child = o.engine().createObject(name, &o);
                fill(child, (*children)[i], where + name, depth);
            }
        }
        f.finish();
        // The whole subtree exists by now, but the listed components do not: they are added later,
        // to an object that is already inactive.
        if (!active) {
            o.setActive(false);
        }
    }

    void addCollider(engine::GameObject& o, const Json& node, LayoutFields& owner) {
        if (node.is_string()) {
            // The short form "sphere" is rewritten as {"type": "sphere"} and handled by the second
            // call, which sees an object and so does not recurse again. Size and radius then keep
            // the new collider's own values.
            Json expanded = Json::object();
            expanded["type"] = node;
            held_.push_back(std::make_unique<Json>(expanded));
            addCollider(o, *held_.back(), owner);
            return;
        }
        LayoutFields f(node, data_.document, owner.objectPath(), "collider.", *this);
        const std::string type = f.text("type", "box");
        engine::Collider* collider = nullptr;
        if (type == "box") {
            auto& box = o.addComponent<engine::BoxCollider>();
            box.setSize(f.vector3("size", box.size()));
            collider = &box;
        } else if (type == "sphere") {
            auto& sphere = o.addComponent<engine::SphereCollider>();
            sphere.setRadius(f.number("radius", sphere.radius()));
            collider = &sphere;
        } else if (type == "capsule") {
            auto& capsule = o.addComponent<engine::CapsuleCollider>();
            capsule.setRadius(f.number("radius", capsule.radius()));
            capsule.setHeight(f.number("height", capsule.height()));
            capsule.setDirection(f.integer("direction", capsule.direction()));
            collider = &capsule;
        } else {
            f.fail("type", "\"" + type + "\" is no collider type (box, sphere, capsule)");
        }
        // Center and trigger apply to all three shapes, so they are read through the base pointer.
        // It is null for an unknown type, which is why fail() above must not return.
        collider->setCenter(f.vector3("center", collider->center()));
        collider->setIsTrigger(f.boolean("trigger", false));
        f.finish();
    }

    void addNav(engine::GameObject& o, const Json& node, LayoutFields& owner) {
        auto& geometry = o.addComponent<engine::NavMeshGeometry>();
        // The short form is just the area name and keeps the component's own box; the object form
        // may also set center and size.
        if (node.is_string()) {
            geometry.setArea(node.get<std::string>());
            return;
        }
        LayoutFields f(node, data_.document, owner.objectPath(), "nav.", *this);
        geometry.setArea(f.text("area", geometry.area()));
        geometry.setBox(f.vector3("center", geometry.center()), f.vector3("size", geometry.size()));
        f.finish();
    }

    // Every component is added before any reads its fields, so a field may name a component on any object.
    void addComponents() {
        struct Pending {
            engine::Component* component;
            const WorldComponentTypes::Type* type;
            const Json* node;
            std::string path;
            std::string field;
        };
        std::vector<Pending> pending;
        for (const Made& m : made_) {
            if (!m.components) {
                continue;
            }
            for (std::size_t i = 0; i < m.components->size(); ++i) {
                const Json& node = (*m.components)[i];
                const std::string field = "components[" + std::to_string(i) + "]";
                // This is checked before the type is read because indexing a const JSON object
                // with an absent key is undefined.
                if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
                    throw WorldLayoutError(data_.document, m.path, field + ".type", "every component needs a type");
                }
                const std::string type = node["type"].get<std::string>();
                const WorldComponentTypes::Type* known = types_.find(type);
                if (!known) {
                    throw WorldLayoutError(data_.document, m.path, field + ".type",
                                           "\"" + type + "\" is no component type");
                }
                // The pointers into the JSON stay valid since held_ is not touched during this
                // pass. The field text, such as "components[2]", becomes the prefix for errors
                // about that component's own fields.
                pending.push_back({&known->add(*m.object), known, &node, m.path, field});
            }
        }
        // Runs in the order the components were added, so apply may find a later component but
        // must not expect its fields to be read already.
        for (const Pending& p : pending) {
            LayoutFields f(*p.node, data_.document, p.path, p.field + ".", *this, &p.component->gameObject());
            f.text("type");
            p.type->apply(*p.component, f);
            f.finish();
        }
    }

    const WorldLayout::Data& data_;
    const WorldComponentTypes& types_;
    engine::Scene* scene_ = nullptr;
    engine::GameObject* root_ = nullptr;
    std::string prefix_;
    std::vector<Made> made_;
    std::vector<std::unique_ptr<Json>> held_;
    std::map<std::string, engine::MaterialRef> materials_;

public:
    // Static and public so that RegisterTemplates() can use it without a Builder. It indexes and
    // converts without checks, so the spec must have passed checkMaterial() or be the built-in
    // "Default".
    static void applyMaterial(engine::Material& m, const Json& spec) {
        const Json* colour = &spec;
        if (spec.is_object()) {
            m.setShaderName(spec.value("shader", std::string("Standard")));
            m.mainTexture = spec.value("texture", std::string());
            if (const auto it = spec.find("floats"); it != spec.end()) {
                for (const auto& [name, value] : it->items()) {
                    m.setFloat(name, value.get<float>());
                }
            }
            // An object without "color" leaves the material's colour unchanged.
            colour = spec.contains("color") ? &spec["color"] : nullptr;
        }
        if (colour) {
            // Alpha is optional: [0.2, 0.4, 0.6] becomes an opaque colour with alpha 1, while a
            // fourth number is taken as given.
            m.color = {(*colour)[0].get<float>(), (*colour)[1].get<float>(), (*colour)[2].get<float>(),
                       colour->size() > 3 ? (*colour)[3].get<float>() : 1.0f};
        }
    }
};

// A material is a colour [r, g, b(, a)] or {"color": [...], "shader": "...", "texture": "...", "floats": {...}}.
void checkMaterial(const std::string& document, const std::string& name, const Json& spec) {
    // Runs for each material at parse time, even one no object uses. A field added to
    // applyMaterial() needs a branch here as well, or files using it are rejected as having an
    // unknown field.
    auto fail = [&](const std::string& field, const std::string& problem) {
        throw WorldLayoutError(document, "material " + name, field, problem);
    };
    auto checkColour = [&](const Json& c, const std::string& field) {
        if (!c.is_array() || c.size() < 3 || c.size() > 4) {
            fail(field, "expected a colour [r, g, b] or [r, g, b, a]");
        }
        for (const auto& v : c) {
            if (!v.is_number()) {
                fail(field, "expected a colour [r, g, b] or [r, g, b, a]");
            }
        }
    };
    if (spec.is_array()) {
        checkColour(spec, "");
        return;
    }
    if (!spec.is_object()) {
        fail("", "expected a colour or an object");
    }
    for (const auto& [key, value] : spec.items()) {
        if (key == "color") {
            checkColour(value, key);
        } else if (key == "shader" || key == "texture") {
            if (!value.is_string()) {
                fail(key, "expected a text");
            }
        } else if (key == "floats") {
            if (!value.is_object()) {
                fail(key, "expected an object of numbers");
            }
            for (const auto& [property, number] : value.items()) {
                if (!number.is_number()) {
                    fail(key + "." + property, "expected a number");
                }
            }
        } else {
            fail(key, "unknown field");
        }
    }
}

} // namespace

WorldLayout::WorldLayout(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
// A moved-from layout holds a null data_, which the methods below dereference without a test, so
// it must be assigned again before use.
WorldLayout::WorldLayout(WorldLayout&&) noexcept = default;
WorldLayout& WorldLayout::operator=(WorldLayout&&) noexcept = default;
WorldLayout::~WorldLayout() = default;

WorldLayout WorldLayout::Parse(std::string_view text, std::string document) {
    const std::string where = "(document)";
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library's exception is turned into WorldLayoutError, so callers can handle bad
        // syntax and bad content in the same way.
        throw WorldLayoutError(document, where, "", std::string("not JSON: ") + e.what());
    }
    if (!root.is_object()) {
        throw WorldLayoutError(document, where, "", "expected an object with \"objects\"");
    }
    auto data = std::make_shared<Data>();
    data->document = document;
    // Objects and templates are stored with only their outer type checked; their nodes are read by
    // the Builder. The "about" key is accepted and ignored, and other unknown keys are errors.
    for (const auto& [key, value] : root.items()) {
        if (key == "objects") {
            if (!value.is_array()) {
                throw WorldLayoutError(document, where, key, "expected a list of objects");
            }
            data->objects = value;
        } else if (key == "templates") {
            if (!value.is_object()) {
                throw WorldLayoutError(document, where, key, "expected an object of templates by key");
            }
            data->templates = value;
            for (const auto& [name, node] : value.items()) {
                (void)node;
                data->templateOrder.push_back(name);
            }
        } else if (key == "materials") {
            if (!value.is_object()) {
                throw WorldLayoutError(document, where, key, "expected an object of materials by name");
            }
            for (const auto& [name, spec] : value.items()) {
                checkMaterial(document, name, spec);
            }
            data->materials = value;
        } else if (key != "about") {
            throw WorldLayoutError(document, where, key, "unknown field");
        }
    }
    // A file may define its own "Default", which then wins over this light grey.
    if (!data->materials.contains("Default")) {
        data->materials["Default"] = Json::array({0.8, 0.8, 0.8});
    }
    return WorldLayout(std::move(data));
}

const std::string& WorldLayout::document() const {
    return data_->document;
}

std::vector<std::string> WorldLayout::templateKeys() const {
    return data_->templateOrder;
}

// If the build throws part-way, the objects made so far stay in the scene; the Builder does not
// remove them.
void WorldLayout::Build(engine::Scene& scene, const WorldComponentTypes& types) const {
    Builder(*data_, types).buildScene(scene);
}

void WorldLayout::BuildTemplate(const std::string& key, engine::GameObject& root,
                                const WorldComponentTypes& types) const {
    Builder(*data_, types).buildTemplate(key, root);
}

void WorldLayout::RegisterTemplates(engine::AssetStore& assets, const WorldComponentTypes& types) const {
    for (const std::string& key : data_->templateOrder) {
        // The loader shares ownership of the data, so it still works after this WorldLayout is
        // gone. The types are captured by reference and must outlive the registration.
        assets.addTemplate(key, [data = data_, key, &types](engine::GameObject& root) {
            Builder(*data, types).buildTemplate(key, root);
        });
    }
    // Materials are registered under their plain names, including the added "Default". The loader
    // keeps its own copy of the spec, and one given as a bare colour uses the "Standard" shader.
    for (const auto& [name, spec] : data_->materials.items()) {
        Json kept = spec;
        std::string shader = spec.is_object() ? spec.value("shader", std::string("Standard")) : "Standard";
        assets.addMaterial(name, shader, [kept](engine::Material& m) { Builder::applyMaterial(m, kept); });
    }
}

} // namespace game
