#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Pointer id, x, ended, for every listed touch.
struct Seen {
    int id;
    float x;
    bool ended;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> seen(const UiSystem& ui) {
    std::vector<Seen> out;
    for (const auto& t : ui.touches()) {
        out.push_back({t.pointerId, t.position.x, t.ended});
    }
    return out;
}

TEST(Touches, HeldPointersAreListedInPressOrderAndALiftStaysForItsFrame) {
    enginetest::UiFixture f;
    f.ui.pointerInput().down(2, {10.0f, 10.0f});
    f.ui.pointerInput().down(0, {20.0f, 10.0f});
    f.engine.step();
    EXPECT_EQ(seen(f.ui), (std::vector<Seen>{{2, 10.0f, false}, {0, 20.0f, false}}));
    f.ui.pointerInput().move(2, {15.0f, 10.0f});
    f.ui.pointerInput().up(0, {25.0f, 10.0f});
    f.engine.step();
    EXPECT_EQ(seen(f.ui), (std::vector<Seen>{{2, 15.0f, false}, {0, 25.0f, true}}));
    f.engine.step();
    EXPECT_EQ(seen(f.ui), (std::vector<Seen>{{2, 15.0f, false}}));
    // A tap within one frame is seen once, already ended; a move of a pointer never pressed adds nothing.
    f.ui.pointerInput().down(5, {30.0f, 10.0f});
    f.ui.pointerInput().up(5, {30.0f, 10.0f});
    f.ui.pointerInput().move(7, {40.0f, 10.0f});
    f.engine.step();
    EXPECT_EQ(seen(f.ui), (std::vector<Seen>{{2, 15.0f, false}, {5, 30.0f, true}}));
}

} // namespace
} // namespace engine
