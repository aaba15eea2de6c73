// The game's own scenes, loaded from their data files through the build list,
// and a whole race of "Gameplay_1" driven by a scripted drift.

#include "RaceFixture.h"

#include "engine/Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_CountAnimation.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_UICanvasManager.h"
#include "game/options/TX_ButtonSlideAnimation.h"
#include "game/options/TX_PlaySound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace racetest {
namespace {

using GameType = TX_GameplayManager::GameType;

// The game's scenes are added in the constructor, so a test body can load them by name or by index
// straight away. The engine and the helpers come from RaceEngine.
class GameScenes : public ::testing::Test, public RaceEngine {
protected:
    GameScenes() { addGameScenes(); }
};

// ---- Each scene as authored ------------------------------------------------------

struct SceneCase {
    const char* scene;
    // Position in the build list, where index 0 is the main menu; the tests load by this number.
    int buildIndex;
    GameType gameType;
    // Whether the car is expected to have its low beams on.
    bool isNight;
};

// Each TEST_P on this fixture runs once for every SceneCase row listed further down.
class GameplayScene : public GameScenes, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GameplayScene, SpawnsTheSelectedCarAtItsSpawnPointAndFliesTheIntro) {
    const SceneCase& c = GetParam();
    // Ties the name to the index first, since the load below goes by index and a reordered list
    // would otherwise test the wrong scene.
    ASSERT_EQ(engine.sceneIndex(c.scene), c.buildIndex);
    engine.loadScene(c.buildIndex);
    frames(1);
    TX_GameplayManager* manager = TX_GameplayManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(car(), nullptr);
    const engine::SceneObject* spawnPoint = manager->spawnPoint.get();
    ASSERT_NE(spawnPoint, nullptr);
    EXPECT_EQ(car()->object().name(), "DriftCar(Clone)");
    EXPECT_LT(engine::distance(car()->transform().position(), spawnPoint->transform().position()), 1.0f);

    // The intro checks are made one second in, so they count on countDown being longer than that.
    gameSeconds(1.0f);
    EXPECT_EQ(manager->gameType, c.gameType);
    EXPECT_EQ(car()->lowBeamHeadlightsOn, c.isNight);
    EXPECT_EQ(cameraRig()->transform().parent(), manager->introCamera.get()) << "the rig rides the intro flight";
    EXPECT_TRUE(manager->introCamera->getComponent<engine::KeyframeAnimation>()->isPlaying());
    EXPECT_FALSE(car()->canControl);

    // Together with the second already run, this lands about 1.5 s after the start, when control
    // has passed to the player and the rig has left the intro camera.
    gameSeconds(manager->countDown + 0.5f);
    EXPECT_TRUE(manager->raceStarted);
    EXPECT_TRUE(car()->canControl);
    EXPECT_EQ(cameraRig()->transform().parent(), nullptr);
    // Stricter than the whole-race test, which refuses errors only: here a single warning fails
    // the scene.
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << "the scene loads and starts cleanly: " << line.text;
}

TEST_P(GameplayScene, TheClockShowsOnlyInACountDownRaceAndNeverFlashesInAFreeRide) {
    const SceneCase& c = GetParam();
    engine.loadScene(c.buildIndex);
    frames(1);
    TX_GameplayManager* manager = TX_GameplayManager::Instance();
    TX_UICanvasManager* hud = TX_UICanvasManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->countDown.get(), nullptr);
    // Every frame from the count-down to a second into the race, the start frame included.
    const int raceFrames = static_cast<int>((manager->countDown + 1.0f) / kFrameSeconds);
    // Stepped one frame at a time because a clock shown for a single frame would slip past a check
    // made only at the end. The count-down race is checked from its start onwards, the free ride
    // on every frame.
    for (int frame = 0; frame < raceFrames; ++frame) {
        frames(1);
        if (c.gameType == GameType::FreeRide) {
            ASSERT_EQ(hud->countDown->text, "") << "frame " << frame;
        } else if (manager->raceStarted) {
            ASSERT_NE(hud->countDown->text, "") << "frame " << frame;
        }
    }
    // Without this, a count-down race that never started would pass, as the loop would have
    // checked nothing.
    EXPECT_TRUE(manager->raceStarted);
}

