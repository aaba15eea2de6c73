#pragma once
// A loaded scene: its name and build index. Root objects belong to a scene;
// children belong to their root's. The kept-across-loads scene holds the
// objects that survive scene loads and has build index -1.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::uint64_t loadId)
        : name_(std::move(name)), buildIndex_(buildIndex), loadId_(loadId) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Distinguishes two loads of the same scene.
    std::uint64_t loadId() const { return loadId_; }
    bool isValid() const { return loadId_ != 0; }

private:
    std::string name_;
    int buildIndex_ = -1;
    std::uint64_t loadId_ = 0;
};

// A background scene load: progress runs from 0 to 1 over the frames it
// takes; done when the new scene is active.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
