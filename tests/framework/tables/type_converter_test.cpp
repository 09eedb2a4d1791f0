/*
 * Checks, one kind of type at a time, how table cell text becomes a typed value and how the value
 * is written back. Most tests call ConvertFromString and ConvertToString directly; failures go
 * through FailureOf, which turns an exception into its message so that the exact wording can be
 * compared with ConversionMessage. The types in convert_test stand for a plain enumeration, a flag
 * enumeration and a structure without a rule of its own. One test swaps a converter in the
 * process-wide TypeConverterCache and has to take it out again, because the other tests rely on
 * the built-in rules.
 */
#include "framework/tables/default_type_converter.h"
#include "framework/tables/guid.h"
#include "framework/tables/type_converter.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace convert_test {

// The gap between 1 and 5 matters: it leaves numbers such as 3 that fit the type but have no name,
// and makes the value of VeryDark differ from its position.
enum class Shade { Light = 0, Dark = 1, VeryDark = 5 };
BOOST_DESCRIBE_ENUM(Shade, Light, Dark, VeryDark)

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
// Reading with these generated functions needs both keys, x and y; a missing one is an exception
// from the JSON library.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Point, x, y)

enum class Access { None = 0, Read = 1, Write = 2, Share = 4 };
BOOST_DESCRIBE_ENUM(Access, None, Read, Write, Share)

} // namespace convert_test

// This must stand before the first conversion of Access is instantiated, and outside convert_test,
// since a specialization belongs to a namespace that encloses its template.
template <>
struct framework::IsFlagEnumeration<convert_test::Access> : std::true_type {};

