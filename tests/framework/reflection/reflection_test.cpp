/*
 * Covers small reflection helpers: snake-case conversion, file hashing, choosing derived types
 * from a listed family, and member-wise copying. The family tests work on an explicit type list,
 * whose order decides the order of the results and of the visits. The copy test uses a class with
 * a plain, a shared, a reactive and a private member, since these need different handling.
 */
#include "engine/log/log.h"
#include "framework/reflection/copy_to.h"
#include "framework/reflection/family.h"
#include "framework/reflection/md5_utils.h"
#include "framework/reflection/string_extension.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace framework {
namespace {

namespace RE = ReflectionExtensions;

// A capital letter gets an underscore in front unless it starts the text, and a run of capitals is
// not kept together: "ABC" gives "a_b_c". Digits add none, so "x1Y" gives "x1_y".
TEST(StringExtension, ToSnakeCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"HelloWorld", "hello_world"}, {"ABC", "a_b_c"}, {"already_snake", "already_snake"}, {"", ""}, {"x1Y", "x1_y"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(StringExtension::ToSnakeCase(in), out) << in;
    }
}

TEST(MD5Utils, HashesFileBytesInUpperCaseHexAndGivesEmptyTextOnFailure) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("md5_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The third input is built with an explicit length of 3, since a plain literal would end at
    // its zero byte and the test would hash "a" alone.
    const std::pair<std::string, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {std::string("a\0b", 3), "70350F6027BCE3713F6B76473084309B"},
    };
    int n = 0;
    for (const auto& [bytes, digest] : cases) {
        const auto path = dir / std::to_string(n++);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read for hashing.
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(MD5Utils::GetMD5HashFromFile(path.string()), digest);
    }
    // Capturing starts after the readable files, so the single exception counted below belongs to
    // the missing one.
    engine::LogCapture log;
    EXPECT_EQ(MD5Utils::GetMD5HashFromFile((dir / "missing").string()), "");
    EXPECT_EQ(log.count(engine::LogLevel::Exception), 1u);
    std::filesystem::remove_all(dir);
}

struct Base {
    virtual ~Base() = default;
};
struct Abstract : Base {
    virtual void f() = 0;
};
struct First : Base {};
struct Second : Abstract {
    void f() override {}
};
struct Unrelated {};
using Family = di::TypeList<Base, Abstract, First, Unrelated, Second>;

TEST(Families, DerivedTypesAreTheConcreteMembersInFamilyOrder) {
    // Base is concrete and counts as a member of its own family. Abstract is left out, although
    // Second, which derives from it, is included.
    static_assert(std::is_same_v<RE::GetDerivedTypes<Base, Family>, di::TypeList<Base, First, Second>>);
    static_assert(std::is_same_v<RE::GetDerivedTypes<Abstract, Family>, di::TypeList<Second>>);
    static_assert(std::is_same_v<RE::GetSingleDerivedType<Abstract, Family>, Second>);
    RE::RequireSingleDerivedType<Abstract, Family>();

    std::vector<std::string_view> names;
    // Each type arrives wrapped in a tag object and is read back through its type member. That way
    // even Abstract, which cannot be instantiated, can be visited.
    RE::ForEachType<Family>([&](auto t) { names.push_back(di::shortTypeName<typename decltype(t)::type>()); });
    EXPECT_EQ(names, (std::vector<std::string_view>{"Base", "Abstract", "First", "Unrelated", "Second"}));
}

TEST(Families, RegisterFromDerivedTypePrefersAnotherClassOverTheBase) {
    auto scope = di::Scope::CreateRoot([](di::ContainerBuilder& b) {
        // Base itself, First and Second are all concrete candidates here. Resolving Base gives
        // First, which stands ahead of Second in Family.
        RE::RegisterFromDerivedType<Base, Family>(b, di::Lifetime::Singleton);
        RE::RegisterFromDerivedType<First, Family>(b, di::Lifetime::Singleton);
    });
    EXPECT_NE(dynamic_cast<First*>(scope->Resolve<Base>().get()), nullptr);
    const auto first = scope->Resolve<First>();
    const First& resolved = *first;
    EXPECT_EQ(typeid(resolved), typeid(First)); // no other derived class: the base itself
}

class Saved {
public:
    int Coins = 0;
    std::shared_ptr<std::vector<int>> Shared;
    engine::ReactiveProperty<int> Level{1};
    void setSecret(int s) { secret_ = s; }
    int secret() const { return secret_; }

private:
    int secret_ = 0;
    // Describing secret_ as a private member is what lets CopyTo reach it.
    BOOST_DESCRIBE_CLASS(Saved, (), (Coins, Shared, Level), (), (secret_))
};

TEST(CopyTo, CopiesEveryMemberShallowlyAndReactiveValuesInPlace) {
    Saved from;
    from.Coins = 5;
    from.Shared = std::make_shared<std::vector<int>>(3, 1);
    from.Level.setValue(4);
    from.setSecret(9);
    Saved to;
    int seen = 0;
    // The watcher is attached to the target before the copy. It sees 4 only if the value is set
    // through the target's own property, which keeps its subscribers.
    auto watch = to.Level.subscribe([&](int v) { seen = v; });
    RE::CopyTo(from, to);
    EXPECT_EQ(to.Coins, 5);
    EXPECT_EQ(to.Shared, from.Shared) << "shared, not cloned";
    EXPECT_EQ(to.secret(), 9);
    EXPECT_EQ(seen, 4);
    // The cast gives the null a type, so that the pointer overload is chosen. A null source is
    // reported by an exception.
    EXPECT_THROW(RE::CopyTo(static_cast<const Saved*>(nullptr), to), std::invalid_argument);
}

} // namespace
} // namespace framework
