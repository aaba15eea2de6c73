// The wheel change on a real car template: every wheel collider object's
// models are hidden (never destroyed), a copy of the wheel template shows
// where the stock model sat, and the radius follows the flag.

#include "car/TrackFixture.h"
#include "engine/data/Template.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/WheelChange.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace vehicletest {
namespace {

using engine::SceneObject;
using vehicle::VehicleController;

// Builds a template with one child from JSON. The components argument must be an array, which is
// why callers wrap a single component object in one more pair of braces.
engine::Template wheelTemplate(const std::string& name, const nlohmann::json& components) {
    return engine::Template(name, {{"name", name}, {"components", components}, {"children", {{{"name", "Tyre"}}}}});
}

class WheelChangeTest : public TrackFixture {
protected:
    VehicleController& car = spawn("DriftCarChassis");
    engine::Template sport = wheelTemplate("SportRim", {{{"type", "WheelModel"}, {"fields", {{"radius", 0.41}}}}});
    engine::Template offroad = wheelTemplate("OffroadRim", {{{"type", "WheelModel"}, {"fields", {{"radius", 0.45}}}}});
    // Members are initialised in the order they are declared, so the car must stand above this
    // line. The list is taken before a test changes any wheel, while child 0 is still the stock
    // model. ObjectRef is used because it can be tested later for whether its object still exists.
    std::vector<engine::ObjectRef> stock = stockModels();

    std::vector<engine::ObjectRef> stockModels() const {
        std::vector<engine::ObjectRef> models;
        for (engine::WheelCollider* wheel : car.wheelColliders()) models.emplace_back(wheel->object().transform().child(0));
        return models;
    }
    // The one active model of each wheel, or null when there is not exactly one.
    std::vector<SceneObject*> shownModels() const {
        std::vector<SceneObject*> shown;
        for (engine::WheelCollider* wheel : car.wheelColliders()) {
            SceneObject* only = nullptr;
            int active = 0;
            // Counts the model's own flag and not its state in the hierarchy, so a switched-off
            // parent would not alter the result. With two active children the count is 2 and the
            // wheel reports null, which makes a stock model left showing beside a copy fail the
            // test.
            for (SceneObject* child : wheel->object().transform().children())
                if (child->activeSelf()) ++active, only = child;
            shown.push_back(active == 1 ? only : nullptr);
        }
        return shown;
    }
};

TEST_F(WheelChangeTest, EveryWheelShowsACopyWhereItsStockModelSatAndNothingIsDestroyed) {
    ASSERT_EQ(car.wheelColliders().size(), 4u);
    // The result is the number of wheels that received a model: 4 here, and 0 when the template
    // cannot be copied.
    EXPECT_EQ(vehicle::changeWheels(car, sport, false), 4);
    frames(1);  // destruction, had there been any, happens at the end of the frame

    const std::vector<SceneObject*> shown = shownModels();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(shown[i], nullptr);
        EXPECT_EQ(shown[i]->name(), "SportRim(Clone)");
        EXPECT_TRUE(shown[i]->activeInHierarchy());
        // The reference must still lead to an object before the next lines follow it. This is the
        // check that the stock model was hidden and not destroyed.
        ASSERT_TRUE(stock[i]);
        EXPECT_FALSE(stock[i]->activeSelf());
        // With the same parent, the two local positions are measured in the same space and can be
        // compared directly.
        EXPECT_EQ(shown[i]->transform().parent(), stock[i]->transform().parent());
        EXPECT_LT(engine::distance(shown[i]->transform().localPosition(), stock[i]->transform().localPosition()), 1e-5f);
    }
}

TEST_F(WheelChangeTest, TheRadiusFollowsTheTemplateOnlyWithTheFlag) {
    const struct {
        bool applyRadius;
        float expected;
    } cases[] = {{false, 0.34f}, {true, 0.41f}};
    for (const auto& c : cases) {
        // A new car for each round, so that both start from the stock radius of 0.34. Without the
        // flag that value stays, although the template states 0.41.
        VehicleController& fresh = spawn("DriftCarChassis", {20, 0, 0});
        vehicle::changeWheels(fresh, sport, c.applyRadius);
        for (engine::WheelCollider* wheel : fresh.wheelColliders()) EXPECT_FLOAT_EQ(wheel->radius, c.expected);
    }
}

TEST_F(WheelChangeTest, ChangingAgainHidesTheEarlierCopyAndGoingBackReusesIt) {
    vehicle::changeWheels(car, sport, true);
    // Plain pointers are enough here because an earlier copy is only hidden and stays alive
    // through the later changes.
    const std::vector<SceneObject*> firstCopies = shownModels();
    vehicle::changeWheels(car, offroad, true);
    for (SceneObject* model : shownModels()) EXPECT_EQ(model->name(), "OffroadRim(Clone)");
    for (SceneObject* copy : firstCopies) EXPECT_FALSE(copy->activeSelf());

    vehicle::changeWheels(car, sport, true);
    // Compares the objects themselves and not their names, so a second copy of the same template
    // would fail. Each wheel's children go from 1 to 2 to 3 and stay at 3, where a new copy would
    // make 4.
    EXPECT_EQ(shownModels(), firstCopies);
    for (engine::WheelCollider* wheel : car.wheelColliders()) {
        EXPECT_EQ(wheel->object().transform().childCount(), 3u);  // stock, sport, off-road
        // The radius went from 0.34 to 0.41, then 0.45, and back to 0.41, so it is applied for a
        // reused copy as well as for a new one.
        EXPECT_FLOAT_EQ(wheel->radius, 0.41f);
    }
}

TEST_F(WheelChangeTest, ATemplateWithoutItsSizeKeepsTheRadiiAndSaysSo) {
    const engine::Template bare = wheelTemplate("BareRim", nlohmann::json::array());
    // The models are still changed on all four wheels. Only the radius is left alone, and the log
    // tells why.
    EXPECT_EQ(vehicle::changeWheels(car, bare, true), 4);
    for (engine::WheelCollider* wheel : car.wheelColliders()) EXPECT_FLOAT_EQ(wheel->radius, 0.34f);
    EXPECT_TRUE(log.contains("has no WheelModel"));
}

TEST_F(WheelChangeTest, ATemplateThatCannotBeCopiedLeavesTheWheelsAsTheyWere) {
    const engine::Template broken = wheelTemplate("BrokenRim", {{{"type", "NoSuchComponent"}}});
    EXPECT_EQ(vehicle::changeWheels(car, broken, true), 0);
    // Each stock model must be the only active one on its wheel. A partly built copy left active
    // next to it would turn that entry into null.
    EXPECT_EQ(shownModels(), (std::vector<SceneObject*>{stock[0].get(), stock[1].get(), stock[2].get(), stock[3].get()}));
    EXPECT_TRUE(log.contains("Wheel change: no copy of \"BrokenRim\""));
}

}  // namespace
}  // namespace vehicletest
