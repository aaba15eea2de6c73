// The open world's police read-outs on the HUD: when the speeding banner and
// the pursuit badge show, and what they say.

#include "PoliceFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/openworld/PursuitIndicator.h"
#include "game/openworld/SpeedingWarning.h"
#include "vehicle/VehicleSceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace policetest {
namespace {

// The banner and the badge as the scene builds them: each a hidden child
// with its label, under a read-out that stays active.
class PoliceAlertsTest : public PoliceFixture {
protected:
    SpeedingWarning* warning = nullptr;
    PursuitIndicator* indicator = nullptr;
    engine::SceneObject* banner = nullptr;
    engine::SceneObject* badge = nullptr;

    PoliceAlertsTest() { vehicle::VehicleSceneManager::instance(engine).setActivePlayerVehicle(player); }

    // Made after the posts and the police, which the read-outs collect at their start.
    void addAlerts() {
        engine::SceneObject& alerts = engine.createObject("Alerts");
        warning = &alerts.addComponent<SpeedingWarning>();
        banner = &labelled(alerts, "Banner");
        warning->banner = banner;
        warning->label = banner->getComponent<engine::Text>();
        indicator = &alerts.addComponent<PursuitIndicator>();
        badge = &labelled(alerts, "Badge");
        indicator->badge = badge;
        indicator->strip = badge->getComponent<engine::Image>();
        indicator->label = badge->getComponent<engine::Text>();
        frames(1);
    }

    engine::SceneObject& labelled(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& shown = engine.createObject(name, &parent);
        shown.addComponent<engine::Image>();
        shown.addComponent<engine::Text>();
        shown.setActive(false);
        return shown;
    }

    static const std::string& textOf(const engine::SceneObject* shown) {
        return shown->getComponent<engine::Text>()->text;
    }
};

struct AlertCase {
    const char* label;
    float limitAboveSpeed;  // the post's limit = the speed the detector reads + this (km/h)
    float postMetres;       // ahead of the car on the ground plane
    int chasingCars;        // police cars chasing the player, 20 m ahead of it
    bool arrested;          // the chasing cars have arrested the player
    bool warned;
    bool badgeShown;
};

void PrintTo(const AlertCase& c, std::ostream* out) { *out << c.label; }

class AlertsShow : public PoliceAlertsTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertsShow, WhenTheCarReachesANearbyPostsLimitAndWhilePoliceChase) {
    const AlertCase& c = GetParam();
    moveAt(72.0f);
    frames(1);
    const float reading = detector->currentSpeedKMH;
    // The zone lies on the ground, far below the hovering car: it is never entered.
    post(reading + c.limitAboveSpeed, {}, {c.postMetres, 0.0f, 0.0f});
    std::vector<PoliceAIController*> police;
    for (int car = 0; car < c.chasingCars; ++car) police.push_back(&policeAhead(20.0f, "Police" + std::to_string(car)));
    addAlerts();
    for (PoliceAIController* car : police) {
        car->StartPursuit(car->transform().position(), car->transform().rotation());
        car->isPlayerArrested = c.arrested;
        if (c.arrested) car->isChasing = false;
    }
    body().setVelocity({0, 0, 0});  // the car keeps its distance to the post; the detector keeps its reading
    player->transform().setPosition({0.0f, kHoverHeight, 0.0f});
    frames(1);
    ASSERT_FLOAT_EQ(detector->currentSpeedKMH, 0.0f);
    detector->currentSpeedKMH = reading;  // as the posts would judge it this frame
    warning->onLateFrame();
    indicator->onLateFrame();

