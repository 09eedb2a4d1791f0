#pragma once

#include "engine/tasks/task.h"
#include "framework/utilities/errors.h"
#include "framework/utilities/nullness.h"
#include "framework/utilities/text.h"

#include <any>
#include <fmt/format.h>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

// Fetch-or-create on maps, and copies, merges and text forms of maps.
namespace framework::utilities {

namespace detail {
template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<engine::Task<T>> : std::true_type {};
} // namespace detail

// The value stored under `key`. When the key is missing, `valueFunc` runs once and its result, even an absent
// one, is stored and returned; a failing factory leaves the map without the key. A factory that adds the key
// itself makes the add fail with ArgumentError.
template <class Map, class Key, class Factory>
requires requires {
    typename Map::mapped_type;
} && std::invocable<Factory&> &&(!detail::IsTask<std::invoke_result_t<Factory&>>::value)
    typename Map::mapped_type& getOrAdd(Map& dictionary, const Key& key, Factory valueFunc) {
    if (auto found = dictionary.find(key); found != dictionary.end()) {
        return found->second;
    }
    auto value = std::invoke(valueFunc);
    auto [position, added] = dictionary.emplace(key, std::move(value));
    if (!added) {
        throw ArgumentError(fmt::format(messages::duplicateKey, toText(key)));
    }
    return position->second;
}

// The same with a factory that returns a task: the returned task is complete at once when the key is present
// (or the factory's task already is), and otherwise completes when the factory's task does. Failures of the
// factory, its task or the add fail the returned task. The map must outlive it; between the check and the add
// the key is not guarded, so a second overlapping call for the same key fails its add.
template <class Map, class Key, class Factory>
requires requires {
    typename Map::mapped_type;
} && std::invocable<Factory&> &&
    detail::IsTask<std::invoke_result_t<Factory&>>::value engine::Task<typename Map::mapped_type>
    getOrAdd(Map& dictionary, Key key, Factory valueFunc) {
    if (auto found = dictionary.find(key); found != dictionary.end()) {
        co_return found->second;
    }
    auto pending = std::invoke(valueFunc);
    auto value = co_await std::move(pending);
    auto [position, added] = dictionary.emplace(key, std::move(value));
    if (!added) {
        throw ArgumentError(fmt::format(messages::duplicateKey, toText(key)));
    }
    co_return position->second;
}

// A new map with the pairs of `source`; an absent source gives an empty map.
template <class Map>
Map copy(const Map* source) {
    return source == nullptr ? Map() : Map(source->begin(), source->end());
}

// A new map that holds every key of `source` and `dictionaries`, each with the value of the first map that holds
// it; absent maps are skipped and no input changes.
template <class Map>
Map merge(const Map* source, std::span<const Map* const> dictionaries = {}) {
    Map merged = copy(source);
    for (const Map* other : dictionaries) {
        if (other != nullptr) {
            merged.insert(other->begin(), other->end()); // insert keeps the value already there
        }
    }
    return merged;
}

// "{key=value,...}" in the map's order; an absent key or value gives empty text.
template <class Map>
std::string toDebugString(const Map& dictionary) {
    std::string text = "{";
    const char* separator = "";
    for (const auto& [key, value] : dictionary) {
        text += separator + toText(key) + "=" + toText(value);
        separator = ",";
    }
    return text + "}";
}

// A value without its static type (an optional's content, unwrapped), with its text form kept beside it; an
// absent value holds nothing.
class UntypedValue {
public:
    UntypedValue() = default;
    template <class T>
    static UntypedValue of(const T& value) {
        UntypedValue untyped;
        if (!isAbsent(value)) {
            if constexpr (Optional<T>) {
                untyped.value_ = *value;
            } else {
                untyped.value_ = value;
            }
            untyped.text_ = toText(value);
        }
        return untyped;
    }
    const std::any& value() const { return value_; }
    const std::optional<std::string>& text() const { return text_; }
    bool hasValue() const { return value_.has_value(); }

private:
    std::any value_;
    std::optional<std::string> text_;
};

namespace detail {
template <class Map, class Convert>
auto withTextKeys(const Map* source, Convert convert) {
    std::unordered_map<std::string, decltype(convert(source->begin()->second))> out;
    if (source == nullptr) {
        return out;
    }
    for (const auto& [key, value] : *source) {
        std::string text = toText(key);
        if (!out.emplace(text, convert(value)).second) {
            throw ArgumentError(fmt::format(messages::duplicateKey, text));
        }
    }
    return out;
}
} // namespace detail

// A new map from each key's text form to the value, untyped; two keys with the same text fail with ArgumentError.
template <class Map>
std::unordered_map<std::string, UntypedValue> toGeneric(const Map* source) {
    return detail::withTextKeys(source, [](const auto& value) { return UntypedValue::of(value); });
}

// A new map from each key's text form to the value's text form; an absent value maps to an absent text.
template <class Map>
std::unordered_map<std::string, std::optional<std::string>> toStringVals(const Map* source) {
    return detail::withTextKeys(source, [](const auto& value) {
        return isAbsent(value) ? std::optional<std::string>() : std::optional<std::string>(toText(value));
    });
}

// The text form of the value stored under `key`; absent for a missing key or an absent value.
inline std::optional<std::string> tryGetString(const std::unordered_map<std::string, UntypedValue>& source,
                                               const std::string& key) {
    const auto found = source.find(key);
    return found == source.end() ? std::nullopt : found->second.text();
}

} // namespace framework::utilities
