// Physics steps per second with N cars driving on flat ground: each car is a
// 1200 kg box on four wheel colliders whose rear wheels hold about 15 m/s
// on a wide circle (cruise control and a fixed steer). One engine frame of
// 0.02 s per iteration, so items_per_second is physics steps per second.
// The allocs_per_step counter counts operator new calls during the timed
// steps (the cars exist and have been driving for a while by then).

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using engine::Vec3;

// Holds the car near its cruising speed on a circle.
class CircleDriver : public engine::Component {
public:
    std::array<engine::WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right
    engine::RigidBody* body = nullptr;

    void onPhysicsStep() override {
        const float speed = engine::dot(body->velocity(), transform().forward());
        const float torque = engine::clamp((kCruiseSpeed - speed) * 200.0f, -100.0f, 600.0f);
        wheels[2]->motorTorque = wheels[3]->motorTorque = torque;
        wheels[0]->steerAngle = wheels[1]->steerAngle = 6.0f;
    }

private:
    static constexpr float kCruiseSpeed = 15.0f;  // m/s
};

void addCar(engine::Engine& engine, Vec3 position) {
    auto& car = engine.createObject("Car");
    car.transform().setPosition(position);
    auto& body = car.addComponent<engine::RigidBody>();
    body.mass = 1200.0f;
    car.addComponent<engine::BoxCollider>().size = {1.7f, 0.6f, 4.0f};
    auto& driver = car.addComponent<CircleDriver>();
    driver.body = &body;
    const Vec3 mounts[] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto& wheelObject = engine.createObject("Wheel", &car);
        wheelObject.transform().setLocalPosition(mounts[i]);
        driver.wheels[i] = &wheelObject.addComponent<engine::WheelCollider>();
    }
}

// range(0) cars; range(1) static boxes (track-side obstacles, grouped under
// one parent as a scene's props are), scattered away from the circles.
void BM_PhysicsStepWithDrivingCars(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    engine.install<engine::PhysicsWorld>(engine);
    auto& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};
    auto& props = engine.createObject("Props");
    for (int i = 0; i < static_cast<int>(state.range(1)); ++i) {
        auto& prop = engine.createObject("Prop", &props);
        prop.transform().setLocalPosition({-300.0f + 3.0f * static_cast<float>(i % 200), 0.5f,
                                           -320.0f - 3.0f * static_cast<float>(i / 200)});
        prop.addComponent<engine::BoxCollider>();
    }

    const int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i)  // 100 m apart: the circles never meet
        addCar(engine, {100.0f * static_cast<float>(i % 6) - 250.0f, 0.8f, 100.0f * static_cast<float>(i / 6) - 250.0f});
    engine.runFrames(250, 0.02f);  // settle and get up to speed

    const long long before = bench::allocationCount();
    for (auto _ : state) engine.step(0.02f);
    const long long allocations = bench::allocationCount() - before;

    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["car_seconds_per_second"] =
        benchmark::Counter(0.02 * cars, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PhysicsStepWithDrivingCars)->Args({1, 0})->Args({8, 0})->Args({32, 0})->Args({8, 500});

}  // namespace
