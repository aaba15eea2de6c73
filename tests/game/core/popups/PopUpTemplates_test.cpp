// The authored pop-up and informer canvases that the garage places: their
// references resolve, a request shows its panel and text, the close button
// hides the panel.

#include "tests/game/core/GameAssetsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/core/TX_UIInformer.h"

#include <gtest/gtest.h>

namespace {

class PopUpTemplates : public gametest::GameAssetsTest {
protected:
    PopUpTemplates() : GameAssetsTest("") {}
    engine::SceneObject& place(const char* name) {
        // The placed copy carries the template's name with (Clone) added, which is why the lookups
        // below use that form.
        engine::SceneObject* placed = engine.instantiate(name, engine::Vec3(0.0f), engine::identityRotation());
        EXPECT_NE(placed, nullptr) << name;
        return *placed;
    }
};

TEST_F(PopUpTemplates, TheNotEnoughMoneyPanelShowsItsTextAndClosesWithItsButton) {
    engine::SceneObject& canvas = place("PopUpCanvas");
    TX_InfoDisplayer* popUps = TX_InfoDisplayer::Instance();
    ASSERT_NE(popUps, nullptr);
    // Only the description is looked up afterwards; the title is passed but not compared.
    popUps->ShowInfo("Not Enough Coins", "You have to earn 1 more coins to buy this car",
                     TX_InfoDisplayer::InfoType::NotEnoughMoney);
    engine::SceneObject* panel = engine.findObject("PopUpCanvas(Clone)/NotEnoughMoney");
    ASSERT_NE(panel, nullptr);
    // Ties the panel found by path to the canvas placed here, and not to another object of the
    // same name.
    EXPECT_EQ(panel->transform().parent(), &canvas);
    EXPECT_EQ(engine.findObject("PopUpCanvas(Clone)/NotEnoughMoney/Description")->getComponent<engine::Text>()->text,
              "You have to earn 1 more coins to buy this car");

    // Clicks the button instead of calling the displayer, so the click action stored in the
    // template is tested as well.
    engine.findObject("PopUpCanvas(Clone)/NotEnoughMoney/CloseButton")->getComponent<engine::Button>()->click();
    EXPECT_FALSE(panel->activeSelf());
    // Each error line logged during the test becomes a failure of its own, so a reference that
    // fails to resolve with an error shows up here even if the checks above passed.
    for (const std::string& error : gametest::errorLines(log)) ADD_FAILURE() << error;
}

TEST_F(PopUpTemplates, TheInformerShowsItsLine) {
    place("UIInformer");
    // One frame runs before the instance is read and the informer is used.
    engine.runFrames(1, 1.0f / 60.0f);
    TX_UIInformer* informer = TX_UIInformer::Instance.get();
    ASSERT_NE(informer, nullptr);
    informer->Info("Wheels changed");
    EXPECT_EQ(informer->infoText->text, "Wheels changed");
    for (const std::string& error : gametest::errorLines(log)) ADD_FAILURE() << error;
}

}  // namespace
