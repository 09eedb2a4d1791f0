/*
 * Checks the reader of the sprite catalogue on small inline JSON documents: the keys keep their
 * order, a missing size becomes 128, and malformed input ends in an exception whose message names
 * the problem.
 */
#include "game/ui/sprite_catalogue.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace game {
namespace {

TEST(SpriteCatalogue, ReadsTheKeysInOrderWithTheirSize) {
    const auto catalogue = SpriteCatalogue::Parse(R"({"size": [64, 32], "sprites": ["b", "a"]})");
    EXPECT_EQ(catalogue.keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_FLOAT_EQ(catalogue.size.x, 64.0f);
    EXPECT_FLOAT_EQ(catalogue.size.y, 32.0f);
    EXPECT_FLOAT_EQ(SpriteCatalogue::Parse(R"({"sprites": []})").size.x, 128.0f) << "the size is optional";
}

TEST(SpriteCatalogue, AWrongDocumentFailsSayingWhatIsWrong) {
    // The second field is only a part of the expected message. Positions count from zero, so the 3
    // in the list "a", 3 is reported as sprite 1.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"[]", "not a JSON object"},
        {R"({"size": [1, 1]})", "no \"sprites\" list"},
        {R"({"sprites": ["a", 3]})", "sprite 1 of the catalogue is not a key"},
        {R"({"sprites": [""]})", "sprite 0 of the catalogue is not a key"},
        {R"({"sprites": ["a", "a"]})", "lists \"a\" twice"},
        {R"({"size": [0, 5], "sprites": []})", "\"size\" is not two positive numbers"},
        {R"({"size": [5], "sprites": []})", "\"size\" is not two positive numbers"},
    };
    for (const auto& c : cases) {
        try {
            SpriteCatalogue::Parse(c.json);
            // Reached only when Parse did not throw. Another type of exception passes the catch
            // below and fails the test too.
            ADD_FAILURE() << c.json << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

} // namespace
} // namespace game
