#include "sdk/core/kit_environment.h"

#include "sdk/core/qolt_data_reader.h"

#include <stdexcept>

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

engine::Engine& KitEnvironment::host() {
    if (slot().engine == nullptr) {
        throw std::logic_error("the kit has no engine to create its objects in");
    }
    return *slot().engine;
}

std::shared_ptr<QOLT_Data> KitEnvironment::sharedData() {
    if (!slot().data) {
        slot().data = loadQoltData();
    }
    return slot().data;
}

std::optional<std::string> KitEnvironment::resourceText(std::string_view path) {
    auto& resources = slot().resources;
    if (!resources) {
        resources = std::make_shared<engine::Resources>(engine::findResourcesRoot());
    }
    return resources->loadText(path);
}

} // namespace sdk
