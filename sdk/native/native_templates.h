#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace sdk {

class AdNativeObject;

// Builds the native view template of that key ("AD/AdNative" is the kit's default) under the parent; nothing
// for a key no template has.
AdNativeObject* buildNativeTemplate(std::string_view key, engine::GameObject& parent);
bool hasNativeTemplate(std::string_view key);

} // namespace sdk
