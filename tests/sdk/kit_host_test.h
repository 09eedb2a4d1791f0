#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "sdk/core/kit_environment.h"

#include <gtest/gtest.h>
#include <memory>

namespace sdk::testing {

// A headless engine installed as the kit's host for one test. The kit's environment is reset only after the engine,
// and every single-instance object in it, is gone.
class KitHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitEnvironment environment;
        environment.engine = engine.get();
        KitEnvironment::install(std::move(environment));
    }
    void TearDown() override {
        engine.reset();
        KitEnvironment::install(KitEnvironment{});
    }

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

} // namespace sdk::testing
