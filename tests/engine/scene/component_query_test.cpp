#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {

class Hittable {
public:
    virtual ~Hittable() = default;
};

class Crate : public CloneableComponent<Crate>, public Hittable {};
class Plate : public CloneableComponent<Plate>, public Hittable {};
class Label : public CloneableComponent<Label> {};
// Reached from Component only through a virtual base, so never by a plain static_cast.
class Shared : public virtual Component, public Hittable {};
// Hittable sits further into the object than in Crate, behind another base with data of its own.
class Weighted {
public:
    virtual ~Weighted() = default;
    double weight[3] = {1.0, 2.0, 3.0};
};
class Sack : public CloneableComponent<Sack>, public Weighted, public Hittable {};

// root [Crate]
//   shelf (inactive) [Plate]
//   hook [Label]
//     leaf [Crate, Plate]
class ComponentQuery : public ::testing::Test {
protected:
    ComponentQuery() {
        rootCrate = &root.addComponent<Crate>();
        shelfPlate = &shelf.addComponent<Plate>();
        shelf.setActive(false);
        hookLabel = &hook.addComponent<Label>();
        leafCrate = &leaf.addComponent<Crate>();
        leafPlate = &leaf.addComponent<Plate>();
    }
    Engine engine;
    GameObject& root = engine.createObject("root");
    GameObject& shelf = engine.createObject("shelf", &root);
    GameObject& hook = engine.createObject("hook", &root);
    GameObject& leaf = engine.createObject("leaf", &hook);
    Crate* rootCrate = nullptr;
    Plate* shelfPlate = nullptr;
    Label* hookLabel = nullptr;
    Crate* leafCrate = nullptr;
    Plate* leafPlate = nullptr;
};

TEST_F(ComponentQuery, ByTypeAndByInterface) {
    EXPECT_EQ(leaf.getComponent<Plate>(), leafPlate);
    EXPECT_EQ(leaf.getComponent<Hittable>(), static_cast<Hittable*>(leafCrate));
    EXPECT_EQ(leaf.getComponents<Hittable>().size(), 2u);
    EXPECT_EQ(hook.getComponent<Crate>(), nullptr);
}

// Lookups remember per class whether it is the asked type: asking again, for other types, on copies and through a
// virtual base must keep giving the same answers as the first time.
TEST_F(ComponentQuery, AnswersStayRightWhenAskedAgainForOtherTypesAndOnCopies) {
    Shared& shared = hook.addComponent<Shared>();
    GameObject& copy = engine.instantiate(leaf);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(root.getComponent<Plate>(), nullptr);
        EXPECT_EQ(leaf.getComponent<Crate>(), leafCrate);
        EXPECT_EQ(leaf.getComponent<Label>(), nullptr);
        EXPECT_EQ(leaf.getComponent<Component>(), static_cast<Component*>(leafCrate));
        EXPECT_EQ(leaf.getComponent<Hittable>(), static_cast<Hittable*>(leafCrate));
        EXPECT_EQ(hook.getComponent<Hittable>(), static_cast<Hittable*>(&shared));
        EXPECT_EQ(hook.getComponent<Shared>(), &shared);
        EXPECT_EQ(hook.getComponents<Component>().size(), 2u);
        EXPECT_EQ(copy.getComponent<Plate>(), &dynamic_cast<Plate&>(copy.component(1)));
        EXPECT_EQ(copy.getComponents<Hittable>().size(), 2u);
    }
}

// An interface found once in a class is then reached by its place in that class: classes that hold it at other
// places, and several objects of each, must each get their own interface part back.
TEST_F(ComponentQuery, AnInterfaceIsFoundAtItsOwnPlaceInEachClass) {
    std::vector<Component*> components;
    for (int i = 0; i < 3; ++i) {
        GameObject& object = engine.createObject("bin");
        components.push_back(&object.addComponent<Sack>());
        components.push_back(&object.addComponent<Crate>());
        components.push_back(&object.addComponent<Shared>());
    }
    for (int round = 0; round < 2; ++round) {
        for (Component* component : components) {
            SCOPED_TRACE(typeid(*component).name());
            EXPECT_EQ(GameObject::as<Hittable>(*component), dynamic_cast<Hittable*>(component));
            EXPECT_EQ(GameObject::as<Weighted>(*component), dynamic_cast<Weighted*>(component));
        }
    }
    EXPECT_EQ(GameObject::as<Weighted>(*components[0])->weight[2], 3.0);
}

TEST_F(ComponentQuery, InChildrenSkipsInactiveUnlessAsked) {
    EXPECT_EQ(root.getComponentInChildren<Plate>(), leafPlate);
    EXPECT_EQ(root.getComponentInChildren<Plate>(true), shelfPlate);
    EXPECT_EQ(root.getComponentsInChildren<Hittable>(), (std::vector<Hittable*>{rootCrate, leafCrate, leafPlate}));
    EXPECT_EQ(root.getComponentsInChildren<Hittable>(true),
              (std::vector<Hittable*>{rootCrate, shelfPlate, leafCrate, leafPlate}));
    EXPECT_EQ(shelf.getComponentInChildren<Plate>(), nullptr);
}

TEST_F(ComponentQuery, InParentWalksUp) {
    EXPECT_EQ(leaf.getComponentInParent<Label>(), hookLabel);
    EXPECT_EQ(leaf.getComponentInParent<Crate>(), leafCrate);
    EXPECT_EQ(hook.getComponentInParent<Crate>(), rootCrate);
    GameObject& under = engine.createObject("under", &shelf);
    EXPECT_EQ(under.getComponentInParent<Plate>(), nullptr);
    EXPECT_EQ(under.getComponentInParent<Plate>(true), shelfPlate);
}

TEST_F(ComponentQuery, AllInParentsFromTheObjectUp) {
    EXPECT_EQ(leaf.getComponentsInParent<Hittable>(), (std::vector<Hittable*>{leafCrate, leafPlate, rootCrate}));
    GameObject& under = engine.createObject("under", &shelf);
    EXPECT_EQ(under.getComponentsInParent<Hittable>(), (std::vector<Hittable*>{rootCrate})); // inactive ones skipped
    EXPECT_EQ(under.getComponentsInParent<Hittable>(true), (std::vector<Hittable*>{shelfPlate, rootCrate}));
}

TEST_F(ComponentQuery, FindChildByPath) {
    EXPECT_EQ(root.findChild("hook/leaf"), &leaf);
    EXPECT_EQ(root.findChild("shelf"), &shelf);
    EXPECT_EQ(root.findChild("hook/nothing"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene().find("root/hook/leaf"), &leaf);
}

} // namespace
} // namespace engine