TEST_P(GameplayScene, ThePauseButtonsClickAudiblyAtTheRunningTimeScale) {
    engine.loadScene(GetParam().buildIndex);
    frames(1);
    ASSERT_NE(TX_GameplayManager::Instance(), nullptr);
    gameSeconds(TX_GameplayManager::Instance()->countDown + 0.5f);
    ASSERT_TRUE(race().raceStarted);
    engine::SceneObject* hud = engine.findObject("HUD");
    ASSERT_NE(hud, nullptr);
    auto* sound = hud->getComponent<TX_PlaySound>();
    ASSERT_NE(sound, nullptr);
    // Both buttons are judged on this one source, the HUD's.
    engine::AudioSource& source = *sound->source;
    // The frame after the click lets its effects on time and sound show. A failed ASSERT in here
    // leaves only the lambda, and the test goes on to its next line.
    const auto click = [&](const char* path) {
        engine::SceneObject* button = engine.findObject(path);
        ASSERT_NE(button, nullptr) << path;
        button->getComponent<engine::Button>()->click();
        frames(1);
    };

    click("HUD/GamePlayPanel/PauseButton");
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_EQ(source.playingOneShotCount(), 1) << "the click plays through the pause it starts";
    EXPECT_GT(source.pitch(), 0.9f);
    EXPECT_FALSE(source.isHeldByListenerPause());

    // These frames pass with the time scale at 0, so the resume click is made from a standing
    // pause.
    frames(10);
    click("HUD/OptionsPanel/ResumeButton");
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // At least one rather than exactly one, since the pause button's click may still be sounding.
    EXPECT_GE(source.playingOneShotCount(), 1);
    EXPECT_GT(source.pitch(), 0.9f) << "played after time runs again, so not at pitch 0";
}

// How tall the standing car looks from the chase camera: the span from its
// wheels' contact to its roof line, in normalised screen heights (0..2).
float carHeightOnScreen(const engine::Camera& camera, const vehicle::VehicleController& car) {
    // View first, then projection: the matrix takes a world point to clip space, and dividing by w
    // gives the normalised height. That runs from -1 to 1, so a result of 0.4 is a fifth of the
    // screen.
    const engine::Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const auto screenY = [&](engine::Vec3 point) {
        const engine::Vec4 clip = viewProjection * engine::Vec4(point, 1.0f);
        return clip.y / clip.w;
    };
    const engine::Vec3 ground = car.transform().position();
    // The roof is taken as 1.4 m above the car's position whatever the car. The caller compares
    // two results for the same car, so the figure need not be exact.
    return screenY(ground + engine::up() * 1.4f) - screenY(ground);
}

// The chase camera's lens is narrow enough to keep the buildings straight,
// and the rig stands back so the car keeps the size on screen that the former
// wide lens (60 degrees from 6 m back, 2.2 m up) gave it.
TEST_P(GameplayScene, TheChaseCameraKeepsTheCarsSizeWithALensThatDoesNotBendTheBuildings) {
    const SceneCase& c = GetParam();
    engine.loadScene(c.buildIndex);
    frames(1);
    TX_GameplayManager* manager = TX_GameplayManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(car(), nullptr);
    gameSeconds(manager->countDown + 3.0f);  // the intro flown, the rig settled behind the standing car
    vehicle::VehicleCamera* rig = cameraRig();
    ASSERT_NE(rig, nullptr);
    // The distance and height changed below are the chase view's, so the comparison means nothing
    // in another view.
    ASSERT_EQ(rig->view, vehicle::CameraView::Chase);
    engine::Camera* camera = rig->object().getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_GE(camera->fieldOfView, 50.0f);
    EXPECT_LE(camera->fieldOfView, 60.0f);
    // Measured before the lens and the rig are overwritten below; the scene's own settings are
    // gone after that.
    const float now = carHeightOnScreen(*camera, *car());

    // Puts the former lens and stand-off on the same rig behind the same car, so that nothing but
    // the camera settings differs between the two measurements.
    camera->fieldOfView = 60.0f;
    rig->chaseDistance = 6.0f;
    rig->chaseHeight = 2.2f;
    // Gives the rig time to move to its new place before the second measurement.
    gameSeconds(3.0f);
    const float wideLens = carHeightOnScreen(*camera, *car());
    // Keeps the division below away from a zero or negative height, as when the car is out of
    // view.
    ASSERT_GT(wideLens, 0.05f);
    // Within 4 percent: if the former lens gives 0.40, the scene's own must give between 0.384 and
    // 0.416.
    EXPECT_NEAR(now / wideLens, 1.0f, 0.04f);
}

