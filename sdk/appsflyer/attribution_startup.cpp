/*
 * Starts attribution with the stored developer key when the component wakes.
 */
#include "sdk/appsflyer/attribution_startup.h"

#include "sdk/core/kit_environment.h"

namespace sdk {

void AttributionStartup::awake() {
    KitEnvironment::current().attribution->startAttribution(devKey_);
}

} // namespace sdk
