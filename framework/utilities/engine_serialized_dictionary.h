#pragma once

#include "framework/utilities/nullness.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace framework::utilities {

// A hash map that a field-by-field serializer can store as two parallel lists: the serializer calls
// onBeforeSerialize() before it writes keyData and valueData, and onAfterDeserialize() after it read them.
template <class TKey, class TValue>
class EngineSerializedDictionary : public std::unordered_map<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Copies the pairs into the lists, in the map's order.
    void onBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Rebuilds the map from the lists, as far as both reach; a later duplicate key wins. An absent key fails
    // with std::invalid_argument, the pairs before it kept.
    void onAfterDeserialize() {
        this->clear();
        const auto n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (isAbsent(keyData[i])) {
                throw std::invalid_argument("key");
            }
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }
};

} // namespace framework::utilities
