/*
 * Checks how a JSON world description becomes scene objects, and how a faulty one is reported.
 * Parsing yields a layout, and building it fills a scene or, for a template, a given root object.
 * The good files are checked by looking up the built objects and comparing components, shared
 * materials and references. The bad files run as one parameterised test, in which either stage may
 * throw, and the error must name the object and the field at fault.
 */
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/world/room_culling.h"
#include "game/world/world_layout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// Parse and Build share one call so that an error from either stage reaches the caller in the same
// way. The layout is destroyed on return, so what the tests read from the scene afterwards must
// not depend on it.
engine::Scene& Build(engine::Engine& engine, const std::string& text) {
    const WorldLayout layout = WorldLayout::Parse(text, "test world");
    layout.Build(engine.scenes().activeScene());
    return engine.scenes().activeScene();
}

TEST(WorldLayout, BuildsObjectsWithTheirShapesCollidersAreasAndComponents) {
    engine::Engine engine;
    engine::Scene& scene = Build(engine, R"({
      "materials": {"Wood": [0.5, 0.3, 0.2]},
      "templates": {"Crate": {"name": "Crate", "shape": "Cube", "material": "Wood", "collider": "box"}},
      "objects": [
        {"name": "Kitchen", "layer": "Ground", "position": [1, 0, 2], "children": [
          {"name": "Floor", "scale": [4, 0.2, 4], "shape": "Cube", "material": "Wood", "collider": "box", "nav": "Kitchen"},
          {"name": "Box", "template": "Crate", "position": [0, 0.5, 0], "tag": "SceneObject"}]},
        {"name": "KitchenVolume", "collider": {"type": "box", "size": [4, 3, 4], "trigger": true},
         "components": [{"type": "MeshCollector", "defaultPosition": ["Kitchen", "Storage"]}]},
        {"name": "Door", "components": [{"type": "MeshEnabler", "enableMeshs": ["KitchenVolume"]}]}]})");
    engine::GameObject* floor = scene.find("Kitchen/Floor");
    ASSERT_NE(floor, nullptr);
    // Floor gives no position of its own, so it sits exactly at its parent's.
    EXPECT_EQ(floor->transform().position(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(floor->getComponent<engine::MeshRenderer>()->material()->color.r, 0.5f);
    EXPECT_EQ(floor->getComponent<engine::NavMeshGeometry>()->area(), "Kitchen");
    // The instance's own name replaces the template's: the object is found as Box, not Crate,
    // while shape, material and collider still come from the template.
    engine::GameObject* crate = scene.find("Kitchen/Box");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->tag(), "SceneObject");
    EXPECT_NE(crate->getComponent<engine::BoxCollider>(), nullptr);
    // One material per name within a build: the floor and the crate share it.
    EXPECT_EQ(crate->getComponent<engine::MeshRenderer>()->material(),
              floor->getComponent<engine::MeshRenderer>()->material());
    auto* volume = scene.find("KitchenVolume")->getComponent<MeshCollector>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(scene.find("KitchenVolume")->getComponent<engine::BoxCollider>()->isTrigger());
    // The rooms are bit flags, so a list in the file becomes the bitwise or of its values.
    EXPECT_EQ(static_cast<int>(volume->defaultPosition),
              static_cast<int>(CullingPosition::Kitchen) | static_cast<int>(CullingPosition::Storage));
    auto* door = scene.find("Door")->getComponent<MeshEnabler>();
    ASSERT_EQ(door->enableMeshs.size(), 1u);
    EXPECT_EQ(door->enableMeshs[0].get(), volume);
}

// One faulty file and the place its error must name. The description also becomes the test's name,
// so two descriptions must still differ once their spaces and punctuation are replaced.
struct BadFile {
    const char* what;
    std::string text;
    std::string object;
    std::string field;
    // googletest finds this by argument-dependent lookup and prints the description for a failing
    // case instead of raw bytes.
    friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.what; }
};

class BadWorldFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadWorldFile, FailsNamingTheObjectAndTheField) {
    engine::Engine engine;
    const BadFile& bad = GetParam();
    try {
        Build(engine, bad.text);
        // FAIL records the failure and returns, so a file that builds does not reach the checks in
        // the handler. An exception of another type is not caught here and fails the test as well.
        FAIL() << "built a bad file: " << bad.what;
    } catch (const WorldLayoutError& e) {
        EXPECT_EQ(e.object(), bad.object) << e.what();
        EXPECT_EQ(e.field(), bad.field) << e.what();
        const std::string message = e.what();
        EXPECT_NE(message.find("test world"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.object), std::string::npos) << message;
    }
}

// Left open inside Stove's field list. A case adds its faulty field and then closes Stove, the
// children, Kitchen, the object list and the document. The nesting makes the expected object a
// path, Kitchen/Stove.
const std::string kRoom = R"({"name": "Kitchen", "children": [{"name": "Stove", )";

