// "Gameplay_2", the open world, as authored: its posts and police wired up,
// its patrol routes on the roads, and an escape driven through the real AI
// driver and physics.

#include "tests/game/core/race/RaceFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/paint/UiFont.h"
#include "engine/ui/paint/UiFontFaces.h"
#include "engine/ui/paint/UiTextLayout.h"
#include "game/core/PreferenceKeys.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/GameManager.h"
#include "game/openworld/PoliceAIController.h"
#include "game/openworld/PolicePostManager.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "game/openworld/SpeedLimitSign.h"
#include "game/openworld/TrafficCar.h"
#include "game/openworld/TrafficManager.h"
#include "vehicle/AIDriver.h"
#include "vehicle/VehicleController.h"
#include "vehicle/WaypointPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace racetest {
namespace {

// Loads the open world and checks it in two ways: by reading how posts, police cars, signs and
// routes are wired, and by running frames with the real drivers and physics. The fixture runs one
// frame after the load, so that start-up work such as connecting the police to the game manager is
// done before a test looks. Tests that need the player's car wait for raceStarted and then take it
// from race(). The penalty panel test loads the scene anew for each case, since an arrest leaves
// the panel open.
class OpenWorld : public ::testing::Test, public RaceEngine {
protected:
    OpenWorld() {
        addGameScenes();
        engine.loadScene("Gameplay_2");
        frames(1);
    }

    std::vector<PoliceSpeedTrap*> posts() const { return engine.findComponents<PoliceSpeedTrap>(); }

    // Within the footprint of one of the scene's road slabs.
    bool onARoad(engine::Vec3 point) const {
        for (const engine::SceneObject* road : engine.findObject("Roads")->transform().children()) {
            const auto* slab = road->getComponent<engine::BoxCollider>();
            if (slab == nullptr) continue;  // a lane marking
            const engine::Vec3 centre = road->transform().position();
            // The slab is taken as an unrotated rectangle around its object's position, and height
            // is ignored. Edges count as road: a slab 10 wide centred at x = 20 covers 15 to 25
            // inclusive. Where slabs cross, one match is enough.
            if (std::abs(point.x - centre.x) <= slab->size.x / 2 && std::abs(point.z - centre.z) <= slab->size.z / 2)
                return true;
        }
        return false;
    }

