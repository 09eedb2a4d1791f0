/*
 * Exercises a service that keeps local data objects as JSON documents in a preference store, one
 * document per class under the key "LD-" plus the class name. Tests seed a fake store with text or
 * leave it blank, build a service over it, and then compare the objects handed out, the stored
 * texts, the flush count and the captured log. The service caches one object per class and does
 * not read that document again, so a test that needs a fresh read builds another service over the
 * same store.
 */
#include "engine/log/log.h"
#include "framework/fake_preference_store.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/test_local_data.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using engine::LogLevel;
using testing::FakePreferenceStore;
using testing::GameProgress;
using testing::Tutorial;

// gtest builds a new fixture for each test, so no documents or log lines carry over between them.
// Within a test the store is shared by the services made from it, which lets a later service read
// what an earlier one left behind.
class UserDataTest : public ::testing::Test {
protected:
    std::shared_ptr<FakePreferenceStore> store = std::make_shared<FakePreferenceStore>();
    engine::LogCapture log;
    std::unique_ptr<HandleLocalUserDataServices> makeService() {
        return std::make_unique<HandleLocalUserDataServices>(std::make_shared<LogService>(), store);
    }
    std::string stored(const std::string& key) { return store->getString(key); }
};

TEST_F(UserDataTest, FreshLoadMakesDefaultsAndSaveAllWritesEveryDocumentInOneFlush) {
    auto service = makeService();
    auto progress = service->Load<GameProgress>();
    auto tutorial = service->Load<Tutorial>();
    EXPECT_TRUE(progress->initialised);
    // The member's own default is 0; the 1 comes from Init, which runs because no document was
    // stored.
    EXPECT_EQ(tutorial->Step, 1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "<color=#00FF00>Loaded LD-GameProgress</color>"));

    progress->Coins = 250;
    progress->Current = testing::Mood::Angry;
    progress->Levels = {1, 2, 3};
    // Drops the messages from loading, so the exact list compared below holds only what SaveAll
    // logs.
    log.clear();
    service->SaveAll();

    EXPECT_EQ(store->flushes, 1);
    // Members appear in the order they are described, and the enum is written as its number, 3 for
    // Angry.
    EXPECT_EQ(stored("LD-GameProgress"), R"({"Coins":250,"Name":"rat","Current":3,"Levels":[1,2,3]})");
    EXPECT_EQ(stored("LD-Tutorial"), R"({"Completed":false,"Step":1})");
    EXPECT_EQ(log.messages(LogLevel::Info), (std::vector<std::string>{"<color=#00FF00>Saved LD-GameProgress</color>",
                                                                      "<color=#00FF00>Saved LD-Tutorial</color>",
                                                                      "<color=#00FF00>Saved all data</color>"}));
}

TEST_F(UserDataTest, LoadReadsTheStoredDocumentOnceThenServesTheCache) {
    // "Unknown" matches no member and is skipped without making the document unreadable.
    store->setString("LD-GameProgress", R"({"Coins":7,"Unknown":1})");
    auto service = makeService();
    auto first = service->Load<GameProgress>();
    EXPECT_EQ(first->Coins, 7);
    EXPECT_EQ(first->Name, "rat") << "a member missing from the document keeps its default";
    EXPECT_FALSE(first->initialised) << "Init is for objects made without a document";
    // Changes the text behind the service's back: the second Load must return the same pointer,
    // still with 7 coins and not 8.
    store->setString("LD-GameProgress", R"({"Coins":8})");
    EXPECT_EQ(service->Load<GameProgress>(), first);
    EXPECT_EQ(first->Coins, 7);
}

TEST_F(UserDataTest, StoredListReplacesTheConstructorsList) {
    // The constructor fills Levels with {1}, so a reader that appended would give {1, 4, 5}.
    store->setString("LD-GameProgress", R"({"Levels":[4,5]})");
    auto progress = makeService()->Load<GameProgress>();
    EXPECT_EQ(progress->Levels, (std::vector<int>{4, 5}));
}

TEST_F(UserDataTest, SaveWithoutForceOnlyCachesAndForcedSaveWritesTheGivenObject) {
    auto service = makeService();
    auto cached = std::make_shared<GameProgress>();
    cached->Coins = 1;
    // Without force the object only enters the cache, and a later Load returns this very object.
    service->Save(cached);
    EXPECT_EQ(store->flushes, 0);
    EXPECT_EQ(service->Load<GameProgress>(), cached);

    auto other = std::make_shared<GameProgress>();
    other->Coins = 2;
    service->Save(other); // already cached: no effect
    EXPECT_EQ(service->Load<GameProgress>(), cached);

    // A forced save writes the object it is given and flushes at once, but leaves the cache alone.
    // The SaveAll below therefore writes the cached object again, and the stored Coins go from 2
    // back to 1.
    service->Save(other, true);
    EXPECT_EQ(store->flushes, 1);
    EXPECT_NE(stored("LD-GameProgress").find("\"Coins\":2"), std::string::npos);
    EXPECT_EQ(service->Load<GameProgress>(), cached);
    service->SaveAll();
    EXPECT_NE(stored("LD-GameProgress").find("\"Coins\":1"), std::string::npos);
}

