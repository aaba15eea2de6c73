#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

std::string jsonErrorText(std::string_view message) {
    const auto end = message.find("] ");
    if (message.starts_with('[') && end != std::string_view::npos) message.remove_prefix(end + 2);
    return std::string(message);
}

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
        return nlohmann::json::parse(text, refuseDeepNesting);
    } catch (const nlohmann::json::exception& error) {
        throw JsonTextError(jsonErrorText(error.what()));
    }
}

}  // namespace engine
