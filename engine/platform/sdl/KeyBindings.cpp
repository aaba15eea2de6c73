/*
 * Lists every distinct axis and button name in the binding tables; each list is built on its first
 * call and kept, so the returned references stay valid.
 */
#include "engine/platform/sdl/KeyBindings.h"

#include <algorithm>

namespace engine {
namespace {

template <class... Tables>
std::vector<std::string_view> uniqueNames(auto name, const Tables&... tables) {
    std::vector<std::string_view> names;
    const auto add = [&](const auto& table) {
        // Throttle is bound to two keys and the right trigger but enters the list once, at its
        // first key binding.
        for (const auto& binding : table)
            if (std::find(names.begin(), names.end(), name(binding)) == names.end()) names.push_back(name(binding));
    };
    (add(tables), ...);
    return names;
}

}  // namespace

const std::vector<std::string_view>& KeyBindings::axisNames() {
    static const auto names = uniqueNames([](const auto& binding) { return binding.axis; }, keyAxes, padAxes);
    return names;
}

const std::vector<std::string_view>& KeyBindings::buttonNames() {
    static const auto names =
        uniqueNames([](const auto& binding) { return binding.button; }, keyButtons, padButtons);
    return names;
}

}  // namespace engine
