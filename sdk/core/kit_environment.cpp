#include "sdk/core/kit_environment.h"

namespace sdk {
namespace {
KitEnvironment& slot() {
    static KitEnvironment environment;
    return environment;
}
} // namespace

KitEnvironment& KitEnvironment::current() {
    return slot();
}
void KitEnvironment::install(KitEnvironment environment) {
    slot() = std::move(environment);
}

} // namespace sdk
