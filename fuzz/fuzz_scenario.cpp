// Scenario files: any text either becomes a scenario or is refused with one
// ScenarioError; nothing else may happen. Seeds: tests/scenarios/,
// tests/screenshots/, assets/scenarios/ and fuzz/seeds/scenario/ (inputs that
// once got through).

#include "app/scenario/Scenario.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        app::Scenario::parse(engine::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const engine::JsonTextError&) {
    } catch (const app::ScenarioError&) {
    }
    return 0;
}
