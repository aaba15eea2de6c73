/*
 * Splits markup into styled runs in one forward scan. RichText::parse() offers what stands between
 * a '<' and the next '>' to the Parser, which either changes its stack of styles or refuses, and
 * then the '<' becomes ordinary text. Appended text takes the style on top of the stack, so the
 * text before a tag has to be appended before the tag is applied. plainText() runs the same parse
 * and joins the runs.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

struct Style {
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 0.0f;
};

std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // One pair of digits per channel: 7 characters run i over 0..2 and leave alpha at 1, 9
    // characters reach i = 3. "#FF8000" gives (1, 128/255, 0, 1).
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        unsigned value = 0;
        const char* first = hex.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops at the first non-digit without an error, so "1G" would pass as 1
        // without the check on end.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> parseSize(std::string_view number) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole string must be the number, so "12px" is refused; the negated comparison refuses
    // NaN along with zero and negatives.
    if (error != std::errc() || end != number.data() + number.size() || !(value > 0.0f)) return std::nullopt;
    return value;
}

class Parser {
public:
    Parser(Color baseColor, float baseSize) { styles_.push_back({false, false, baseColor, baseSize}); }

    // Applies the tag body (between the brackets); false when it is not a tag we know.
    bool apply(std::string_view tag) {
        const Style current = styles_.back();
        if (tag == "b" || tag == "i") {
            Style next = current;
            (tag == "b" ? next.bold : next.italic) = true;
            return open(tag, next);
        }
        if (tag.starts_with("color=")) {
            const auto color = parseHexColor(tag.substr(6));
            if (!color) return false;
            Style next = current;
            next.color = *color;
            return open("color", next);
        }
        if (tag.starts_with("size=")) {
            const auto size = parseSize(tag.substr(5));
            if (!size) return false;
            Style next = current;
            next.size = *size;
            return open("size", next);
        }
        if (tag.starts_with('/')) return close(tag.substr(1));
        return false;
    }

    void append(std::string_view text) {
        if (text.empty()) return;
        const Style& s = styles_.back();
        if (!runs_.empty()) {
            RichTextRun& last = runs_.back();
            // Text in an unchanged style joins the last run, so a refused '<' and the text around
            // it stay one run.
            if (last.bold == s.bold && last.italic == s.italic && last.color == s.color && last.size == s.size) {
                last.text += text;
                return;
            }
        }
        runs_.push_back({std::string(text), s.bold, s.italic, s.color, s.size});
    }

    std::vector<RichTextRun> take() { return std::move(runs_); }

private:
    bool open(std::string_view name, Style next) {
        names_.emplace_back(name);
        styles_.push_back(next);
        return true;
    }
    // Closes the innermost open tag of that name (and whatever opened inside it).
    bool close(std::string_view name) {
        for (std::size_t i = names_.size(); i-- > 0;) {
            if (names_[i] != name) continue;
            // styles_ keeps one entry more than names_, so the base style is never removed and
            // styles_.back() stays valid. With b and i open, "/b" has i = 0 and drops both; a
            // later "/i" then finds nothing and is shown as text.
            names_.resize(i);
            styles_.resize(i + 1);
            return true;
        }
        return false;
    }

    std::vector<Style> styles_;        // base style first
    std::vector<std::string> names_;   // open tags; names_[i] opened styles_[i + 1]
    std::vector<RichTextRun> runs_;
};

}  // namespace

std::vector<RichTextRun> RichText::parse(std::string_view markup, Color baseColor, float baseSize) {
    Parser parser(baseColor, baseSize);
    std::size_t pos = 0;
    while (pos < markup.size()) {
        const std::size_t open = markup.find('<', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = markup.find('>', open + 1);
        // Without a closing bracket no further tag is possible; the rest is appended as text after
        // the loop.
        if (close == std::string_view::npos) break;
        parser.append(markup.substr(pos, open - pos));
        const std::string_view tag = markup.substr(open + 1, close - open - 1);
        // Not a tag: the '<' is text; scanning goes on after it.
        if (parser.apply(tag)) {
            pos = close + 1;
        } else {
            parser.append("<");
            // Only the '<' is consumed, so a tag inside the refused stretch still counts: in
            // "<x<b>" the body "x<b" is refused, then "x" is appended and "b" applied.
            pos = open + 1;
        }
    }
    parser.append(markup.substr(pos));
    return parser.take();
}

std::string RichText::plainText(std::string_view markup) {
    std::string plain;
    for (const RichTextRun& run : parse(markup, {}, 0.0f)) plain += run.text;
    return plain;
}

}  // namespace engine
