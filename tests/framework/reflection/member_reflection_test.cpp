#include "framework/reflection/constructors.h"
#include "framework/reflection/date_time_extensions.h"
#include "framework/reflection/family.h"
#include "framework/reflection/member_reflection.h"
#include "framework/reflection/type_extension.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace framework {
namespace {

namespace RE = ReflectionExtensions;
using boost::describe::mod_private;
using boost::describe::mod_public;

class Root {
public:
    int rootField = 0;

private:
    int hidden_ = 0;
    // Describing the class inside its own body gives the description access to hidden_, so private
    // fields can be listed too.
    BOOST_DESCRIBE_CLASS(Root, (), (rootField), (), (hidden_))
};

class Middle : public Root {
public:
    int middleField = 0;
    // Level_ is the storage for Level(): the accessor's name plus a trailing underscore is what
    // pairs them.
    int Level_ = 0;
    int Level() const { return Level_; }
    void Reset() {}
    BOOST_DESCRIBE_CLASS(Middle, (Root), (middleField, Level_, Level, Reset), (), ())
};

class Leaf : public Middle {
public:
    int leafField = 0;
    BOOST_DESCRIBE_CLASS(Leaf, (Middle), (leafField), (), ())
};

// Reduces a member list to its names in their given order, so that one comparison checks both
// content and order.
std::vector<std::string> namesOf(const RE::MemberList& members) {
    std::vector<std::string> names;
    for (const auto& m : members) {
        names.emplace_back(m.Name);
    }
    return names;
}

TEST(MemberReflection, AllFieldsListTheRootFirstAndRecursiveFieldsTheClassFirst) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesOf(RE::GetAllFields<Leaf>()), (Names{"rootField", "hidden_", "middleField", "Level_", "leafField"}));
    EXPECT_EQ(namesOf(RE::GetAllFields<Leaf, mod_public>()),
              (Names{"rootField", "middleField", "Level_", "leafField"}));
    EXPECT_EQ(namesOf(RE::GetAllFields<Leaf, mod_private>()), (Names{"hidden_"}));
    // The order of the classes is reversed here, while the fields within each class keep their
    // described order: middleField still comes before Level_.
    EXPECT_EQ(namesOf(ReflectionUtils::GetRecursiveFields<Leaf>()),
              (Names{"leafField", "middleField", "Level_", "rootField", "hidden_"}));
    // accessors are the properties; a member function that returns nothing is not one
    EXPECT_EQ(namesOf(RE::GetAllProperties<Leaf>()), (Names{"Level"}));
    // The declaring type names the class that holds the field, even when the list was asked for
    // through Leaf.
    EXPECT_EQ(RE::GetAllFields<Leaf>()[0].DeclaringType, FullTypeName<Root>());
}

TEST(MemberReflection, BackingFieldNamesConvertBothWays) {
    struct Case {
        const char* name;
        bool isBacking;
        const char* backing;
        const char* property;
    };
    // A lone underscore does not count as a storage name, since nothing would remain once it was
    // removed. It is treated as a property name instead: storage "__", which converts back to "_".
    const Case cases[] = {
        {"Level", false, "Level_", "Level"},
        {"Level_", true, "Level_", "Level"},
        {"_", false, "__", "_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RE::IsBackingFieldName(c.name), c.isBacking) << c.name;
        // Converting a name that is already a storage name leaves it as it is: "Level_" does not
        // become "Level__".
        EXPECT_EQ(RE::ToBackingFieldName(c.name), c.backing) << c.name;
        EXPECT_EQ(RE::ToPropertyName(c.name), c.property) << c.name;
        EXPECT_EQ(RE::ToPropertyName(RE::ToBackingFieldName(c.name)), c.property) << c.name;
    }
}

TEST(MemberReflection, PropertyAndStorageFindEachOtherInTheDeclaringClass) {
    // Level is the only accessor in the chain, as Reset returns nothing, so index 0 is certain to
    // be it.
    const auto level = RE::GetAllProperties<Leaf>().at(0);
    const auto storage = RE::ToBackingFieldInfo(level);
    ASSERT_TRUE(storage.has_value());
    EXPECT_EQ(storage->Name, "Level_");
    EXPECT_TRUE(RE::IsBackingField(*storage));
    EXPECT_EQ(storage->DeclaringType, FullTypeName<Middle>());
    const auto back = RE::ToPropertyInfo(*storage);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, level);
    // a field without an accessor of its name, and a private storage field, find nothing
    EXPECT_FALSE(RE::ToPropertyInfo(RE::GetAllFields<Leaf>().at(2)).has_value());
    // In root-first order index 1 is hidden_ and index 2, used above, is middleField. The trailing
    // underscore of hidden_ is not enough, because Root describes no accessor to go with it.
    EXPECT_FALSE(RE::ToPropertyInfo(RE::GetAllFields<Leaf>().at(1)).has_value());
}

struct Dependency {};
// The Dependencies list states the constructor's parameter types, which is how the helpers know
// what to pass.
struct Built {
    using Dependencies = di::Deps<Dependency>;
    explicit Built(std::shared_ptr<Dependency> d) : dependency(std::move(d)) {}
    std::shared_ptr<Dependency> dependency;
};
struct Plain {
    int value = 7;
};

