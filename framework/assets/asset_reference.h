#pragma once

#include <string>
#include <utility>

namespace framework {

// The serialized reference to one asset by its key. An empty key is not a valid runtime key.
struct AssetReference {
    std::string runtimeKey;

    AssetReference() = default;
    explicit AssetReference(std::string key) : runtimeKey(std::move(key)) {}
    bool RuntimeKeyIsValid() const { return !runtimeKey.empty(); }
};

// A reference to a label of the catalogue.
struct AssetLabelReference {
    std::string labelString;
};

enum class MergeMode { None, Union, Intersection };

} // namespace framework
