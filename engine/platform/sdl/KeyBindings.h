#pragma once
// Every binding of keys and game-controller controls to the engine's named
// input axes and buttons, in one place. The names are the ones the vehicle
// package and the game read (PlayerCarInput, VehicleCamera, the menus).

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <string_view>
#include <vector>

namespace engine {

struct KeyAxisBinding {
    SDL_Scancode key;
    std::string_view axis;
    float value;  // what the axis reads while the key is held; held keys add up
};

struct KeyButtonBinding {
    SDL_Scancode key;
    std::string_view button;
};

struct PadAxisBinding {
    SDL_GameControllerAxis control;
    std::string_view axis;
    float deadZone;  // share of full deflection ignored around rest
};

struct PadButtonBinding {
    SDL_GameControllerButton control;
    std::string_view button;
};

struct KeyBindings {
    static constexpr std::array keyAxes{
        KeyAxisBinding{SDL_SCANCODE_UP, "Throttle", 1.0f},
        KeyAxisBinding{SDL_SCANCODE_W, "Throttle", 1.0f},
        KeyAxisBinding{SDL_SCANCODE_DOWN, "Brake", 1.0f},
        KeyAxisBinding{SDL_SCANCODE_S, "Brake", 1.0f},
        KeyAxisBinding{SDL_SCANCODE_LEFT, "Steer", -1.0f},
        KeyAxisBinding{SDL_SCANCODE_A, "Steer", -1.0f},
        KeyAxisBinding{SDL_SCANCODE_RIGHT, "Steer", 1.0f},
        KeyAxisBinding{SDL_SCANCODE_D, "Steer", 1.0f},
    };
    static constexpr std::array keyButtons{
        KeyButtonBinding{SDL_SCANCODE_SPACE, "Handbrake"},
        KeyButtonBinding{SDL_SCANCODE_RETURN, "Submit"},
        KeyButtonBinding{SDL_SCANCODE_KP_ENTER, "Submit"},
        KeyButtonBinding{SDL_SCANCODE_ESCAPE, "Pause"},
        KeyButtonBinding{SDL_SCANCODE_C, "ChangeCamera"},
        KeyButtonBinding{SDL_SCANCODE_R, "ResetCar"},
    };
    // Triggers rest at 0 and read 0..1; the stick reads -1..1, right positive.
    static constexpr std::array padAxes{
        PadAxisBinding{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Throttle", 0.05f},
        PadAxisBinding{SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Brake", 0.05f},
        PadAxisBinding{SDL_CONTROLLER_AXIS_LEFTX, "Steer", 0.15f},
    };
    static constexpr std::array padButtons{
        PadButtonBinding{SDL_CONTROLLER_BUTTON_B, "Handbrake"},
        PadButtonBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Handbrake"},
        PadButtonBinding{SDL_CONTROLLER_BUTTON_A, "Submit"},
        PadButtonBinding{SDL_CONTROLLER_BUTTON_START, "Pause"},
        PadButtonBinding{SDL_CONTROLLER_BUTTON_Y, "ChangeCamera"},
        PadButtonBinding{SDL_CONTROLLER_BUTTON_BACK, "ResetCar"},
    };

    // Every bound name once, in first-bound order.
    static const std::vector<std::string_view>& axisNames();
    static const std::vector<std::string_view>& buttonNames();
};

}  // namespace engine