    EXPECT_EQ(banner->activeSelf(), c.warned);
    EXPECT_EQ(badge->activeSelf(), c.badgeShown);
    if (c.warned) {
        EXPECT_EQ(textOf(banner), SpeedingWarning::bannerText(reading + c.limitAboveSpeed));
    }
    if (c.badgeShown) {
        EXPECT_EQ(textOf(badge), c.chasingCars == 1 ? "WANTED - 1 POLICE CAR - 20 m" : "WANTED - 2 POLICE CARS - 20 m");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AlertsShow,
    ::testing::Values(AlertCase{"below the limit", 1.0f, 60.0f, 0, false, false, false},
                      AlertCase{"at the limit", 0.0f, 60.0f, 0, false, true, false},
                      AlertCase{"over the limit", -20.0f, 60.0f, 0, false, true, false},
                      AlertCase{"over the limit at the edge of the warning range", -20.0f, 150.0f, 0, false, true,
                                false},
                      AlertCase{"over the limit beyond the warning range", -20.0f, 151.0f, 0, false, false, false},
                      AlertCase{"below the limit while chased", 1.0f, 60.0f, 1, false, false, true},
                      AlertCase{"over the limit while chased by two", -20.0f, 60.0f, 2, false, true, true},
                      AlertCase{"arrested", 1.0f, 60.0f, 1, true, false, false}),
    [](const ::testing::TestParamInfo<AlertCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(PoliceAlertsTest, BothHideAgainWhenTheSpeedDropsAndThePoliceGiveUp) {
    post(60.0f, {}, {40.0f, 0.0f, 0.0f});
    PoliceAIController& police = policeAhead(20.0f);
    addAlerts();
    police.StartPursuit(police.transform().position(), police.transform().rotation());
    moveAt(80.0f);
    frames(1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(badge->activeSelf());

    body().setVelocity({0, 0, 0});
    police.PlayerEscaped();  // also hides the police car: a hidden car chases nobody
    frames(1);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(badge->activeSelf());
}

// The label is formatted again only when what it shows changes: each frame
// below moves the chasing car and reads the badge, across the rounding of
// the metres and back, and with a second car joining.
TEST_F(PoliceAlertsTest, TheBadgeFollowsTheNearestDistanceAcrossItsRoundingFrameByFrame) {
    PoliceAIController& first = policeAhead(20.0f, "First");
    PoliceAIController& second = policeAhead(300.0f, "Second");
    addAlerts();
    first.StartPursuit(first.transform().position(), first.transform().rotation());
    struct Frame {
        float firstMetres;
        bool secondChasing;
        const char* shown;
    };
    for (const Frame& f : {Frame{20.4f, false, "WANTED - 1 POLICE CAR - 20 m"},
                           Frame{20.45f, false, "WANTED - 1 POLICE CAR - 20 m"},
                           Frame{20.6f, false, "WANTED - 1 POLICE CAR - 21 m"},
                           Frame{20.3f, false, "WANTED - 1 POLICE CAR - 20 m"},
                           Frame{20.3f, true, "WANTED - 2 POLICE CARS - 20 m"},
                           Frame{104.6f, true, "WANTED - 2 POLICE CARS - 105 m"}}) {
        first.transform().setLocalPosition({0.0f, 0.0f, f.firstMetres});
        if (f.secondChasing && !second.isChasing)
            second.StartPursuit(second.transform().position(), second.transform().rotation());
        indicator->onLateFrame();
        EXPECT_EQ(textOf(badge), f.shown) << f.firstMetres << " m";
    }
}

TEST(SpeedingWarningChoice, WarnsOfTheNearestPostWhoseLimitTheSpeedReaches) {
    using Post = SpeedingWarning::PostNearby;
    const struct Case {
        const char* label;
        float speed;
        std::vector<Post> posts;
        std::optional<float> limit;
    } cases[] = {
        {"no posts", 90, {}, std::nullopt},
        {"the nearer post's higher limit is not reached", 70, {{50, 90}, {120, 60}}, 60.0f},
        {"both reached: the nearer one", 100, {{120, 60}, {50, 90}}, 90.0f},
        {"a tie keeps the first", 100, {{50, 60}, {50, 90}}, 60.0f},
        {"no speed reading", NAN, {{50, 60}}, std::nullopt},
        {"a broken distance", 100, {{NAN, 60}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SpeedingWarning::limitToWarnOf(c.speed, c.posts, 150.0f), c.limit);
    }
    EXPECT_EQ(SpeedingWarning::bannerText(60.0f), "SPEEDING! LIMIT 60 km/h");
    EXPECT_EQ(SpeedingWarning::bannerText(42.5f), "SPEEDING! LIMIT 42.5 km/h");
}

TEST(PursuitIndicatorLook, FlashesBetweenItsColoursAndToldALostTargetWithoutADistance) {
    PursuitIndicator indicator;
    indicator.flashSeconds = 0.25f;
    EXPECT_EQ(indicator.flashColor(0.1f), indicator.firstColor);
    EXPECT_EQ(indicator.flashColor(0.3f), indicator.secondColor);
    EXPECT_EQ(indicator.flashColor(0.6f), indicator.firstColor);
    indicator.flashSeconds = 0.0f;  // a broken setting holds one colour rather than dividing by zero
    EXPECT_EQ(indicator.flashColor(0.3f), indicator.firstColor);
    EXPECT_EQ(PursuitIndicator::labelText({3, INFINITY}), "WANTED - 3 POLICE CARS");
    EXPECT_EQ(PursuitIndicator::labelText({1, 104.6f}), "WANTED - 1 POLICE CAR - 105 m");
}

}  // namespace
}  // namespace policetest
