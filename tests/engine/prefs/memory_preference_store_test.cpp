/*
 * Pins down the in-memory store: a key has one value of one type, an empty string counts as
 * present, and saving can be switched to fail.
 */
#include "engine/prefs/memory_preference_store.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryPreferenceStore, AKeyHoldsOneValueOfOneType) {
    MemoryPreferenceStore store;
    store.setString("k", "text");
    // A value of the other type is not converted; the caller's default comes back as if the key
    // were missing.
    EXPECT_EQ(store.getInt("k", -5), -5);
    store.setInt("k", 42);
    EXPECT_EQ(store.getInt("k"), 42);
    EXPECT_EQ(store.getString("k", "fallback"), "fallback");
    store.deleteKey("k");
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(store.getInt("k", 9), 9);
}

TEST(MemoryPreferenceStore, EmptyStringIsAValueNotAMissingKey) {
    MemoryPreferenceStore store;
    store.setString("k", "");
    EXPECT_TRUE(store.hasKey("k"));
    EXPECT_EQ(store.getString("k", "fallback"), "");
}

TEST(MemoryPreferenceStore, SaveCanBeMadeToFailForCallersTests) {
    MemoryPreferenceStore store;
    EXPECT_TRUE(store.save());
    store.setSaveFails(true);
    EXPECT_FALSE(store.save());
    // Failed saves are counted as well as successful ones.
    EXPECT_EQ(store.saveCount(), 2);
}

} // namespace
} // namespace engine
