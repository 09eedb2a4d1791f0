#pragma once

#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <map>
#include <string>

namespace apptemplate {

// Lookups by text key, filled by the scene layout. The text and button maps point at objects of their own
// tree, which a copy could not follow, so only the integer map can be copied.

class StringToTextDictionary : public engine::Component {
public:
    std::map<std::string, engine::Weak<engine::Text>> dictionary;
    // Currency id to the reward shown for it.
    std::map<std::int32_t, std::int32_t> rewards;

    void Reset() { rewards.clear(); }
};

class StringToButtonDictionary : public engine::Component {
public:
    std::map<std::string, engine::Weak<engine::Button>> dictionary;
};

class StringToIntDictionary : public engine::CloneableComponent<StringToIntDictionary> {
public:
    std::map<std::string, std::int32_t> dictionary;
};

} // namespace apptemplate
