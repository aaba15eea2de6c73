#pragma once
// The markup of rich text labels: <b>bold</b>, <i>italic</i>,
// <color=#RRGGBB> or <color=#RRGGBBAA>, and <size=N> (pixels), nested freely.
// Anything else in angle brackets - an unknown or malformed tag, or a closing
// tag with nothing open to close - is plain text and is shown as written.

#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn with one style.
struct RichTextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 0.0f;

    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // The runs of markup, starting from the base colour and size. Empty runs
    // are left out; neighbouring runs differ in style.
    static std::vector<RichTextRun> parse(std::string_view markup, Color baseColor, float baseSize);
    // The text without its tags.
    static std::string plainText(std::string_view markup);
};

}  // namespace engine
