/*
 * Checks the widget that makes a number in a text count up from zero. The calls have an order:
 * GetNumber takes the number out of the text, Count starts the run, and the frames after that
 * advance it on real time until the widget sets its end flag.
 */
#include "tests/game/core/GameAssetsFixture.h"

#include "engine/ui/Text.h"
#include "game/core/TX_CountAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A count widget on a text, with the game frozen (time scale 0) so only real
// time can move it. Frames last 1/60 s.
class CountAnimationTest : public gametest::GameAssetsTest {
protected:
    engine::Text* text = nullptr;
    TX_CountAnimation* count = nullptr;

    CountAnimationTest() : GameAssetsTest("") {
        engine.addScene("Count");
        engine.loadScene(0);
        frames(1);
        engine::SceneObject& label = engine.createObject("Points");
        text = &label.addComponent<engine::Text>();
        count = &label.addComponent<TX_CountAnimation>();
        engine.time().setTimeScale(0.0f);
    }

    void frames(int n) { engine.runFrames(n, 1.0f / 60.0f); }
};

TEST_F(CountAnimationTest, CountsFromZeroToTheTakenNumberInASixthOfASecondOfRealTime) {
    text->text = "2500";
    // Sent by name to the whole object; the result 1 says that exactly one receiver took it.
    EXPECT_EQ(count->object().broadcastMessage("GetNumber"), 1);
    EXPECT_EQ(text->text, "0");
    frames(3);
    EXPECT_EQ(text->text, "0");  // taken but not asked to count yet

    count->Count();
    // Nine frames are 0.15 s, short of the sixth of a second; the tenth reaches 10/60 s, where the
    // exact number appears and the widget disables itself.
    frames(9);
    EXPECT_LT(std::stof(text->text), 2500.0f);
    EXPECT_FALSE(count->endedAnimation);
    frames(1);
    EXPECT_EQ(text->text, "2500");
    EXPECT_TRUE(count->endedAnimation);
    EXPECT_FALSE(count->enabled());
}

TEST_F(CountAnimationTest, ATextWithoutANumberIsLeftAsItIsAndEndsAtOnce) {
    text->text = "13 $";
    count->GetNumber();
    count->Count();
    frames(2);
    EXPECT_EQ(text->text, "13 $");
    EXPECT_TRUE(count->endedAnimation);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Warning && line.text.find("not a number") != std::string::npos;
    }));
}

}  // namespace