TEST(Constructors, TheOneConstructorIsTheDeclaredDependenciesOne) {
    auto dependency = std::make_shared<Dependency>();
    // The helper returns a callable, hence the second pair of parentheses. Plain declares no
    // dependencies, so its callable takes no arguments.
    EXPECT_EQ(RE::GetSingleConstructor<Built>()(dependency)->dependency, dependency);
    EXPECT_EQ(RE::GetSingleConstructor<Plain>()()->value, 7);
    // without arguments every dependency takes its default, none
    EXPECT_EQ(RE::GetEmptyConstructor<Built>()()->dependency, nullptr);
    EXPECT_EQ(RE::GetEmptyConstructor<Plain>()()->value, 7);
}

template <class... T>
struct Generic {};
template <class... T>
struct OtherGeneric {};
struct FromGeneric : Generic<int> {};
struct FromFrom : FromGeneric {};

TEST(TypeExtension, GenericDefinitionTests) {
    static_assert(RE::IsGenericTypeOf<Generic<int, char>, Generic>);
    // This test looks at the type itself and ignores base classes. IsSubclassOfRawGeneric below
    // does climb them, and reaches Generic<int> from FromFrom through two levels of inheritance.
    static_assert(!RE::IsGenericTypeOf<FromGeneric, Generic>);
    static_assert(!RE::IsGenericTypeOf<Generic<int>, OtherGeneric>);
    static_assert(TypeExtension::IsSubclassOfRawGeneric<Generic<int>, Generic>); // the class itself counts
    static_assert(TypeExtension::IsSubclassOfRawGeneric<FromFrom, Generic>);
    static_assert(!TypeExtension::IsSubclassOfRawGeneric<FromFrom, OtherGeneric>);
    static_assert(!TypeExtension::IsSubclassOfRawGeneric<Plain, Generic>);
}

struct Tag {
    const char* text;
};
struct SpecialTag : Tag {};
struct Other {
    int n;
};
struct Tagged {
    // The inner braces initialise the Tag base of SpecialTag, which is an aggregate without
    // members of its own.
    static constexpr auto kAttributes = std::tuple{Other{3}, SpecialTag{{"special"}}};
};
// It declares nothing, yet kAttributes is found through the base class, so the attribute list is
// inherited.
struct InheritsTags : Tagged {};

TEST(TypeExtension, CustomAttributesByClassIncludingDerivedAttributesAndInheritedLists) {
    // Asking for Tag finds the SpecialTag entry, because a derived attribute matches as well. The
    // string_view makes this a comparison of characters rather than of pointers.
    static_assert(std::string_view(TypeExtension::GetCustomAttribute<Tag, Tagged>()->text) == "special");
    static_assert(TypeExtension::GetCustomAttribute<Other, InheritsTags>()->n == 3);
    static_assert(!TypeExtension::GetCustomAttribute<Tag, Plain>().has_value());
    const InheritsTags object;
    EXPECT_EQ(std::string(TypeExtension::GetCustomAttribute<Tag>(object)->text), "special");
}

struct Polymorphic {
    virtual ~Polymorphic() = default;
};
struct ClassMember : Polymorphic {};
struct AbstractMember : Polymorphic {
    virtual void f() = 0;
};
// Without a virtual function this base is not polymorphic, which is what sets it and ValueMember
// apart from the classes above.
struct ValueBase {};
struct ValueMember : ValueBase {};
using Module = di::TypeList<ClassMember, ValueMember, AbstractMember, Polymorphic>;

TEST(Families, ClassDiscoveryForms) {
    // The result follows the order of Module, includes the base itself because it is concrete, and
    // drops AbstractMember.
    static_assert(std::is_same_v<ReflectionUtils::GetAllDerivedTypes<Polymorphic, Module>,
                                 di::TypeList<ClassMember, Polymorphic>>);
    // value types are not classes here
    static_assert(std::is_same_v<ReflectionUtils::GetAllDerivedTypes<ValueBase, Module>, di::TypeList<>>);
    // This form has no such restriction on value types, so ValueMember is found.
    static_assert(std::is_same_v<ReflectionUtils::GetAllDriveType<ValueBase, Module>, di::TypeList<ValueMember>>);
    static_assert(std::is_same_v<ReflectionUtils::GetTypesSafely<Module>, Module>);
}

TEST(DateTimeExtensions, TimestampsKeepTheMomentAndCarryTheOffset) {
    using namespace std::chrono;
    const auto moment = sys_days{2024y / March / 5} + 13h + 7min;
    const auto utc = DateTimeExtensions::GetTimestamp(moment);
    EXPECT_EQ(utc.Offset, minutes{0});
    EXPECT_EQ(utc.ToString(), "2024-03-05T13:07:00+00:00");
    // 15:07 local time at an offset of 120 minutes is 13:07 UTC, the same moment as above. The
    // text shows the local time together with its offset, so the two strings differ while
    // UtcDateTime agrees.
    const auto local = DateTimeExtensions::GetTimestamp(local_days{2024y / March / 5} + 15h + 7min, minutes{120});
    EXPECT_EQ(local.UtcDateTime, utc.UtcDateTime);
    EXPECT_EQ(local.ToString(), "2024-03-05T15:07:00+02:00");
}

} // namespace
} // namespace framework