// The expected object is a path of names, an index such as objects[0] where the name itself is
// missing, or (document) for a fault outside the objects. The field goes down to the list entry.
// In the enableMeshs case Kitchen has no collector either, yet entry 1 is expected: a name without
// an object is reported before an object without the component.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWorldFile,
    ::testing::Values(
        BadFile{"not JSON", "{\"objects\": [", "(document)", ""},
        BadFile{"an unknown top-level field", R"({"objetcs": []})", "(document)", "objetcs"},
        BadFile{"an object without a name", R"({"objects": [{"position": [0, 0, 0]}]})", "objects[0]", "name"},
        BadFile{"a misspelt field", "{\"objects\": [" + kRoom + R"("postion": [0, 1, 0]}]}]})", "Kitchen/Stove",
                "postion"},
        BadFile{"a vector of two", "{\"objects\": [" + kRoom + R"("scale": [1, 2]}]}]})", "Kitchen/Stove", "scale"},
        BadFile{"an unknown layer", "{\"objects\": [" + kRoom + R"("layer": "Floor"}]}]})", "Kitchen/Stove",
                "layer"},
        BadFile{"a material not in the file", "{\"objects\": [" + kRoom + R"("shape": "Cube", "material": "Oak"}]}]})",
                "Kitchen/Stove", "material"},
        BadFile{"an unknown collider type", "{\"objects\": [" + kRoom + R"("collider": "cone"}]}]})", "Kitchen/Stove",
                "collider.type"},
        BadFile{"a collider field of the wrong kind",
                "{\"objects\": [" + kRoom + R"("collider": {"type": "box", "trigger": "yes"}}]}]})", "Kitchen/Stove",
                "collider.trigger"},
        BadFile{"an unknown component type",
                "{\"objects\": [" + kRoom + R"("components": [{"type": "Stove"}]}]}]})", "Kitchen/Stove",
                "components[0].type"},
        BadFile{"a room name that is none",
                "{\"objects\": [" + kRoom +
                    R"("components": [{"type": "MeshCollector", "defaultPosition": ["Attic"]}]}]}]})",
                "Kitchen/Stove", "components[0].defaultPosition"},
        BadFile{"a reference to no object",
                "{\"objects\": [" + kRoom +
                    R"("components": [{"type": "MeshEnabler", "enableMeshs": ["Kitchen", "Attic"]}]}]}]})",
                "Kitchen/Stove", "components[0].enableMeshs[1]"},
        BadFile{"a reference to an object without the component",
                "{\"objects\": [" + kRoom +
                    R"("components": [{"type": "MeshEnabler", "disableMeshs": ["Kitchen"]}]}]}]})",
                "Kitchen/Stove", "components[0].disableMeshs[0]"},
        BadFile{"an unknown component field",
                "{\"objects\": [" + kRoom + R"("components": [{"type": "Rotator", "sped": 3}]}]}]})", "Kitchen/Stove",
                "components[0].sped"},
        BadFile{"a template that is none", "{\"objects\": [" + kRoom + R"("template": "Oven"}]}]})", "Kitchen/Stove",
                "template"},
        BadFile{"a bad colour", R"({"materials": {"Oak": [1, 0]}, "objects": []})", "material Oak", ""}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // googletest accepts only letters, digits and underscores in these names, so "a vector
            // of two" becomes a_vector_of_two. The cast keeps isalnum defined for chars with a
            // negative value.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(WorldLayout, TemplatesBuildUnderTheRootTheyAreGivenAndReferToTheirOwnParts) {
    engine::Engine engine;
    const WorldLayout layout = WorldLayout::Parse(R"({"templates": {"Kid": {"name": "Kid", "children": [
        {"name": "Volume", "collider": {"type": "box", "trigger": true},
         "components": [{"type": "MeshCollector", "defaultPosition": ["RatHouse"]}]},
        {"name": "Door", "components": [{"type": "MeshEnabler", "enableMeshs": ["../Volume"]}]}]}}, "objects": []})",
                                                  "test world");
    engine::GameObject& root = engine.createObject("Root");
    try {
        // ../Volume does exist beside Door, but the path climbs out of the object that carries the
        // reference, so the build must refuse it.
        layout.BuildTemplate("Kid", root);
        FAIL() << "a path leaving the object was taken";
    } catch (const WorldLayoutError& e) {
        EXPECT_EQ(e.object(), "template Kid/Door");
        EXPECT_EQ(e.field(), "components[0].enableMeshs[0]");
    }
    // The same volume is now referred to from the template's top object, by a path that only goes
    // down.
    const WorldLayout good = WorldLayout::Parse(R"({"templates": {"Kid": {"name": "Kid", "children": [
        {"name": "Volume", "collider": {"type": "box", "trigger": true},
         "components": [{"type": "MeshCollector", "defaultPosition": ["RatHouse"]}]}],
        "components": [{"type": "MeshEnabler", "enableMeshs": ["./Volume"]}]}}, "objects": []})",
                                                "test world");
    engine::GameObject& other = engine.createObject("Other");
    good.BuildTemplate("Kid", other);
    // The components of the template's top object land on the given root itself and not on a new
    // child.
    ASSERT_NE(other.getComponent<MeshEnabler>(), nullptr);
    EXPECT_EQ(other.getComponent<MeshEnabler>()->enableMeshs.at(0).get(),
              other.findChild("Volume")->getComponent<MeshCollector>());
}

} // namespace
} // namespace game