    // Runs frames until done() holds; false after maxSeconds of game time.
    bool runUntil(float maxSeconds, const std::function<bool()>& done) {
        // done() is asked before every frame and once after the last, so a condition that already
        // holds costs no game time. The frame count is rounded down to a whole number.
        for (int frame = 0; frame < static_cast<int>(maxSeconds / kFrameSeconds); ++frame) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};

TEST_F(OpenWorld, HasPostsWithDifferentLimitsAndTwoWiredPoliceCarsEach) {
    const engine::SceneObject* panel = engine.findObject("HUD/PenaltyPanel", /*includeInactive=*/true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    const GameManager* manager = engine.findComponent<GameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(engine.findComponent<PolicePostManager>(), nullptr);

    std::set<float> limits;
    ASSERT_GE(posts().size(), 2u);
    for (const PoliceSpeedTrap* post : posts()) {
        limits.insert(post->speedLimit);
        EXPECT_TRUE(post->isActive);
        ASSERT_EQ(post->policeCars.size(), 2u) << post->object().name();
        const auto* zone = post->object().getComponent<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger);
        for (const engine::Ref<PoliceAIController>& car : post->policeCars) {
            ASSERT_TRUE(car) << post->object().name();
            EXPECT_FALSE(car->object().activeSelf()) << "hidden until a pursuit";
            EXPECT_EQ(car->myPost.get(), post);
            EXPECT_EQ(car->penaltyProtocol.get(), panel);
            EXPECT_EQ(car->gameManager.get(), manager) << "connected at the scene load";
            EXPECT_NE(car->object().getComponent<vehicle::AIDriver>(), nullptr);
        }
    }
    EXPECT_EQ(limits.size(), posts().size()) << "every post has its own limit";
}

TEST_F(OpenWorld, EveryPostHasLimitSignsShowingItsOwnLimitFacingTheTrafficComingAtIt) {
    std::set<const PoliceSpeedTrap*> signed_;
    for (const SpeedLimitSign* sign : engine.findComponents<SpeedLimitSign>()) {
        SCOPED_TRACE(sign->object().name());
        const PoliceSpeedTrap* post = sign->post.get();
        ASSERT_NE(post, nullptr);
        // Several signs may serve one post, so posts are collected rather than signs counted; the
        // check after the loop then fails if a post has none.
        signed_.insert(post);
        auto strokesShown = [&] { return sign->digits->transform().children().size(); };
        EXPECT_EQ(strokesShown(), sign->strokesFor(*SpeedLimitSign::limitText(post->speedLimit)).size());
        // The plate faces drivers heading for the post: its reading side
        // (the sign's -z) points away from the post.
        const engine::Vec3 face = sign->transform().rotation() * engine::Vec3(0, 0, -1);
        // A negative dot product means that the face points away from the post. With no rotation
        // the face is (0, 0, -1), and a post 50 m further along +z gives -50: a driver coming from
        // -z sees the reading side before reaching the post.
        EXPECT_LT(engine::dot(face, post->transform().position() - sign->transform().position()), 0.0f);
    }
    EXPECT_EQ(signed_.size(), posts().size());

    // The number is the post's: a new limit is on the plate in the next frame.
    SpeedLimitSign& sign = *engine.findComponent<SpeedLimitSign>();
    sign.post->speedLimit = 110.0f;
    frames(2);  // the old strokes go at the end of the frame that built the new ones
    EXPECT_EQ(sign.digits->transform().children().size(), sign.strokesFor("110").size());
}

// Where a text's glyphs land on the screen, as the painter lays them out.
struct Ink {
    // Starts inside out, so that the first glyph replaces both corners wherever it lies. With no
    // glyph at all the box stays infinite and lines stays 0.
    engine::UiRect box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    int lines = 0;
};

// Lays the text out in its own screen rectangle and gathers the bounds of the glyphs. Each glyph
// counts with its advance width and the face's full ascent and descent, not its drawn outline, so
// the box measures the line of text rather than the painted pixels.
Ink inkOf(const engine::Text& text, const engine::UiFontFaces& faces) {
    const engine::UiRect area = text.object().getComponent<engine::RectTransform>()->screenRect();
    Ink ink;
    // Glyphs of one line share a pen height, so the number of different heights is the number of
    // lines.
    std::set<float> baselines;
    const std::vector<engine::RichTextRun> runs{{text.text, false, false, text.color, text.fontSize}};
    for (const engine::UiLaidGlyph& glyph : engine::UiTextLayout::layout(runs, area, text.alignment, faces)) {
        baselines.insert(glyph.pen.y);
        ink.box.min = glm::min(ink.box.min, engine::Vec2(glyph.pen.x, glyph.pen.y + glyph.face->descent(glyph.size)));
        ink.box.max = glm::max(ink.box.max, engine::Vec2(glyph.pen.x + glyph.face->advance(glyph.glyph, glyph.size),
                                                         glyph.pen.y + glyph.face->ascent(glyph.size)));
    }
    ink.lines = static_cast<int>(baselines.size());
    return ink;
}

// Strict comparisons let boxes touch: one spanning 0 to 10 and another 10 to 20 share an edge but
// no area, since 10 < 10 is false.
bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(OpenWorld, ThePenaltyPanelTellsTheFineAndTheBalanceLeftWithNothingOverlapping) {
    const engine::UiFontFaces faces;
    if (!faces.available()) GTEST_SKIP() << "the DejaVu font is not installed";
    engine.screen().setSize({1280, 720});
    constexpr int kMost = std::numeric_limits<int>::max();
    // The fine shown is what can be taken, not what was asked: 300 coins against 1000 show a fine
    // of 300 and 0 left. A debt shows a fine of 0 and stays as it is. The word is singular for
    // exactly 1.
    const struct Case {
        const char* label;
        int balance;
        int fineAmount;
        const char* fine;
        const char* balanceAfter;
    } cases[] = {
        {"the scene's fine from a larger balance", 1500, 1000, "Fine: 1,000 coins",
         "Balance after the fine: 500 coins"},
        {"a balance below the fine", 300, 1000, "Fine: 300 coins", "Balance after the fine: 0 coins"},
        {"nothing to take", 0, 1000, "Fine: 0 coins", "Balance after the fine: 0 coins"},
        {"the longest fine", kMost, kMost, "Fine: 2,147,483,647 coins", "Balance after the fine: 0 coins"},
        {"the longest balance", kMost, 1, "Fine: 1 coin", "Balance after the fine: 2,147,483,646 coins"},
        {"the longest debt", std::numeric_limits<int>::min(), 1000, "Fine: 0 coins",
         "Balance after the fine: -2,147,483,648 coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh scene for each case hides the panel again, so that what a case finds was made by
        // its own arrest. Pointers taken in the previous case are dead from here on.
        engine.loadScene("Gameplay_2");
        frames(1);
        engine.preferences().setInt(std::string(PreferenceKeys::Currency), c.balance);
        PoliceAIController& police = *posts().front()->policeCars.front();
        police.fineAmount = c.fineAmount;
        // Marks a pursuit by hand so that the arrest can be called directly, without a chase.
        // Balance and fine are already set by now, as the panel's texts come from them.
        police.isChasing = true;
        police.ArrestPlayer();
        frames(1);
        // This lookup leaves out inactive objects, so finding the panel is itself the proof that
        // it is shown.
        engine::SceneObject* panel = engine.findObject("HUD/PenaltyPanel");
        ASSERT_NE(panel, nullptr) << "shown by the arrest";
        const engine::SceneObject* fine = engine.findObject("HUD/PenaltyPanel/Fine");
        const engine::SceneObject* balance = engine.findObject("HUD/PenaltyPanel/Balance");
        ASSERT_TRUE(fine != nullptr && balance != nullptr);
        EXPECT_EQ(fine->getComponent<engine::Text>()->text, c.fine);
        EXPECT_EQ(balance->getComponent<engine::Text>()->text, c.balanceAfter);

        // Every label (the button's too) on one line inside its part's box,
        // and no two parts share a pixel.
        std::vector<std::pair<std::string, engine::UiRect>> boxes;
        for (const engine::SceneObject* part : panel->transform().children()) {
            const engine::UiRect box = part->getComponent<engine::RectTransform>()->screenRect();
            // The part's own text may be null, as for a part that only carries a child label; the
            // loop below skips it. One level of children is enough to reach the button's caption.
            std::vector<const engine::Text*> texts{part->getComponent<engine::Text>()};
            for (const engine::SceneObject* inner : part->transform().children())
                texts.push_back(inner->getComponent<engine::Text>());
            for (const engine::Text* text : texts) {
                if (text == nullptr) continue;
                SCOPED_TRACE(text->object().name());
                EXPECT_FALSE(text->text.empty());
                const Ink ink = inkOf(*text, faces);
                EXPECT_EQ(ink.lines, 1);
                EXPECT_GE(ink.box.min.x, box.min.x);
                EXPECT_LE(ink.box.max.x, box.max.x);
                EXPECT_GE(ink.box.min.y, box.min.y);
                EXPECT_LE(ink.box.max.y, box.max.y);
            }
            // Each box is compared with those already seen, so every pair is tested once: five
            // parts give ten comparisons.
            for (const auto& [name, other] : boxes)
                EXPECT_FALSE(overlap(box, other)) << part->name() << " and " << name;
            boxes.emplace_back(part->name(), box);
        }
        EXPECT_EQ(boxes.size(), 5u) << "title, notice, fine, balance and the pay button";
    }
}

TEST_F(OpenWorld, PatrolRoutesRunAlongTheRoads) {
    const auto routes = engine.findComponents<vehicle::WaypointPath>();
    ASSERT_FALSE(routes.empty());
    for (const vehicle::WaypointPath* route : routes) {
        ASSERT_GE(route->pointCount(), 3u);
        for (std::size_t i = 0; i < route->pointCount(); ++i)
            EXPECT_TRUE(onARoad(route->point(i))) << route->object().name() << " point " << i;
    }
}

TEST_F(OpenWorld, TrafficDrivesItsLoopsOnTheRoadsAtTownSpeedApartFromThePlayer) {
    const TrafficManager* traffic = engine.findComponent<TrafficManager>();
    ASSERT_NE(traffic, nullptr);
    ASSERT_TRUE(runUntil(10.0f, [] { return race().raceStarted; }));
    std::vector<const TrafficCar*> cars;
    for (const engine::Ref<TrafficCar>& car : traffic->cars) cars.push_back(car.get());
    ASSERT_GE(cars.size(), 12u);
    const engine::SceneObject& player = race().currentPlayerCar->object();
    EXPECT_FALSE(TrafficCar::isTrafficCar(player));
    ASSERT_NE(CarMemoryManager::Instance(), nullptr);
    EXPECT_EQ(&CarMemoryManager::Instance()->CurrentPlayerCar()->object(), &player);

    std::vector<int> passedAtStart;
    for (const TrafficCar* car : cars) {
        EXPECT_GE(engine::distance(car->transform().position(), player.transform().position()), traffic->spawnClearance);
        // The drivers may already have passed waypoints while the test waited for the race, so
        // progress is measured against the count at this moment, not against zero.
        passedAtStart.push_back(car->object().getComponent<vehicle::AIDriver>()->waypointsPassed());
    }
    std::vector<float> topSpeed(cars.size(), 0.0f);
    for (int frame = 0; frame < static_cast<int>(20.0f / kFrameSeconds); ++frame) {
        frames(1);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            // Tested in each frame so that a car which cuts a corner and comes back is still
            // caught. The assertion ends the test at once, before one stray car can fill the log.
            ASSERT_TRUE(onARoad(cars[i]->transform().position())) << "car " << i << " left the road at (" << cars[i]->transform().position().x << ", " << cars[i]->transform().position().z << ") after " << frame << " frames";
            // Keeps the highest speed of the whole run, so a short burst counts too; the check at
            // the end allows 5 above the car's townSpeed.
            topSpeed[i] = std::max(topSpeed[i], cars[i]->object().getComponent<vehicle::VehicleController>()->speed());
        }
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_LE(topSpeed[i], cars[i]->townSpeed + 5.0f) << "car " << i;
        EXPECT_GT(cars[i]->object().getComponent<vehicle::AIDriver>()->waypointsPassed(), passedAtStart[i])
            << "car " << i << " did not get round a corner in 20 s";
    }
}

TEST_F(OpenWorld, APoliceCarCanDriveItsPatrolRoute) {
    PoliceAIController& police = *engine.findObject("PostSouth")->getComponent<PoliceSpeedTrap>()->policeCars[0];
    police.object().setActive(true);
    auto& driver = *police.object().getComponent<vehicle::AIDriver>();
    driver.waypointPath = engine.findObject("PoliceRoutes/RouteOuterRing")->getComponent<vehicle::WaypointPath>();
    driver.navigationMode = vehicle::AIDriver::NavigationMode::FollowWaypoints;

    EXPECT_TRUE(runUntil(60.0f, [&] { return driver.waypointsPassed() >= 3; }))
        << "passed " << driver.waypointsPassed() << " waypoints";
}

TEST_F(OpenWorld, OutdrivenPoliceReturnHiddenToTheirParkingAndRearmThePost) {
    PoliceSpeedTrap* south = engine.findObject("PostSouth")->getComponent<PoliceSpeedTrap>();
    ASSERT_TRUE(runUntil(10.0f, [] { return race().raceStarted; }));
    // The axis stays at full throttle for the rest of the test: it takes the car through the post
    // and then away from the police.
    engine.input().setAxis("Throttle", 1.0f);

    // The post goes inactive when it sends its cars out, so the flag marks the moment the chase
    // begins.
    ASSERT_TRUE(runUntil(15.0f, [&] { return !south->isActive; })) << "the car sped through the post";
    // The cars were hidden before their own start, yet their AI drivers chase.
    for (const engine::Ref<PoliceAIController>& car : south->policeCars) {
        EXPECT_TRUE(car->isChasing);
        const auto* driver = car->object().getComponent<vehicle::AIDriver>();
        EXPECT_EQ(driver->target.get(), &race().currentPlayerCar->object());
        EXPECT_EQ(driver->navigationMode, vehicle::AIDriver::NavigationMode::ChaseTarget);
        EXPECT_TRUE(car->sirenSound->isPlaying());
    }
    // A car that gives up is hidden again, and both have to be hidden at the same time for the
    // wait to end early.
    const bool bothGaveUp = runUntil(20.0f, [&] {
        return !south->policeCars[0]->object().activeSelf() && !south->policeCars[1]->object().activeSelf();
    });

    ASSERT_TRUE(bothGaveUp);
    EXPECT_TRUE(south->isActive);
    // An arrest would have stopped game time, so a scale of 1 shows that the player got away.
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    for (std::size_t i = 0; i < south->policeCars.size(); ++i) {
        const PoliceAIController& car = *south->policeCars[i];
        EXPECT_FALSE(car.isChasing);
        // originalPositions and originalRotations run parallel to policeCars, so index i is the
        // parking place of car i. A tolerance of 1 mm asks for an exact return, not for a stop
        // somewhere near the spot.
        EXPECT_LT(engine::distance(car.transform().position(), south->originalPositions[i]), 1e-3f);
        EXPECT_LT(engine::angle(car.transform().rotation(), south->originalRotations[i]), 0.1f);
    }
}

}  // namespace
}  // namespace racetest
