#pragma once
// The version label of the game core. Shown by tooling; nothing at run time reads it.

#include <string_view>

struct TX_Version {
    static constexpr std::string_view version = "V1.25";
};
