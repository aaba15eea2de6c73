#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

std::string jsonErrorText(std::string_view message) {
    const auto end = message.find("] ");
    if (message.starts_with('[') && end != std::string_view::npos) message.remove_prefix(end + 2);
    return std::string(message);
}

namespace {

// Whether an array or object opens inside kMaxJsonDepth others, counting the
// brackets outside strings as the parser meets them. Up to the parser's first
// error its tokens are these, so where this says no, the guarded parse below
// would not refuse for depth either and the plain parse gives the same value
// or the same error; where it says yes (or broken text fools it), the guarded
// parse decides. The scan costs far less than the guarded parse's callbacks.
bool mayNestTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth >= kMaxJsonDepth) return true;
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}


// Reads the JSON that the game's own files are made of (objects, arrays,
// numbers, ASCII or well-formed UTF-8 strings with the short escapes) into
// the value the library's parser gives for the same text, at several times
// its speed: one pass over the text, numbers read with from_chars (correctly
// rounded, as the library's strtod is), keys and values built in place.
// Anything else (a \u escape, a number outside its type, nesting past
// kMaxJsonDepth, any error at all) makes it give up, so that the library
// decides, and words the error, as before.
class PlainJsonReader {
public:
    explicit PlainJsonReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    std::optional<nlohmann::json> read() {
        nlohmann::json value;
        skipSpace();
        if (!readValue(value, 0)) return std::nullopt;
        skipSpace();
        if (at_ != end_) return std::nullopt;
        return value;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool consume(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool readLiteral(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // depth counts the arrays and objects around the value.
    bool readValue(nlohmann::json& out, std::size_t depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return readObject(out, depth);
            case '[': return readArray(out, depth);
            case '"': {
                std::string text;
                if (!readString(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': out = true; return readLiteral("true");
            case 'f': out = false; return readLiteral("false");
            case 'n': out = nullptr; return readLiteral("null");
            default: return readNumber(out);
        }
    }

    bool readObject(nlohmann::json& out, std::size_t depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++at_;
        out = nlohmann::json::object();
        auto& members = *out.get_ptr<nlohmann::json::object_t*>();
        skipSpace();
        if (consume('}')) return true;
        for (;;) {
            std::string key;
            if (!readString(key)) return false;
            skipSpace();
            if (!consume(':')) return false;
            skipSpace();
            // A repeated key keeps its first place and takes the later value, as with the library.
            if (!readValue(members[std::move(key)], depth + 1)) return false;
            skipSpace();
            if (consume('}')) return true;
            if (!consume(',')) return false;
            skipSpace();
        }
    }

    bool readArray(nlohmann::json& out, std::size_t depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++at_;
        out = nlohmann::json::array();
        auto& items = *out.get_ptr<nlohmann::json::array_t*>();
        skipSpace();
        if (consume(']')) return true;
        for (;;) {
            // Filled in place: nothing else touches the array until the item is read.
            if (!readValue(items.emplace_back(), depth + 1)) return false;
            skipSpace();
            if (consume(']')) return true;
            if (!consume(',')) return false;
            skipSpace();
        }
    }

    // The bytes of one well-formed UTF-8 sequence that starts at at_ (lead
    // byte 0x80 or above), or 0 for a malformed one: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    std::size_t utf8Length() const {
        const auto byte = [&](std::size_t i) {
            return at_ + i < end_ ? static_cast<unsigned char>(at_[i]) : 0u;
        };
        const auto within = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
        const unsigned lead = byte(0);
        const unsigned second = byte(1);
        if (within(lead, 0xC2, 0xDF)) return within(second, 0x80, 0xBF) ? 2 : 0;
        unsigned secondLow = 0x80;
        unsigned secondHigh = 0xBF;
        std::size_t length = 0;
        if (lead == 0xE0) {
            secondLow = 0xA0, length = 3;
        } else if (within(lead, 0xE1, 0xEC) || lead == 0xEE || lead == 0xEF) {
            length = 3;
        } else if (lead == 0xED) {
            secondHigh = 0x9F, length = 3;
        } else if (lead == 0xF0) {
            secondLow = 0x90, length = 4;
        } else if (within(lead, 0xF1, 0xF3)) {
            length = 4;
        } else if (lead == 0xF4) {
            secondHigh = 0x8F, length = 4;
        } else {
            return 0;
        }
        if (!within(second, secondLow, secondHigh)) return 0;
        for (std::size_t i = 2; i < length; ++i)
            if (!within(byte(i), 0x80, 0xBF)) return 0;
        return length;
    }

    bool readString(std::string& out) {
        if (!consume('"')) return false;
        for (;;) {
            // The run up to the next quote, escape, control or non-ASCII byte is copied whole.
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, at_);
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t length = utf8Length();
                if (length == 0) return false;
                out.append(at_, length);
                at_ += length;
                continue;
            }
            if (++at_ == end_) return false;
            switch (*at_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;  // \u and anything unknown: the library decides
            }
        }
    }

    bool readDigits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != start;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: an integer without a sign
    // is unsigned, one with a minus signed, anything with a fraction or an
    // exponent a double, as the library types them.
    bool readNumber(nlohmann::json& out) {
        const char* start = at_;
        const bool negative = consume('-');
        if (at_ == end_) return false;
        if (*at_ == '0')
            ++at_;
        else if (!readDigits())
            return false;
        bool isFloat = false;
        if (consume('.')) {
            if (!readDigits()) return false;
            isFloat = true;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (!consume('+')) consume('-');
            if (!readDigits()) return false;
            isFloat = true;
        }
        if (isFloat) {
            double value = 0.0;
            const auto [stop, error] = std::from_chars(start, at_, value);
            if (error != std::errc{} || stop != at_ || !std::isfinite(value)) return false;
            out = value;
        } else if (negative) {
            std::int64_t value = 0;
            const auto [stop, error] = std::from_chars(start, at_, value);
            if (error != std::errc{} || stop != at_) return false;
            out = value;
        } else {
            std::uint64_t value = 0;
            const auto [stop, error] = std::from_chars(start, at_, value);
            if (error != std::errc{} || stop != at_) return false;
            out = value;
        }
        return true;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

std::optional<nlohmann::json> readPlainJson(std::string_view text) { return PlainJsonReader(text).read(); }

nlohmann::json parseJsonText(std::string_view text) {
    if (std::optional<nlohmann::json> plain = readPlainJson(text)) return std::move(*plain);
    // depth counts the arrays and objects around the one that starts.
    const auto refuseDeepNesting = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool starts = event == nlohmann::json::parse_event_t::object_start ||
                            event == nlohmann::json::parse_event_t::array_start;
        if (starts && static_cast<std::size_t>(depth) >= kMaxJsonDepth)
            throw JsonTextError("arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        if (!mayNestTooDeep(text)) return nlohmann::json::parse(text);
        return nlohmann::json::parse(text, refuseDeepNesting);
    } catch (const nlohmann::json::exception& error) {
        throw JsonTextError(jsonErrorText(error.what()));
    }
}

}  // namespace engine
