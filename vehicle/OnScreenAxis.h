#pragma once
// How every on-screen control writes a named input axis: while it is off rest,
// and once more when it comes back to rest. An idle control therefore never
// overwrites the keyboard or a game controller driving the same axis.

#include <string>
#include <utility>

namespace engine {
class Input;
}

namespace vehicle {

class OnScreenAxis {
public:
    explicit OnScreenAxis(std::string name = {}) : name_(std::move(name)) {}

    void write(engine::Input& input, float value);

private:
    std::string name_;
    float last_ = 0.0f;
};

}  // namespace vehicle
