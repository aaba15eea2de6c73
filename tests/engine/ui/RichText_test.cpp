// Rich text markup: what is shown once the tags are understood.

#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLabel.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::RichText;
using engine::RichTextRun;

// A tag with a bad value stays visible as text, and so does its closing tag, since nothing was
// opened for it to close. A known opening tag that is never closed is still removed.
TEST(RichText, PlainTextDropsKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    const Case cases[] = {
        {"<b>Hello</b> world", "Hello world"},
        {"<color=#FF0000>Red</color> <size=20>big</size>", "Red big"},
        {"<color=#00FF0080>half</color>", "half"},
        {"<b><i>x</i></b>", "x"},
        {"<b>unclosed", "unclosed"},
        {"a < b > c", "a < b > c"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"</b>stray", "</b>stray"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<size=-3>x</size>", "<size=-3>x</size>"},
        {"<<b>x</b>", "<x"},
        {"<b>Дрифт 🎯</b>", "Дрифт 🎯"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::plainText(c.markup), c.plain) << c.markup;
}

TEST(RichText, RunsCarryTheStyleOfTheTagsAroundThem) {
    const Color white{1, 1, 1, 1};
    const Color green{0, 1, 0, 1};
    // Each closing tag returns to the style around it: D is drawn in size 20 and in white because
    // the colour has ended, and E is back at the default 14.
    const auto runs = RichText::parse("A<color=#00FF00>B<b>C</b></color><size=20>D</size>E", white, 14.0f);
    const std::vector<RichTextRun> expected = {
        {"A", false, false, white, 14.0f}, {"B", false, false, green, 14.0f}, {"C", true, false, green, 14.0f},
        {"D", false, false, white, 20.0f}, {"E", false, false, white, 14.0f},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichText, ClosingAnOuterTagClosesWhatOpenedInsideIt) {
    // The closing b also ends the i opened inside it, so z is plain although no closing i was
    // written.
    const auto runs = RichText::parse("<b>x<i>y</b>z", {}, 10.0f);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[1].bold && runs[1].italic);
    EXPECT_FALSE(runs[2].bold || runs[2].italic);
}

TEST(RichText, ALabelIsATextWithAPlainForm) {
    engine::RichTextLabel label;
    label.text = "<b>+500</b> <color=#FFD700>$</color>";
    // Read through the base class, the text keeps its markup. Only plainText strips the tags.
    const engine::Text& asText = label;
    EXPECT_EQ(asText.text, "<b>+500</b> <color=#FFD700>$</color>");
    EXPECT_EQ(label.plainText(), "+500 $");
}

}  // namespace
