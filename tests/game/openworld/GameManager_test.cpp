// The police scene's game manager (connecting the police at scene load, the
// fine and the reload) and the arrest's penalty panel that leads to it.

#include "PoliceFixture.h"

#include "engine/Scene.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/ui/Button.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/openworld/GameManager.h"
#include "game/openworld/PoliceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace policetest {
namespace {

// Tests the fine, the reload that follows it, the linking of police cars to a game manager at
// scene load, and the pay button that an arrest sets up. This base fixture adds a manager to the
// test scene and counts coin events. The fine cases call the manager directly, while the panel
// cases go through an arrest and click the button. A reload takes effect in the next frame and
// destroys the scene's objects, so references to the manager, the panel or a police car must not
// be used after it.
class GameManagerTest : public PoliceFixture {
protected:
    GameManager& manager = engine.createObject("GameManager").addComponent<GameManager>();
    engine::EventSubscription coinsChanged{TX_API::OnPlayerCoinsChanged, [this] { ++coinsEvents; }};
    int coinsEvents = 0;

    // Writes the stored value without going through TX_API, so preparing a balance adds nothing to
    // coinsEvents.
    void setBalance(int coins) { engine.preferences().setInt(std::string(PreferenceKeys::Currency), coins); }
    std::uint64_t sceneLoad() const { return engine.activeScene().loadId(); }
};

// ---- The fine --------------------------------------------------------------------------------

struct FineCase {
    const char* label;
    int balance;
    int fineAmount;
    int balanceAfter;
};

void PrintTo(const FineCase& c, std::ostream* out) { *out << c.label; }

class Fine : public GameManagerTest, public ::testing::WithParamInterface<FineCase> {};

TEST_P(Fine, TakesAtMostTheBalanceAndReloadsTheScene) {
    const FineCase& c = GetParam();
    setBalance(c.balance);
    // The load id tells two loads of the same scene apart, which the scene's name alone would not
    // show.
    const std::uint64_t before = sceneLoad();

    manager.ApplyFineAndReload(c.fineAmount);
    frames(1);

    EXPECT_EQ(TX_API::GetCurrency(), c.balanceAfter);
    // A changed balance must be announced exactly once and an unchanged one not at all: 1500 less
    // 1000 gives 500 and one event, while a debt of -20 stays -20 and gives none.
    EXPECT_EQ(coinsEvents, c.balance == c.balanceAfter ? 0 : 1);
    EXPECT_NE(sceneLoad(), before) << "the scene was loaded again";
    EXPECT_EQ(engine.activeScene().name(), "TestTrack");
}

// The payment is limited at both ends: 300 coins against a fine of 1000 lose 300 and end at 0, not
// -700, and a fine of -50 leaves 400 alone rather than raising it to 450.
INSTANTIATE_TEST_SUITE_P(Balances, Fine,
                         ::testing::Values(FineCase{"MoreThanTheFine", 1500, 1000, 500},
                                           FineCase{"LessThanTheFine", 300, 1000, 0},
                                           FineCase{"Nothing", 0, 1000, 0},
                                           FineCase{"InDebt", -20, 1000, -20},
                                           FineCase{"NegativeFineGivesNothing", 400, -50, 400}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Connecting the police --------------------------------------------------------------------

TEST(GameManagerSceneLoad, ConnectsEveryActivePoliceCarLeftWithoutOne) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    registerGameTypes(engine.types());
    engine.loadScene(engine.addScene("Police", [](engine::Engine& e) {
        e.createObject("GameManager").addComponent<GameManager>();
        e.createObject("Unassigned").addComponent<PoliceAIController>();
        auto& preset = e.createObject("Preset").addComponent<PoliceAIController>();
        engine::SceneObject& hidden = e.createObject("Hidden");
        hidden.addComponent<PoliceAIController>();
        // Inactive before the first frame and without a manager: the connection is expected to
        // pass this car by, so its reference stays empty.
        hidden.setActive(false);
        // Created after the first manager, so that one connects the others first.
        preset.gameManager = &e.createObject("OtherManager").addComponent<GameManager>();
    }));
    engine.runFrames(1, kFrameSeconds);

    auto police = [&](const char* name) {
        return engine.findObject(name, /*includeInactive=*/true)->getComponent<PoliceAIController>();
    };
    const GameManager* main = engine.findObject("GameManager")->getComponent<GameManager>();
    const GameManager* other = engine.findObject("OtherManager")->getComponent<GameManager>();
    EXPECT_EQ(police("Unassigned")->gameManager.get(), main);
    EXPECT_EQ(police("Preset")->gameManager.get(), other);
    EXPECT_FALSE(police("Hidden")->gameManager);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "✅ GameManager подключен к полиции в новой сцене"), 2)
        << "one line per game manager";
}