// Only Gameplay_1 has a count-down race and only Gameplay_3 is at night, so each of those branches
// rests on a single row. The scene's name becomes the test's suffix, which must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, GameplayScene,
                         ::testing::Values(SceneCase{"Gameplay_1", 1, GameType::CountDown, false},
                                           SceneCase{"Gameplay_2", 2, GameType::FreeRide, false},
                                           SceneCase{"Gameplay_3", 3, GameType::FreeRide, true}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Every object under the scene's HUD with its components' type names and,
// for controls, the entry points their configured actions call.
std::map<std::string, std::string> hudControls(engine::Engine& engine) {
    // Keyed by path, so siblings of the same name share one entry and their descriptions run
    // together.
    std::map<std::string, std::string> controls;
    // A std::function rather than auto, because the lambda calls itself by name.
    const std::function<void(const engine::SceneObject&, const std::string&)> walk =
        [&](const engine::SceneObject& object, const std::string& path) {
            // Creates the entry even for an object with no components, so bare containers are
            // compared as well.
            std::string& described = controls[path];
            for (const auto& component : object.components()) {
                // typeid on the dereferenced component gives its run-time type, not the base
                // class. Names are appended in component order, so the same components in another
                // order count as a difference.
                described += engine.types().nameOf(typeid(*component)) + " ";
                if (const auto* button = dynamic_cast<const engine::Button*>(component.get()))
                    for (const engine::UiAction& action : button->onClick) described += "-> " + action.call + " ";
            }
            for (const engine::SceneObject* child : object.transform().children())
                walk(*child, path + "/" + child->name());
        };
    // With no HUD the map stays empty; the size check on the reference below would catch that.
    if (const engine::SceneObject* hud = engine.findObject("HUD", true)) walk(*hud, "HUD");
    return controls;
}

TEST_F(GameScenes, EveryGameplaySceneOffersTheSameHudControls) {
    // The open world's own panels (the penalty, the missions and their
    // rewards, the wheel stand) and police read-outs, which the other scenes
    // have no use for.
    const std::vector<std::string> openWorldOnly = {"HUD/PenaltyPanel",
                                                    "HUD/MissionOffers",
                                                    "HUD/MissionPanel",
                                                    "HUD/MissionRewards",
                                                    "HUD/WheelStandPanel",
                                                    "HUD/GamePlayPanel/SpeedingWarning",
                                                    "HUD/GamePlayPanel/PursuitIndicator"};
    engine.loadScene("Gameplay_1");
    frames(1);
    const std::map<std::string, std::string> reference = hudControls(engine);
    // An empty or tiny reference would make the comparisons below pass while checking next to
    // nothing.
    ASSERT_GT(reference.size(), 10u);
    for (const char* scene : {"Gameplay_2", "Gameplay_3"}) {
        SCOPED_TRACE(scene);
        engine.loadScene(scene);
        frames(1);
        std::map<std::string, std::string> controls = hudControls(engine);
        // Matching by prefix takes out a panel together with all that lies under it, so
        // "HUD/MissionPanel" also drops "HUD/MissionPanel/...". A new object whose path merely
        // begins with one of these texts would be left out of the comparison too.
        std::erase_if(controls, [&](const auto& entry) {
            return std::any_of(openWorldOnly.begin(), openWorldOnly.end(),
                               [&](const std::string& panel) { return entry.first.starts_with(panel); });
        });
        for (const auto& [path, described] : reference) {
            const auto it = controls.find(path);
            if (it == controls.end()) ADD_FAILURE() << path << " is missing";
            else EXPECT_EQ(it->second, described) << path;
        }
        // The loop above finds what is missing or different, not what is extra. Once every
        // reference path has been found, equal counts mean that the two sets of paths are the
        // same.
        EXPECT_EQ(controls.size(), reference.size()) << "the HUD has objects the first scene's lacks";
    }
}

TEST_F(GameScenes, Gameplay1PutsACarThatLeavesTheTrackBackAtTheSpawnPoint) {
    // Two places at ground level, far out along z and along x, and one 28 m down.
    const engine::Vec3 outside[] = {{0.0f, 0.5f, 120.0f}, {-125.0f, 0.5f, 0.0f}, {30.0f, -28.0f, 30.0f}};
    engine.loadScene("Gameplay_1");
    gameSeconds(4.0f);
    const engine::Vec3 spawn = race().spawnPoint->transform().position();
    for (const engine::Vec3& where : outside) {
        // The car is moved directly instead of driven, and three frames are allowed for it to be
        // put back. Each place is tried after the return from the one before.
        car()->transform().setPosition(where);
        frames(3);
        EXPECT_LT(engine::distance(car()->transform().position(), spawn), 1.0f)
            << "from (" << where.x << ", " << where.y << ", " << where.z << ")";
    }
}

TEST_F(GameScenes, TheMainMenuHasNoRaceManager) {
    ASSERT_EQ(engine.sceneName(0), "Main Menu");
    engine.loadScene(0);
    frames(2);
    EXPECT_EQ(TX_GameplayManager::Instance(), nullptr);
    // Shows that the scene did load, so the missing race manager is not just the result of an
    // empty scene.
    EXPECT_NE(engine.findComponent<vehicle::VehicleSceneManager>(), nullptr);
}

// ---- The headless race ----------------------------------------------------------

// The player's drift, as input by the time since the start: a run-up on the
// throttle, then rounds of a handbrake flick into a right-hand slide, held by
// countersteering and easing off the throttle as the rear swings out past a
// target slip angle, and a gentle roll-out so the drift dies down and is
// banked.
class DriftScript {
public:
    // The phases follow in this order. The run-up happens once; flick, slide and roll-out then
    // repeat every 0.3 + 10 + 4 = 14.3 s.
    static constexpr float kRunUp = 3.0f;     // seconds
    static constexpr float kFlick = 0.3f;     // handbrake pulse, seconds
    static constexpr float kSlide = 10.0f;    // held slide, seconds
    static constexpr float kRollOut = 4.0f;   // seconds
    static constexpr float kTargetSlip = 25.0f;  // degrees of rear slip held in the slide

    // Keeps no state: the input follows from the time, the rear slip and the speed alone. It has
    // to be called before each frame, or the slide is held on stale readings.
    static void drive(engine::Input& input, const vehicle::VehicleController& car, float sinceStart) {
        float throttle = 1.0f;
        float steer = 0.0f;
        bool handbrake = false;
        if (sinceStart >= kRunUp) {
            // Time within the current round. At 20 s, (20 - 3) mod 14.3 = 2.7, which is in the
            // second round's slide; that round's flick began at 17.3 s.
            const float t = std::fmod(sinceStart - kRunUp, kFlick + kSlide + kRollOut);
            if (t < kFlick) {
                steer = 1.0f;
                handbrake = true;
            } else if (t < kFlick + kSlide) {
                const float slip = car.rearSlipAngle();
                // Up to the target slip the steering stays at 0.7 into the turn, and each degree
                // beyond takes off 0.1: 30 degrees gives 0.2, 35 gives -0.3, and from 42 on it is
                // full opposite lock.
                steer = engine::clamp(0.7f - 0.1f * std::max(0.0f, slip - kTargetSlip), -1.0f, 1.0f);
                // Full throttle below a speed of 30 keeps the slide from dying. Above that it
                // follows the slip: 0.5 at 25 degrees, 1 at 15 or less, 0 at 35 or more.
                throttle = car.speed() < 30.0f ? 1.0f : engine::clamp01(0.5f + 0.05f * (kTargetSlip - slip));
            } else {
                steer = 0.2f;
                throttle = 0.4f;
            }
        }
        // All four controls are written on every call, so nothing carries over from the phase
        // before; this is what lets go of the handbrake after the flick.
        input.setAxis("Throttle", throttle);
        input.setAxis("Steer", steer);
        input.setAxis("Brake", 0.0f);
        input.setButton("Handbrake", handbrake);
    }
};

TEST_F(GameScenes, Gameplay1RunsFromLoadToTheFinishAndPaysTheDriftCoins) {
    // The balance checked at the end is 10000 plus the coins, which holds only for a player with
    // no currency saved yet.
    ASSERT_FALSE(engine.preferences().hasKey(PreferenceKeys::Currency));
    // Empty until the race starts, which keeps the script's hands off the controls during the
    // intro.
    std::optional<double> startedAt;
    int banked = 0;
    float coinsAtFinish = -1.0f;
    int finishes = 0;
    float pointsAtFinish = -1.0f;
    float metresAtFinish = -1.0f;
    // The handlers capture the locals above by reference. Being declared after them, the
    // subscriptions are destroyed first, so no handler can outlive what it writes to.
    engine::EventSubscription onStarted(TX_GameplayManager::OnRaceStarted,
                                        [&] { startedAt = engine.time().timePrecise(); });
    engine::EventSubscription onBanked(TX_PlayerManager::OnDriftScoreAchieved, [&](TX_PlayerManager*) { ++banked; });
    engine::EventSubscription onFinished(TX_GameplayManager::OnRaceFinished, [&](TX_PlayerManager* player) {
        ASSERT_NE(player, nullptr);
        // The figures are read inside the finish event, to be compared later with the saved
        // currency and the result panel. Coins of the drift still in progress count along with the
        // banked ones.
        coinsAtFinish = player->totalDriftCoins + player->currentDriftCoins;
        pointsAtFinish = player->SubTotalPoints();
        metresAtFinish = player->totalDriftDistance;
        ++finishes;
    });

    engine.loadScene("Gameplay_1");
    // A limit of 120 s of game time, so a race that never finishes fails the check on finishes
    // instead of hanging the run.
    const int maxFrames = static_cast<int>(120.0f / kFrameSeconds);
    for (int frame = 0; frame < maxFrames && finishes == 0; ++frame) {
        // The difference is taken in double and only then narrowed to float.
        if (startedAt)
            DriftScript::drive(engine.input(), *car(), static_cast<float>(engine.time().timePrecise() - *startedAt));
        frames(1);
    }

    ASSERT_EQ(finishes, 1);
    EXPECT_TRUE(log.contains("Race Completed"));
    EXPECT_GT(banked, 0) << "the script's drifts are banked";
    EXPECT_GT(coinsAtFinish, 0.0f);
    // Payment drops the fraction: 123.9 coins add 123. The default of -1 keeps a missing key from
    // passing for a balance.
    EXPECT_EQ(engine.preferences().getInt(PreferenceKeys::Currency, -1),
              10000 + static_cast<int>(std::trunc(coinsAtFinish)));

    // The result panel: the labels slide in one after another, the points
    // count up, and every text ends on the run's figures.
    gameSeconds(3.0f);
    // A row's slide animation sits on the row object itself, its text and count animation on the
    // child "Value"; hence the two lookups.
    const auto result = [&](const char* row) { return engine.findObject(std::string("HUD/GameOverPanel/") + row); };
    const auto shown = [&](const char* row) { return engine.findObject(std::string("HUD/GameOverPanel/") + row + "/Value")
                                                  ->getComponent<engine::Text>()->text; };
    EXPECT_EQ(shown("Points"), engine::NumberFormat::fixed(pointsAtFinish, 0));
    EXPECT_EQ(shown("Coins"), engine::NumberFormat::fixed(coinsAtFinish, 0) + " $");
    EXPECT_EQ(shown("Distance"), engine::NumberFormat::fixed(metresAtFinish, 0) + " M");
    EXPECT_TRUE(result("Points/Value")->getComponent<TX_CountAnimation>()->endedAnimation);
    for (const char* row : {"Points", "Coins", "Distance"}) {
        const auto* slide = result(row)->getComponent<TX_ButtonSlideAnimation>();
        EXPECT_TRUE(slide->endedAnimation) << row;
        // Compared exactly, so a slide has to end on its original position and not merely near it.
        EXPECT_EQ(result(row)->getComponent<engine::RectTransform>()->anchoredPosition, slide->originalPosition) << row;
    }
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace racetest
