#pragma once

#include <stdexcept>

namespace framework {

// A record member has no column in the table's text.
class FieldDontExistInBlueprint : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A lookup of a key that the table does not hold.
class InvalidDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A second row with a key already present.
class DuplicateKeyException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace framework