namespace framework {
namespace {

using convert_test::Access;
using convert_test::Point;
using convert_test::Shade;

// The text appears exactly as it was passed in, untrimmed, and the message ends with a line break.
// For a list the text and type are those of the failing element.
std::string ConversionMessage(const std::string& text, const std::string& type) {
    return "The conversion cannot be performed.\n    Text: '" + text + "'\n    MemberType: " + type + "\n";
}

// Returns a fixed text when nothing is thrown, so a test can either compare the full message or
// just require that it differs from "no failure". Exceptions not derived from std::exception pass
// through to the test framework.
template <class T>
std::string FailureOf(std::string_view text) {
    try {
        ConvertFromString<T>(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

// Space around the number is dropped, space inside it is not. Leading zeros stay decimal, so "007"
// is 7, while "0x10" and "12.0" fail instead of being read up to the first odd character.
TEST(TypeConverter, IntegersAllowSpaceAndOneSignOnly) {
    struct Case {
        std::string_view text;
        int value;
    };
    for (auto [text, value] : {Case{"12", 12}, Case{" 12 ", 12}, Case{"\t+12\r", 12}, Case{"-7", -7}, Case{"007", 7}}) {
        EXPECT_EQ(ConvertFromString<int>(text), value) << text;
    }
    // 2147483648 is one more than the largest 32-bit int, so overflow has to give the same message
    // as malformed text.
    for (std::string text : {"12.0", "", " ", "abc", "1 2", "+-1", "--1", "2147483648", "0x10"}) {
        EXPECT_EQ(FailureOf<int>(text), ConversionMessage(text, "int")) << text;
    }
    // An 8-bit type is read as a number, not as a character, and 256 fails rather than wrapping to
    // 0. Likewise "-1" must not become the largest unsigned value.
    EXPECT_EQ(ConvertFromString<std::uint8_t>("255"), 255);
    EXPECT_NE(FailureOf<std::uint8_t>("256"), "no failure");
    EXPECT_NE(FailureOf<unsigned>("-1"), "no failure");
    EXPECT_EQ(ConvertFromString<std::int64_t>("-9000000000"), -9000000000LL);
}

// Numbers other than 0 and 1 are refused, so "2" and "-1" do not count as true, and a word has to
// be complete: "tru" fails.
TEST(TypeConverter, BooleansTakeWordsInAnyCaseOrZeroAndOne) {
    struct Case {
        std::string_view text;
        bool value;
    };
    for (auto [text, value] :
         {Case{"TRUE", true}, Case{"true", true}, Case{" False ", false}, Case{"0", false}, Case{"1", true}}) {
        EXPECT_EQ(ConvertFromString<bool>(text), value) << text;
    }
    for (std::string text : {"2", "", "yes", "-1", "tru"}) {
        EXPECT_EQ(FailureOf<bool>(text), ConversionMessage(text, "bool")) << text;
    }
}

TEST(TypeConverter, FloatsUseADecimalPointAndWriteTheShortestText) {
    EXPECT_FLOAT_EQ(ConvertFromString<float>("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ConvertFromString<float>(" -2e3 "), -2000.0f);
    EXPECT_FLOAT_EQ(ConvertFromString<float>("+.25"), 0.25f);
    EXPECT_DOUBLE_EQ(ConvertFromString<double>("0.1"), 0.1);
    // A comma is no decimal separator here, and a C++ suffix such as f makes the whole text
    // invalid.
    for (std::string text : {"1,5", "", "1.5f", "--1"}) {
        EXPECT_EQ(FailureOf<float>(text), ConversionMessage(text, "float")) << text;
    }
    // A float has to be formatted as a float: widened to double first, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(ConvertToString(0.1f), "0.1");
    EXPECT_EQ(ConvertToString(0.1), "0.1");
    EXPECT_EQ(ConvertToString(-2.0f), "-2");
    // Compared with exact equality, because the shortest text must still identify the same float.
    EXPECT_EQ(ConvertFromString<float>(ConvertToString(3.14159274f)), 3.14159274f);
}

// Names are case-sensitive, but a number is taken without checking that it has a name. Such a
// value is written back as its number, so 3 survives the trip in both directions.
TEST(TypeConverter, EnumerationsTakeTheExactNameOrAnyNumber) {
    EXPECT_EQ(ConvertFromString<Shade>("Dark"), Shade::Dark);
    EXPECT_EQ(ConvertFromString<Shade>("VeryDark"), Shade::VeryDark);
    EXPECT_EQ(ConvertFromString<Shade>("5"), Shade::VeryDark);
    EXPECT_EQ(static_cast<int>(ConvertFromString<Shade>("3")), 3);
    for (std::string text : {"dark", "DARK", "", "Dark2"}) {
        EXPECT_EQ(FailureOf<Shade>(text), ConversionMessage(text, "convert_test::Shade")) << text;
    }
    EXPECT_EQ(ConvertToString(Shade::Dark), "Dark");
    EXPECT_EQ(ConvertToString(static_cast<Shade>(3)), "3");
}

// " x " is trimmed to x, yet a single space is itself a valid char and must not be trimmed away.
// Strings keep their spaces when read, but one made of spaces alone is written as an empty cell.
TEST(TypeConverter, CharsAndStrings) {
    EXPECT_EQ(ConvertFromString<char>("x"), 'x');
    EXPECT_EQ(ConvertFromString<char>(" x "), 'x');
    EXPECT_EQ(ConvertFromString<char>(" "), ' ');
    EXPECT_NE(FailureOf<char>("xy"), "no failure");
    EXPECT_NE(FailureOf<char>(""), "no failure");
    EXPECT_EQ(ConvertFromString<std::string>(""), "");
    EXPECT_EQ(ConvertFromString<std::string>(" a b "), " a b ");
    EXPECT_EQ(ConvertToString(std::string("  ")), "");
}

// An empty cell gives no elements, while an empty part between commas is an element: "" for
// strings and a failure for int. That failure reports the empty part and the element type, not the
// whole cell and the vector.
TEST(TypeConverter, ListsSplitAtCommasAndAnEmptyCellIsAnEmptyList) {
    EXPECT_EQ(ConvertFromString<std::vector<int>>("1,2,3"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ConvertFromString<std::vector<int>>("").empty());
    EXPECT_EQ(ConvertFromString<std::vector<std::string>>("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(FailureOf<std::vector<int>>("1,,3"), ConversionMessage("", "int"));
    EXPECT_EQ(ConvertToString(std::vector<int>{1, 2, 3}), "1,2,3");
}

// Parts after the second colon-separated one are ignored, so "1:2:3" yields key 1 with value 2. A
// repeated key fails instead of overwriting the earlier item, and so does an item without a colon.
TEST(TypeConverter, MapsSplitItemsAtCommasAndPairsAtColons) {
    using TextMap = std::map<std::string, int>;
    using IntMap = std::map<int, int>;
    auto map = ConvertFromString<TextMap>("a:1,b:2");
    EXPECT_EQ(map, (TextMap{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(ConvertFromString<TextMap>("").empty());
    EXPECT_EQ(ConvertFromString<IntMap>("1:2:3"), (IntMap{{1, 2}}));
    EXPECT_EQ(FailureOf<TextMap>("a:1,a:2"), "An item with the same key has already been added. Key: a");
    EXPECT_NE(FailureOf<TextMap>("a:1,b"), "no failure");
    EXPECT_EQ(ConvertToString(map), "a:1,b:2");
}

// A wholly empty cell gives a default pair, but a cell with some text must have enough parts.
// Vectors are split at "|" instead of ":", and "|" alone fails because its two parts are empty.
TEST(TypeConverter, PairsTriplesAndVectorsFailOnAMissingPart) {
    using Pair = std::pair<std::string, int>;
    using Triple = std::tuple<int, int, int>;
    EXPECT_EQ(ConvertFromString<Pair>("a:1"), (Pair{"a", 1}));
    EXPECT_EQ(ConvertFromString<Pair>(""), (Pair{}));
    EXPECT_NE(FailureOf<Pair>("a"), "no failure");
    EXPECT_EQ((ConvertFromString<Triple>("1:2:3")), (Triple{1, 2, 3}));
    EXPECT_NE((FailureOf<Triple>("1:2")), "no failure");
    EXPECT_EQ(ConvertToString(Triple{1, 2, 3}), "1:2:3");

    auto v = ConvertFromString<engine::Vector2>("1.5|-2");
    EXPECT_EQ(v, engine::Vector2(1.5f, -2.0f));
    EXPECT_EQ(ConvertToString(v), "1.5|-2");
    EXPECT_EQ(ConvertFromString<engine::Vector3>("1|2|3.5"), engine::Vector3(1, 2, 3.5f));
    for (std::string text : {"1.5", "1.5|x", "|"}) {
        EXPECT_NE(FailureOf<engine::Vector2>(text), "no failure") << text;
    }
    EXPECT_NE(FailureOf<engine::Vector3>("1|2"), "no failure");
}

// Text that is present goes through the rule of the inner type, which is why the failure names int
// and not the optional.
TEST(TypeConverter, OptionalIsEmptyForAnEmptyCell) {
    EXPECT_FALSE(ConvertFromString<std::optional<int>>("").has_value());
    EXPECT_EQ(ConvertFromString<std::optional<int>>("4"), 4);
    EXPECT_EQ(FailureOf<std::optional<int>>("x"), ConversionMessage("x", "int"));
    EXPECT_EQ(ConvertToString(std::optional<int>{}), "");
}

TEST(TypeConverter, SetsHaveNoCellForm) {
    std::string message =
        "Converting IEnumerable types is not supported for a single field. If you want to do this, create your own "
        "ITypeConverter and register it in the TypeConverterFactory by calling AddConverter.";
    EXPECT_EQ(FailureOf<std::set<int>>("1,2"), message);
}

// An empty cell gives a default Point without being parsed as JSON. A parse error is reported in
// the common conversion message rather than in the JSON library's own words.
TEST(TypeConverter, OtherTypesAreReadAsJson) {
    EXPECT_EQ(ConvertFromString<Point>(R"({"x":1,"y":2})"), (Point{1, 2}));
    EXPECT_EQ(ConvertFromString<Point>(""), Point{});
    EXPECT_EQ(FailureOf<Point>("{x:1"), ConversionMessage("{x:1", "convert_test::Point"));
    EXPECT_EQ(ConvertToString(Point{3, 4}), R"({"x":3,"y":4})");
}

// Digits are taken in pairs, in either case and with or without 0x. "0x0A0" has three digits, so
// its last one has no partner and the text must fail.
TEST(TypeConverter, ByteArraysReadHexWithoutReadingPastTheText) {
    using Bytes = std::vector<std::byte>;
    EXPECT_EQ(ConvertFromString<Bytes>("0x0A0b"), (Bytes{std::byte{0x0A}, std::byte{0x0B}}));
    EXPECT_EQ(ConvertFromString<Bytes>("FF"), (Bytes{std::byte{0xFF}}));
    EXPECT_EQ(ConvertToString(Bytes{std::byte{0x0A}, std::byte{0xFF}}), "0x0AFF");
    for (std::string text : {"0x0A0", "0xZZ", "F", "0x0"}) {
        EXPECT_NE(FailureOf<Bytes>(text), "no failure") << text;
    }
    // With explicit options the 0x prefix is written only on request, so these two give "01-02"
    // and not "0x01-02".
    ByteArrayConverter dashes(ByteArrayConverterOptions::Hexadecimal | ByteArrayConverterOptions::HexDashes);
    EXPECT_EQ(dashes.ToString(Bytes{std::byte{1}, std::byte{2}}), "01-02");
    EXPECT_EQ(dashes.FromString("01-02"), (Bytes{std::byte{1}, std::byte{2}}));

    // Four bytes make one full group of three, "aGkh", and one byte left over, "Pw==", so the
    // padding is covered too.
    ByteArrayConverter base64(ByteArrayConverterOptions::Base64);
    Bytes hello{std::byte{'h'}, std::byte{'i'}, std::byte{'!'}, std::byte{'?'}};
    EXPECT_EQ(base64.ToString(hello), "aGkhPw==");
    EXPECT_EQ(base64.FromString("aGkhPw=="), hello);
    EXPECT_THROW(base64.FromString("a$=="), TypeConversionException);
}

// The check happens in the constructor, before any conversion, and the message lists the names of
// the given options.
TEST(TypeConverter, ByteArrayOptionsMixingHexAndBase64Fail) {
    try {
        ByteArrayConverter(ByteArrayConverterOptions::Base64 | ByteArrayConverterOptions::HexInclude0x);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "ByteArrayConverter must be configured exclusively with HexDecimal options, "
                                         "or exclusively with Base64 options.  Was Base64, HexInclude0x");
    }
}

class UpperCaseText : public ITypeConverter {
public:
    std::any ConvertFromString(std::string_view text) const override {
        std::string upper(text);
        for (char& c : upper) {
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char can hold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return upper;
    }
    // any_cast needs the exact type, so the value must hold a std::string and not a string literal
    // or view.
    std::string ConvertToString(const std::any& value) const override { return std::any_cast<std::string>(value); }
};

// The list converter has to look up its element's converter through the cache for "ab" to arrive
// as "AB".
TEST(TypeConverter, ARegisteredConverterReplacesTheRuleAlsoInsideLists) {
    auto& cache = TypeConverterCache::Instance();
    cache.AddConverter(typeid(std::string), std::make_shared<UpperCaseText>());
    auto list = ConvertFromString<std::vector<std::string>>("ab,c");
    // Removed before the checks, since the cache outlives this test. The "ab" read further down
    // shows that the built-in rule is back.
    cache.RemoveConverter(typeid(std::string));
    EXPECT_EQ(list, (std::vector<std::string>{"AB", "C"}));
    EXPECT_EQ(ConvertFromString<std::string>("ab"), "ab");
    EXPECT_THROW(cache.AddConverter(typeid(int), nullptr), std::invalid_argument);
}

// Named values are joined bit by bit: Read, Write is 1 | 2 = 3 and Share,Read is 4 | 1 = 5. Space
// after the comma is allowed, an empty name on either side of it is not.
TEST(TypeConverter, FlagEnumerationsCombineCommaSeparatedNames) {
    EXPECT_EQ(ConvertFromString<Access>("Read, Write"), static_cast<Access>(3));
    EXPECT_EQ(ConvertFromString<Access>("Share,Read"), static_cast<Access>(5));
    EXPECT_EQ(ConvertFromString<Access>("6"), static_cast<Access>(6));
    EXPECT_EQ(ConvertFromString<Access>("Write"), Access::Write);
    for (const char* bad : {"Read,write", "Read,", ",Read", "Read;Write"}) {
        EXPECT_EQ(FailureOf<Access>(bad), ConversionMessage(bad, "convert_test::Access")) << bad;
    }
    EXPECT_THROW(ConvertFromString<Shade>("Light,Dark"), std::exception) << "only flag enumerations combine";
}

TEST(TypeConverter, ReadOnlyCollectionsReadAsListsAndAreNeverWritten) {
    auto collection = ConvertFromString<ReadOnlyCollection<int>>("4,5");
    ASSERT_EQ(collection.size(), 2u);
    EXPECT_EQ(collection[1], 5);
    EXPECT_EQ(ConvertFromString<ReadOnlyCollection<int>>("").size(), 0u);
    EXPECT_THROW(ConvertToString(collection), std::logic_error);
}

TEST(TypeConverter, DatesReadTheRoundTripFormInUniversalTime) {
    using Clock = std::chrono::system_clock;
    using namespace std::chrono;
    // A count of whole seconds in universal time. The case that adds 700 nanoseconds converts
    // implicitly to the clock's time_point, which compiles only where system_clock ticks in
    // nanoseconds.
    const auto noon = sys_days(year(2024) / 5 / 1) + hours(12) + minutes(30) + seconds(45);
    struct Case {
        const char* text;
        Clock::time_point expected;
    };
    // An offset is subtracted to reach universal time: 14:30 at +02:00 and 10:00 at -02:30 are
    // both 12:30. Text without a mark is taken as universal already. Anything outside the exact
    // form, an impossible day such as 30 February, or the last second of 1752 gives the default
    // time point, not an exception.
    const Case cases[] = {
        {"2024-05-01T12:30:45.0000000Z", noon},
        {"2024-05-01T12:30:45.0000000", noon},
        {"2024-05-01T14:30:45.0000000+02:00", noon},
        {"2024-05-01T10:00:45.0000000-02:30", noon},
        {"2024-05-01T12:30:45.1234567Z", noon + microseconds(123456) + nanoseconds(700)},
        {"", Clock::time_point{}},
        {"2024-05-01T12:30:45Z", Clock::time_point{}},
        {"2024-05-01 12:30:45.0000000Z", Clock::time_point{}},
        {"2024-02-30T12:30:45.0000000Z", Clock::time_point{}},
        {"2024-05-01T12:30:45.0000000+2:00", Clock::time_point{}},
        {"1752-12-31T23:59:59.0000000Z", Clock::time_point{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertFromString<Clock::time_point>(c.text), c.expected) << c.text;
    }
    // Fractions of a second are written as zeros, so the 900 ms are lost and just whole seconds
    // survive the round trip. The text carries no Z, which works because unmarked text reads as
    // universal time.
    EXPECT_EQ(ConvertToString<Clock::time_point>(noon + milliseconds(900)), "2024-05-01T12:30:45.0000000");
    EXPECT_EQ(ConvertFromString<Clock::time_point>(ConvertToString<Clock::time_point>(noon)), noon);
}

// All accepted forms end up as the same lower-case hyphenated text. Failures are
// std::invalid_argument here, not the common conversion message.
TEST(TypeConverter, GuidsReadTheStandardFormsAndFailOnOthers) {
    const std::string hyphenated = "0f8fad5b-d9cb-469f-a165-70867728950e";
    for (const char* text : {"0f8fad5b-d9cb-469f-a165-70867728950e", "0F8FAD5BD9CB469FA16570867728950E",
                             "{0f8fad5b-d9cb-469f-a165-70867728950e}", "(0F8FAD5B-D9CB-469F-A165-70867728950E)",
                             " 0f8fad5b-d9cb-469f-a165-70867728950e "}) {
        EXPECT_EQ(ConvertToString(ConvertFromString<Guid>(text)), hyphenated) << text;
    }
    // The third text has the right length of 36 but a hyphen too few, so length alone does not
    // decide. Braces need the hyphens inside, and the closing bracket must match the opening one.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb-469f-a165-70867728950e0",
                            "{0F8FAD5BD9CB469FA16570867728950E}", "0f8fad5b-d9cb-469f-a165-70867728950g",
                            "{0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
        EXPECT_THROW(ConvertFromString<Guid>(bad), std::invalid_argument) << bad;
    }
}

TEST(TypeConverter, UrisMustBeAbsolute) {
    EXPECT_EQ(ConvertFromString<Uri>("https://example.test/a?b=1").text, "https://example.test/a?b=1");
    EXPECT_EQ(ConvertFromString<Uri>("mailto:rat@example.test").text, "mailto:rat@example.test");
    for (const char* bad : {"", "/relative/path", "example.test", "1http://x", "http://a b", "http:"}) {
        EXPECT_EQ(FailureOf<Uri>(bad), ConversionMessage(bad, "framework::Uri")) << bad;
    }
}

} // namespace
} // namespace framework