// ---- The penalty panel -----------------------------------------------------------------------

class PenaltyPanel : public GameManagerTest {
protected:
    engine::SceneObject& panel = engine.createObject("PenaltyPanel");
    engine::Button* button = nullptr;
    // The post's isActive flag serves as the trace left by the button's scene action, which
    // switches it back on.
    PoliceSpeedTrap& trap = post(60.0f, {});
    int staleClicks = 0;

    PenaltyPanel() {
        engine::SceneObject& payButton = engine.createObject("PayButton", &panel);
        button = &payButton.addComponent<engine::Button>();
        // Configured with the scene: resets the posts, and stays.
        auto& traps = engine.createObject("Traps").addComponent<PoliceManager>();
        // A stored action, named by target and call, unlike the listener below, which is added at
        // run time: an arrest drops the second kind and keeps the first.
        button->onClick.push_back({&traps.object(), "PoliceManager.ResetAllTraps", {}});
        button->addListener([this] { ++staleClicks; });
        panel.setActive(false);
        setBalance(5000);
        frames(1);
        // Cleared after the frame has run, so that a true value later shows that the reset ran.
        trap.isActive = false;
    }

    // A police car ahead of the player that arrests it in the first frame of
    // its pursuit.
    PoliceAIController& arresting(float metres, int fineAmount, const std::string& name) {
        PoliceAIController& police = policeAhead(metres, name);
        police.penaltyProtocol = &panel;
        police.gameManager = &manager;
        police.fineAmount = fineAmount;
        // One frame's worth of arrest time is used up by the first frame of the pursuit, so no
        // test has to wait for it.
        police.arrestTime = kFrameSeconds;
        return police;
    }

    static void startPursuits(std::initializer_list<PoliceAIController*> cars) {
        for (PoliceAIController* police : cars)
            police->StartPursuit(police->transform().position(), police->transform().rotation());
    }
};

TEST_F(PenaltyPanel, TheButtonCarriesTheLastArrestingCarsFineBesideTheSceneActions) {
    PoliceAIController& first = arresting(2.0f, 300, "First");
    PoliceAIController& second = arresting(3.0f, 700, "Second");
    frames(1);
    startPursuits({&first, &second});
    frames(1);  // both arrest in this frame; the second runs last
    ASSERT_EQ(engine.time().timeScale(), 0.0f);
    ASSERT_TRUE(panel.activeSelf());
    const std::uint64_t before = sceneLoad();

    button->click();
    EXPECT_EQ(staleClicks, 0) << "actions added before the arrest are gone";
    EXPECT_TRUE(trap.isActive) << "the action configured with the scene still runs";
    // Only the last fine counts: 5000 less 700 is 4300, whereas both fines would leave 4000 and
    // the first alone 4700. The coins are taken during the click, before the frame that reloads.
    EXPECT_EQ(TX_API::GetCurrency(), 4300);

    frames(1);  // the reload: the scene's objects are gone from here on
    EXPECT_NE(sceneLoad(), before);
}

TEST_F(PenaltyPanel, WithoutAGameManagerThePressDoesNothing) {
    PoliceAIController& police = arresting(2.0f, 300, "Police");
    police.gameManager = nullptr;
    frames(1);
    startPursuits({&police});
    frames(1);
    // Makes sure that the arrest did happen; without it, an unchanged balance and scene would
    // prove nothing about the button.
    ASSERT_TRUE(police.isPlayerArrested);
    const std::uint64_t before = sceneLoad();

    button->click();
    frames(1);

    EXPECT_EQ(TX_API::GetCurrency(), 5000);
    EXPECT_EQ(sceneLoad(), before);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

}  // namespace
}  // namespace policetest
