/*
 * Checks the map helpers in two forms: plain calls on standard maps, and a getOrAdd whose factory
 * returns an engine::Task. The plain cases cover caching, copying, merging and turning keys and
 * values into text, with null maps, absent values and failing factories among the inputs. In the
 * task case Gate suspends afterGate until the test calls release, so two loads for one key overlap
 * in a fixed order. The tests share no state; each builds its own maps.
 */
#include "framework/utilities/dictionary_extensions.h"

#include <coroutine>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace fu = framework::utilities;

TEST(DictionaryExtensions, GetOrAddRunsTheFactoryOnlyForAMissingKey) {
    std::unordered_map<std::string, std::shared_ptr<int>> cache;
    int calls = 0;
    auto make = [&] {
        ++calls;
        return std::make_shared<int>(calls);
    };
    auto& first = fu::getOrAdd(cache, "a", make);
    EXPECT_EQ(*first, 1);
    // This factory throws if it runs, so getting the first result back proves that a stored key
    // bypasses it.
    EXPECT_EQ(fu::getOrAdd(cache, "a", [&]() -> std::shared_ptr<int> { throw std::runtime_error("never"); }), first);
    EXPECT_EQ(calls, 1);

    // an absent result is stored like any other
    EXPECT_EQ(fu::getOrAdd(cache, "none", [] { return std::shared_ptr<int>(); }), nullptr);
    EXPECT_EQ(fu::getOrAdd(cache, "none", make), nullptr);
    EXPECT_EQ(calls, 1);

    EXPECT_THROW(fu::getOrAdd(cache, "b", []() -> std::shared_ptr<int> { throw std::runtime_error("load"); }),
                 std::runtime_error);
    EXPECT_FALSE(cache.contains("b"));

    try {
        // The factory stores its own key before returning, so the add that follows meets an
        // existing entry and reports the key instead of overwriting it.
        fu::getOrAdd(cache, "c", [&] {
            cache["c"] = nullptr;
            return std::make_shared<int>(3);
        });
        FAIL();
    } catch (const fu::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: c");
    }
}

TEST(DictionaryExtension, CopyAndMergeKeepTheFirstValueOfAKey) {
    using Map = std::unordered_map<std::string, int>;
    EXPECT_TRUE(fu::copy<Map>(nullptr).empty());
    EXPECT_TRUE(fu::merge<Map>(nullptr).empty());

    const Map a{{"k", 1}, {"a", 10}}, c{{"k", 3}, {"c", 30}};
    const Map* others[] = {nullptr, &c};
    // The null entry in others is skipped. For k the 1 from a wins over the 3 from c, so c
    // contributes just its new key.
    const Map merged = fu::merge(&a, std::span<const Map* const>(others));
    EXPECT_EQ(merged, (Map{{"k", 1}, {"a", 10}, {"c", 30}}));
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(fu::copy(&a), a);
}

TEST(DictionaryExtension, TextForms) {
    using Ordered = std::map<int, std::optional<std::string>>;
    EXPECT_EQ(fu::toDebugString(Ordered{}), "{}");
    EXPECT_EQ(fu::toDebugString(Ordered{{1, "a"}, {2, "b"}}), "{1=a,2=b}");
    EXPECT_EQ(fu::toDebugString(Ordered{{1, "a"}, {2, std::nullopt}}), "{1=a,2=}");

    const Ordered source{{1, "a"}, {2, std::nullopt}};
    const auto texts = fu::toStringVals(&source);
    EXPECT_EQ(texts.at("1"), std::optional<std::string>("a"));
    EXPECT_EQ(texts.at("2"), std::nullopt);
    // Keys become text here, so 1 is found as "1". The absent value of 2 keeps its entry but holds
    // nothing, which is why at("2") succeeds and hasValue is false.
    const auto generic = fu::toGeneric(&source);
    EXPECT_FALSE(generic.at("2").hasValue());
    EXPECT_EQ(std::any_cast<std::string>(generic.at("1").value()), "a");

    const std::map<std::string, int> numbers{{"five", 5}};
    const auto boxed = fu::toGeneric(&numbers);
    EXPECT_EQ(fu::tryGetString(boxed, "five"), std::optional<std::string>("5"));
    EXPECT_EQ(fu::tryGetString(boxed, "missing"), std::nullopt);
    EXPECT_EQ(fu::tryGetString(generic, "2"), std::nullopt);

    // two distinct keys with the same text form cannot both become text keys
    const char first[] = "x";
    const char second[] = "x";
    // The map compares these keys by address, so two named arrays give two entries although both
    // read x. Two equal literals could share one address and leave a single entry.
    const std::map<const char*, int> sameText{{first, 1}, {second, 2}};
    EXPECT_THROW(fu::toStringVals(&sameText), fu::ArgumentError);
    EXPECT_TRUE((fu::toStringVals<std::map<std::string, int>>(nullptr).empty()));
}

namespace {
// An awaitable the test opens by hand, standing in for a load that finishes on a later frame.
struct Gate {
    std::coroutine_handle<> waiter;
    bool open = false;
    bool await_ready() const { return open; }
    void await_suspend(std::coroutine_handle<> h) { waiter = h; }
    void await_resume() const {}
    // Setting open first lets a later co_await pass straight through, and emptying waiter before
    // the resume keeps the handle from being resumed twice. A coroutine must already be suspended
    // here, because resuming an empty handle is undefined.
    void release() {
        open = true;
        std::exchange(waiter, {}).resume();
    }
};

engine::Task<int> ready(int value) {
    co_return value;
}

engine::Task<int> afterGate(Gate& gate, int value) {
    co_await gate;
    co_return value;
}

// The co_return is never reached but makes this a coroutine, so the exception goes to the task's
// promise instead of leaving the call as an ordinary throw.
engine::Task<int> failing() {
    throw std::runtime_error("load failed");
    co_return 0;
}
} // namespace

TEST(DictionaryExtensions, AsyncGetOrAdd) {
    std::unordered_map<std::string, int> map{{"present", 1}};
    int calls = 0;
    auto present = fu::getOrAdd(map, std::string("present"), [&] {
        ++calls;
        return ready(9);
    });
    ASSERT_TRUE(present.isCompleted());
    EXPECT_EQ(present.get(), 1);
    EXPECT_EQ(calls, 0);

    auto immediate = fu::getOrAdd(map, std::string("now"), [] { return ready(2); });
    ASSERT_TRUE(immediate.isCompleted()); // no frame needed when the factory's task is already done
    EXPECT_EQ(immediate.get(), 2);
    EXPECT_EQ(map.at("now"), 2);

    Gate first, second;
    auto a = fu::getOrAdd(map, std::string("late"), [&] { return afterGate(first, 3); });
    // Both calls find the key missing and start their own load. Releasing first stores 3; once
    // second opens, adding 4 finds the key taken and b fails.
    auto b = fu::getOrAdd(map, std::string("late"), [&] { return afterGate(second, 4); });
    EXPECT_FALSE(a.isCompleted());
    EXPECT_FALSE(map.contains("late"));
    first.release();
    EXPECT_EQ(a.get(), 3);
    second.release();
    EXPECT_THROW(b.get(), fu::ArgumentError); // the overlapping call loses, the first value stays
    EXPECT_EQ(map.at("late"), 3);

    auto broken = fu::getOrAdd(map, std::string("broken"), [] { return failing(); });
    ASSERT_TRUE(broken.isCompleted());
    EXPECT_THROW(broken.get(), std::runtime_error);
    EXPECT_FALSE(map.contains("broken"));
}
