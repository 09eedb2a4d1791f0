/*
 * Checks the lifetime rules of the Singleton base through Probe, a small component that counts its
 * creations. Instant() is the way in: it answers the instance holding the slot, or makes an object
 * named from kFullName when there is none. Probe claims the slot in awake(), so an instance placed
 * by hand is found just like one made on demand. The later tests cover a second claimant and an
 * instance that is already being destroyed.
 */
#include "engine/scene/game_object.h"
#include "sdk/core/singleton.h"
#include "sdk/kit_host_test.h"

#include <gtest/gtest.h>
#include <memory>

namespace sdk {
namespace {

class Probe : public Singleton<Probe> {
public:
    static constexpr std::string_view kFullName = "QOLT.Probe";
    static constexpr std::string_view kShortName = "Probe";

    int created = 0;

protected:
    // A refused claim returns before the counter, so created stays 0 on a duplicate and is 1 on
    // the instance that holds the slot.
    void awake() override {
        if (!claimSlot()) {
            return;
        }
        ++created;
        // A nested use during the creation step answers the instance under construction.
        nestedSawSelf = &Instant() == this;
    }

public:
    bool nestedSawSelf = false;
};

class SingletonTest : public testing::KitHostTest {
protected:
    static constexpr const char* kMissing = "[Orvyn3rdLib]==> Singleton doesnt exist!!! <==";
    static constexpr const char* kAutoCreate = "[Orvyn3rdLib]==> Auto create Probe !!! <==";
};

TEST_F(SingletonTest, CreatesItsOwnNamedObjectOnceAndSaysSo) {
    Probe& made = Probe::Instant();
    EXPECT_EQ(made.gameObject().name(), "Singleton_QOLT.Probe");
    EXPECT_TRUE(made.nestedSawSelf);
    EXPECT_EQ(&Probe::Instant(), &made);
    EXPECT_EQ(made.created, 1);
    // One warning says the singleton is missing and one says it is created. The nested call in
    // awake() and the repeated call above add none.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, kMissing));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, kAutoCreate));
}

TEST_F(SingletonTest, AnswersAComponentAlreadyPlacedInASceneWithoutCreatingOne) {
    engine::GameObject& placed = engine->createObject("Placed");
    Probe& probe = placed.addComponent<Probe>();
    // Drops whatever adding the component logged, so the count below covers the Instant() call
    // alone.
    log.clear();
    EXPECT_EQ(&Probe::Instant(), &probe);
    EXPECT_EQ(engine->scenes().findObject("Singleton_QOLT.Probe"), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << "the placed one filled the slot when it was created";
}

TEST_F(SingletonTest, ASecondInstanceOnAnotherObjectDestroysThatObject) {
    Probe& first = Probe::Instant();
    engine::GameObject& other = engine->createObject("Other");
    other.addComponent<Probe>();
    // Destruction is requested during addComponent but carried out by the next step, which is why
    // the object is looked up again after step().
    EXPECT_TRUE(other.destroyRequested());
    engine->step();
    EXPECT_EQ(engine->scenes().findObject("Other"), nullptr);
    EXPECT_EQ(&Probe::Instant(), &first);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsAbsentAndAFreshOneIsMade) {
    Probe& first = Probe::Instant();
    engine->destroy(first.gameObject());
    // No step has run since destroy(), so the slot must already count as empty while the removal
    // is pending.
    Probe& second = Probe::Instant();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.gameObject().name(), "Singleton_QOLT.Probe");
    // Finishing the removal of the first instance must not clear the slot that the second one now
    // holds.
    engine->step();
    EXPECT_EQ(&Probe::Instant(), &second);
}

} // namespace
} // namespace sdk