TEST_F(UserDataTest, SaveAllWithAnEmptyCacheStillFlushes) {
    makeService()->SaveAll();
    EXPECT_EQ(store->flushes, 1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "Saved all data"));
}

TEST_F(UserDataTest, FailedFlushIsLoggedAsAFailure) {
    auto service = makeService();
    service->Load<Tutorial>();
    store->failFlush = true;
    log.clear();
    service->SaveAll();
    // No level is given, so this also rules out the "Saved" line of the single document, not just
    // the closing one.
    EXPECT_FALSE(log.contains("Saved"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to save all data"));
}

TEST_F(UserDataTest, UnreadableDocumentsAreLoggedKeptAsideAndStartFromDefaults) {
    // In turn: text that is no JSON, a null root, an array as root, a string for an int, a number
    // above the 32-bit limit of 2147483647, and an object where a list belongs.
    const char* cases[] = {
        "not json {", "null", "[1,2]", R"({"Coins":"many"})", R"({"Coins":99999999999})", R"({"Levels":{"a":1}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Without this the copy set aside by the previous case would still hold the ".unreadable"
        // key, and the new text would go under a numbered one.
        store->values.clear();
        store->setString("LD-GameProgress", text);
        log.clear();
        auto service = makeService();
        auto progress = service->Load<GameProgress>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->Coins, 100);
        EXPECT_TRUE(progress->initialised);
        EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to load data LD-GameProgress"));
        EXPECT_EQ(stored("LD-GameProgress.unreadable"), text);

        service->SaveAll(); // writes the defaults, the unreadable text stays aside
        EXPECT_EQ(stored("LD-GameProgress.unreadable"), text);
        // Position 1 is right after the opening brace, so Coins is the first member written.
        EXPECT_EQ(stored("LD-GameProgress").find("\"Coins\":100"), 1u);
    }
}

TEST_F(UserDataTest, ADocumentNestedTooDeepIsUnreadableAndKeptAside) {
    // The brackets balance and the text is well-formed JSON, so only the depth limit can reject
    // it.
    const std::string text = R"({"Levels":)" + std::string(30000, '[') + std::string(30000, ']') + "}";
    store->setString("LD-GameProgress", text);
    auto service = makeService();
    auto progress = service->Load<GameProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Coins, 100);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to load data LD-GameProgress"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "nests deeper than 64 levels"));
    EXPECT_EQ(stored("LD-GameProgress.unreadable"), text);
}

TEST_F(UserDataTest, ASecondUnreadableDocumentDoesNotOverwriteTheFirst) {
    store->setString("LD-Tutorial", "first {");
    // Each load uses a new service, whose empty cache forces the stored text to be read again.
    makeService()->Load<Tutorial>();
    store->setString("LD-Tutorial", "second {");
    makeService()->Load<Tutorial>();
    makeService()->Load<Tutorial>(); // the same text again is not kept twice
    EXPECT_EQ(stored("LD-Tutorial.unreadable"), "first {");
    EXPECT_EQ(stored("LD-Tutorial.unreadable.2"), "second {");
    EXPECT_FALSE(store->hasKey("LD-Tutorial.unreadable.3"));
}

TEST_F(UserDataTest, LoadOfSeveralClassesReadsInOneBatchInClassOrder) {
    store->setString("LD-Tutorial", R"({"Completed":true})");
    auto service = makeService();
    // Results come back in the order asked for, which is also the order of the cache. The casts
    // below are unchecked, so each index must match its class in this list. GameProgress has no
    // document and gets its defaults within the same batch.
    auto entries = service->Load({&LocalDataTypeFor<Tutorial>(), &LocalDataTypeFor<GameProgress>()});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(std::static_pointer_cast<Tutorial>(entries[0])->Completed);
    EXPECT_EQ(std::static_pointer_cast<GameProgress>(entries[1])->Coins, 100);
    ASSERT_EQ(service->userDataCache().size(), 2u);
    EXPECT_EQ(service->userDataCache()[0].key, "LD-Tutorial");
}

} // namespace
} // namespace framework
