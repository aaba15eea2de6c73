#pragma once
// A headless engine with the vehicle package's types registered, the log
// captured, an in-memory preference store, and frames of one physics step.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/modules/EngineModuleTypes.h"
#include "vehicle/VehicleTypes.h"

#include <gtest/gtest.h>

namespace vehicletest {

class VehicleFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.02f;  // one physics step per frame

    VehicleFixture() {
        engine::registerEngineModuleTypes(engine.types());
        vehicle::registerVehicleTypes(engine.types());
    }

    engine::LogCapture log;
    engine::Engine engine;

    void frames(int count) { engine.runFrames(count, kFrameSeconds); }
    void seconds(float total) { frames(static_cast<int>(total / kFrameSeconds + 0.5f)); }
};

inline float distanceBetween(engine::Vec3 a, engine::Vec3 b) { return engine::distance(a, b); }

}  // namespace vehicletest
