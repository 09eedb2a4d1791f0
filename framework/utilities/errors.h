#pragma once

#include <stdexcept>

namespace framework::utilities {

// A query asked for something the sequence or collection cannot give (no element, no match, several matches).
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A bad argument, such as a key that a map already holds.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace messages {
inline constexpr const char* noElements = "Sequence contains no elements";
inline constexpr const char* noMatch = "Sequence contains no matching element";
inline constexpr const char* moreThanOneMatch = "Sequence contains more than one matching element";
inline constexpr const char* itemsDiffer = "The number of items is different";
inline constexpr const char* duplicateKey = "An item with the same key has already been added. Key: {0}";
} // namespace messages

} // namespace framework::utilities
