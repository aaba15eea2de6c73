#pragma once
// Paths for editor tooling: the game's four scenes in the authoring folder.
// Nothing at run time reads them; the running game opens scenes by build index.

#include <string_view>

struct TX_AssetPaths {
    static constexpr std::string_view scenesFolder = "Assets/Tarvex/Scenes/";
    static constexpr std::string_view mainMenuScene = "Assets/Tarvex/Scenes/Main Menu";
    static constexpr std::string_view gameplayScene1 = "Assets/Tarvex/Scenes/Gameplay_1";
    static constexpr std::string_view gameplayScene2 = "Assets/Tarvex/Scenes/Gameplay_2";
    static constexpr std::string_view gameplayScene3 = "Assets/Tarvex/Scenes/Gameplay_3";
};
