/*
 * Checks that colour text is turned into an engine colour, and that a box group given only a name
 * carries default colours and padding.
 */
#include "framework/soundpool/editor_attributes.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(EditorAttributes, ColoursParseWithOrWithoutHashAndFallBackToWhite) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    const engine::Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};
    // With eight digits the last two are alpha, so #00000080 is black at 128/255. A wrong length
    // or a digit outside hexadecimal gives white.
    for (const Case c : {Case{"#808080", grey}, Case{"808080", grey}, Case{"#00000080", {0, 0, 0, 128 / 255.0f}},
                         Case{"#80808", engine::Color::white()}, Case{"#GG0000", engine::Color::white()},
                         Case{"", engine::Color::white()}}) {
        EXPECT_EQ(ParseHtmlColor(c.text), c.expected) << c.text;
    }
    JRV_BoxGroupAttribute group("Sounds");
    EXPECT_EQ(group.color_BG, grey);
    EXPECT_EQ(group.color_Text, engine::Color::black());
    EXPECT_FLOAT_EQ(group.fPadding, 4.0f);
}

} // namespace
} // namespace framework
