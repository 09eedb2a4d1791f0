#pragma once

#include "engine/core/engine.h"
#include "engine/support/recorder.h"

#include <gtest/gtest.h>

namespace enginetest {

// An engine whose recorders write to one journal. The journal comes first so that it outlives the engine, whose
// teardown still writes to it.
class RecordingEngineTest : public ::testing::Test {
protected:
    Journal journal;
    engine::Engine engine;
};

// Exactly one fixed step (0.02 s) per frame, so each frame's fixed update shows in the journal once.
class FixedStepEngineTest : public RecordingEngineTest {
protected:
    FixedStepEngineTest() { engine.setFrameDelta(0.02); }
};

} // namespace enginetest
