// Lamps flashing in turn: which lamp is lit over time, what a lit and an
// unlit lamp show, and that switching the flasher off leaves them all dark.

#include "engine/render/LampFlasher.h"

#include "engine/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <vector>

namespace enginetest {
namespace {

using engine::Color;

constexpr Color kDark{0, 0, 0, 1};
constexpr Color kBlue{0.2f, 0.5f, 2.0f, 1};
constexpr Color kRed{2.0f, 0.1f, 0.1f, 1};

// Two lamps of 0.105 s each (no spell ends on a frame), stepped at 50
// frames a second.
class LampFlasherTest : public EngineFixture {
protected:
    engine::SceneObject& siren = engine.createObject("Siren");
    std::vector<engine::SceneObject*> lamps{&lamp("Blue", kBlue), &lamp("Red", kRed)};
    engine::LampFlasher& flasher = makeFlasher();

    engine::SceneObject& lamp(const char* name, Color glow) {
        engine::SceneObject& object = engine.createObject(name, &siren);
        object.addComponent<engine::MeshRenderer>().material(0).emission = glow;
        object.addComponent<engine::Light>().type = engine::LightType::Point;
        return object;
    }
    engine::LampFlasher& makeFlasher() {
        siren.setActive(false);
        auto& added = siren.addComponent<engine::LampFlasher>();
        added.interval = 0.105f;
        for (engine::SceneObject* each : lamps) added.lamps.emplace_back(each);
        siren.setActive(true);
        return added;
    }
    static Color glow(const engine::SceneObject* lamp) {
        return lamp->getComponent<engine::MeshRenderer>()->materials.at(0).emission;
    }
    static bool lightOn(const engine::SceneObject* lamp) { return lamp->getComponent<engine::Light>()->enabled(); }
};

TEST_F(LampFlasherTest, EachLampIsLitInItsTurnWithItsOwnGlowAndLight) {
    const struct {
        int framesBefore;  // frames stepped since the previous row
        int lit;
    } rows[] = {{0, 0}, {5, 0}, {1, 1}, {4, 1}, {1, 0}, {5, 1}};
    for (const auto& row : rows) {
        frames(row.framesBefore);
        SCOPED_TRACE(engine.time().time());
        EXPECT_EQ(flasher.litLamp(), row.lit);
        for (int i = 0; i < 2; ++i) {
            const bool on = i == row.lit;
            EXPECT_EQ(lightOn(lamps[i]), on) << "lamp " << i;
            EXPECT_EQ(glow(lamps[i]), on ? (i == 0 ? kBlue : kRed) : kDark) << "lamp " << i;
        }
    }
}

TEST_F(LampFlasherTest, SwitchedOffEveryLampIsDarkAndSwitchedOnTheFirstLightsAgain) {
    frames(6);
    ASSERT_EQ(flasher.litLamp(), 1);
    flasher.setEnabled(false);
    for (const engine::SceneObject* lamp : lamps) {
        EXPECT_FALSE(lightOn(lamp));
        EXPECT_EQ(glow(lamp), kDark);
    }
    flasher.setEnabled(true);
    EXPECT_EQ(flasher.litLamp(), 0);
    EXPECT_EQ(glow(lamps[0]), kBlue) << "the authored glow survives being switched off";
    EXPECT_TRUE(lightOn(lamps[0]));
}

}  // namespace
}  // namespace enginetest
