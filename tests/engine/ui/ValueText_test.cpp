// A value shown as text is formatted again only when the value changes, and a
// label written by someone else in between shows the value again.

#include "engine/ui/ValueText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ValueTextTest, FormatsOnlyWhenTheValueChangesAndRepairsAnOverwrittenLabel) {
    engine::Text label;
    engine::ValueText<float> shown;
    int formats = 0;
    const auto format = [&](float value) {
        ++formats;
        return std::to_string(static_cast<int>(value)) + " X";
    };

    shown.show(&label, 3.0f, format);
    shown.show(&label, 3.0f, format);
    EXPECT_EQ(label.text, "3 X");
    EXPECT_EQ(formats, 1);

    shown.show(&label, 4.0f, format);
    EXPECT_EQ(label.text, "4 X");
    EXPECT_EQ(formats, 2);

    label.text = "authored";
    shown.show(&label, 4.0f, format);
    EXPECT_EQ(label.text, "4 X") << "the value is shown again";
    EXPECT_EQ(formats, 2) << "from the text already formatted";

    engine::Text other;
    shown.show(&other, 4.0f, format);
    EXPECT_EQ(other.text, "4 X");
    shown.show(nullptr, 5.0f, format);
    EXPECT_EQ(formats, 3) << "another label is written afresh; a missing one is skipped";
}

}  // namespace
