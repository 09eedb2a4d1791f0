#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Hittable {
public:
    virtual ~Hittable() = default;
};

class Crate : public CloneableComponent<Crate>, public Hittable {};
class Plate : public CloneableComponent<Plate>, public Hittable {};
class Label : public CloneableComponent<Label> {};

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
