#pragma once
// The open world's speeding banner: shown while the player's car goes at or
// above the limit of a speed-trap post within warningDistance of it, hidden
// otherwise. It only reads; the posts judge the speed on their own, and the
// banner uses the same reading and the same "at the limit counts" test, so
// it shows exactly when driving on into that post would start a pursuit.
//
// The speed is the active player car's PlayerSpeedDetector (km/h); a car
// without one never triggers a post, so it is never warned. Posts are the
// active ones found when the banner starts, armed or not: a disarmed post is
// still police by the road. Distances are metres on the ground plane from
// the car to the post object (its zone's centre).

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerSpeedDetector;
class PoliceSpeedTrap;

class SpeedingWarning : public engine::Component {
public:
    engine::ObjectRef banner;            // activated while warning
    engine::Ref<engine::Text> label;     // bannerText() of the limit warned of
    float warningDistance = 150.0f;      // metres

    struct PostNearby {
        float distance;    // metres on the ground plane
        float speedLimit;  // km/h
    };
    // The limit to warn of: that of the nearest post within warningDistance
    // whose limit the speed reaches; nothing when there is none.
    static std::optional<float> limitToWarnOf(float speedKmh, std::span<const PostNearby> posts,
                                              float warningDistance);
    static std::string bannerText(float speedLimit);

    void onStart() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<SpeedingWarning>& type);

private:
    std::optional<float> currentWarning();
    void show(std::optional<float> limit);

    std::vector<engine::Ref<PoliceSpeedTrap>> posts_;
    std::vector<PostNearby> nearby_;  // reused every frame
    // The driven car's detector, looked up again when the player's car
    // changes (a mission car lent or handed back) or while it has none.
    const engine::SceneObject* detectorCar_ = nullptr;
    engine::Ref<PlayerSpeedDetector> detector_;
    std::optional<float> shownLimit_;
    bool shownOnce_ = false;
};
