#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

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

}  // namespace

nlohmann::json parseJsonText(std::string_view text) {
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
