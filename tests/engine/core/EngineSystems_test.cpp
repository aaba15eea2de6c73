// Installing and finding engine systems: only an install adds one, a second
// install of a type is refused, and the look-ups never add anything.

#include "engine/EngineSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "tests/engine/EngineFixture.h"

#include <string>

namespace enginetest {
namespace {

class CountingSystem : public engine::EngineSystem {
public:
    explicit CountingSystem(int label) : label(label) {}
    void afterLateFrame() override { ++frames; }

    int label;
    int frames = 0;
};

class OtherSystem : public engine::EngineSystem {};

using EngineSystemsTest = EngineFixture;

int linesContaining(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
    int count = 0;
    for (const engine::LogLine& line : log.lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

TEST_F(EngineSystemsTest, ASecondInstallIsRefusedAndTheFirstKeepsRunning) {
    CountingSystem& first = engine.install<CountingSystem>(1);
    CountingSystem& second = engine.install<CountingSystem>(2);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(engine.find<CountingSystem>()->label, 1);
    EXPECT_EQ(linesContaining(log, engine::LogLevel::Error, "CountingSystem was installed"), 1)
        << ::testing::PrintToString(log.texts());
    frames(3);
    EXPECT_EQ(first.frames, 3);  // one system, so each frame counts once
}

TEST_F(EngineSystemsTest, LookUpsNeverInstall) {
    EXPECT_EQ(engine.find<OtherSystem>(), nullptr);
    EXPECT_EQ(engine.findRequired<OtherSystem>(), nullptr);
    EXPECT_EQ(engine.findRequired<OtherSystem>(), nullptr);
    EXPECT_EQ(engine.find<OtherSystem>(), nullptr);
    // A missing system is reported once, however often it is looked for.
    EXPECT_EQ(linesContaining(log, engine::LogLevel::Warning, "OtherSystem is installed"), 1);

    // The camera's pixel size is the engine's screen: reading it adds nothing.
    const engine::Camera& camera = engine.createObject("Eye").addComponent<engine::Camera>();
    engine.screen().setSize({640, 360});
    EXPECT_EQ(camera.pixelSize(), engine::Vec2(640, 360));

    // A body without a physics world is inert and installs none.
    engine.createObject("Crate").addComponent<engine::RigidBody>();
    frames(2);
    EXPECT_EQ(engine.find<engine::EngineSystem>(), nullptr);
}

}  // namespace
}  // namespace enginetest
