#pragma once

namespace framework {

// Fired once every saved document has been loaded and copied into the live objects.
struct UserDataLoadedSignal {};

} // namespace framework
