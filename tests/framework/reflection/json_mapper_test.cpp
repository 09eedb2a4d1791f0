/*
 * Checks how object graphs become JSON text and come back, with the described members deciding
 * what is written. Shared pointers to a base class are the interesting part: a "$type" entry
 * records a derived class and selects it again on reading, limited to the subtypes the base lists.
 * Pointer cycles are cut by leaving out the member that would loop.
 */
#include "framework/reflection/json_mapper.h"

#include <gtest/gtest.h>
#include <memory>

namespace framework {
namespace {

struct Item {
    virtual ~Item() = default;
    int Id = 0;
    using JsonSubtypes = di::TypeList<struct Weapon>;
};
BOOST_DESCRIBE_STRUCT(Item, (), (Id))

struct Weapon : Item {
    float Damage = 1.5f;
};
BOOST_DESCRIBE_STRUCT(Weapon, (Item), (Damage))

struct Node {
    std::string Name;
    std::shared_ptr<Node> Next;
};
BOOST_DESCRIBE_STRUCT(Node, (), (Name, Next))

struct Bag {
    std::shared_ptr<Item> Held;
    std::vector<std::shared_ptr<Item>> Items;
};
BOOST_DESCRIBE_STRUCT(Bag, (), (Held, Items))

TEST(JsonMapper, TypeNamesAreWrittenOnlyWhereTheClassDiffersFromTheDeclaredOne) {
    Bag bag;
    bag.Held = std::make_shared<Item>();
    auto weapon = std::make_shared<Weapon>();
    weapon->Id = 3;
    bag.Items = {weapon, std::make_shared<Item>()};
    const std::string text = json::Serialize(bag);
    EXPECT_EQ(text, R"({"Held":{"Id":0},"Items":[{"$type":"Weapon","Id":3,"Damage":1.5},{"Id":0}]})");

    Bag back;
    json::Populate(text, back);
    ASSERT_EQ(back.Items.size(), 2u);
    auto* readWeapon = dynamic_cast<Weapon*>(back.Items[0].get());
    ASSERT_NE(readWeapon, nullptr);
    EXPECT_EQ(readWeapon->Id, 3);
    // This element was stored without a "$type", so reading it makes the declared Item.
    EXPECT_EQ(dynamic_cast<Weapon*>(back.Items[1].get()), nullptr);
}

TEST(JsonMapper, OnlyListedSubtypesCanBeMadeFromAStoredName) {
    Bag bag;
    // Bag is a described class but is not among Item's JsonSubtypes, so its name is refused. A
    // type name that is not a string is refused with the same error.
    EXPECT_THROW(json::Populate(R"({"Held":{"$type":"Bag"}})", bag), json::JsonShapeError);
    EXPECT_THROW(json::Populate(R"({"Held":{"$type":7}})", bag), json::JsonShapeError);
}

TEST(JsonMapper, AMemberThatLoopsBackIsLeftOut) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->Name = "a";
    b->Name = "b";
    a->Next = b;
    b->Next = a;
    // Passed as a plain object, a is recognised only once a pointer to it has been followed, so it
    // appears a second time inside b. Passed as a shared pointer, as below, it is known from the
    // start and b's Next is dropped at once.
    EXPECT_EQ(json::Serialize(*a), R"({"Name":"a","Next":{"Name":"b","Next":{"Name":"a"}}})");
    EXPECT_EQ(json::Serialize(a), R"({"Name":"a","Next":{"Name":"b"}})");
    b->Next.reset(); // break the cycle for the leak checker
}

} // namespace
} // namespace framework
