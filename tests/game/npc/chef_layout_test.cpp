/*
 * Checks that a world file with a faulty chef component is refused, with an error that names the
 * object and the field at fault. Each case supplies the text of one component, which is pasted
 * into the same small world, and building that world must throw.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/world/world_layout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace game {
namespace {

// One faulty component text and the field path that the error must name.
struct BadChefFile {
    std::string what;
    std::string components;
    std::string field;
    // GoogleTest finds this function by its name and prints the description instead of raw bytes.
    friend void PrintTo(const BadChefFile& bad, std::ostream* out) { *out << bad.what; }
};

class BadChefWorldFile : public ::testing::TestWithParam<BadChefFile> {};

TEST_P(BadChefWorldFile, FailsNamingTheField) {
    engine::LogCapture log;
    engine::Engine engine;
    const BadChefFile& bad = GetParam();
    // Spot is there so that the path "Kitchen/Spot" in the work list case leads to a real object,
    // leaving the empty list as the fault.
    const std::string text = R"({"objects": [{"name": "Kitchen", "children": [{"name": "Spot"}, {"name": "Chef", )"
                             R"("components": [)" +
                             bad.components + "]}]}]}";
    try {
        // Parsing and building share the try block, so the error may come from either step.
        WorldLayout::Parse(text, "chef world").Build(engine.scenes().activeScene());
        FAIL() << "built a bad file: " << bad.what;
    } catch (const WorldLayoutError& e) {
        EXPECT_EQ(e.object(), "Kitchen/Chef") << e.what();
        EXPECT_EQ(e.field(), bad.field) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadChefWorldFile,
    ::testing::Values(
        BadChefFile{"a misspelt tuning field",
                    R"({"type": "ChiefBehaviourController", "chiefDataConfig": {"PatrolTme": 3}})",
                    "components[0].chiefDataConfig.PatrolTme"},
        BadChefFile{"a tuning value that is no number",
                    R"({"type": "ChiefBehaviourController", "chiefDataConfig": {"PatrolTime": "long"}})",
                    "components[0].chiefDataConfig.PatrolTime"},
        BadChefFile{"no tuning", R"({"type": "ChiefBehaviourController"})", "components[0].chiefDataConfig"},
        BadChefFile{"a work list without a spot",
                    R"({"type": "BotChiefWorkAreaPosition", "preparePos": ["Kitchen/Spot"], "cookPos": [],)"
                    R"( "cleanPos": ["Kitchen/Spot"]})",
                    "components[0].cookPos"},
        BadChefFile{"a sight layer that is none",
                    R"({"type": "FieldOfView", "TargetMask": ["Rat"], "ObstacleMask": []})",
                    "components[0].TargetMask"}),
    [](const ::testing::TestParamInfo<BadChefFile>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // GoogleTest allows letters, digits and underscores in case names, so "no tuning"
            // becomes "no_tuning". The cast matters because isalnum is undefined for negative char
            // values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
} // namespace game
