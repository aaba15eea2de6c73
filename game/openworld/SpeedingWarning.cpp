/*
 * Each late frame measures the player's car against the speed-trap posts and switches the banner.
 * onStart collects the posts once; currentWarning() gathers the distances and limits of the active
 * ones, limitToWarnOf() chooses among them, and show() touches the scene when the answer changes.
 */
#include "game/openworld/SpeedingWarning.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/openworld/PlayerSpeedDetector.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "vehicle/VehicleSceneManager.h"

#include <cmath>

std::optional<float> SpeedingWarning::limitToWarnOf(float speedKmh, std::span<const PostNearby> posts,
                                                    float warningDistance) {
    const PostNearby* warned = nullptr;
    for (const PostNearby& post : posts) {
        // The posts' own test: at the limit is speeding. A NaN speed or
        // distance compares false and warns of nothing.
        if (!(speedKmh >= post.speedLimit) || !(post.distance <= warningDistance)) continue;
        // Distance ranks the posts that pass the test, not their limits: at 70 km/h a post at 40 m
        // limited to 90 is skipped, and one at 80 m limited to 60 is chosen.
        if (warned == nullptr || post.distance < warned->distance) warned = &post;  // a tie keeps the first
    }
    if (warned == nullptr) return std::nullopt;
    return warned->speedLimit;
}

std::string SpeedingWarning::bannerText(float speedLimit) {
    return "SPEEDING! LIMIT " + engine::NumberFormat::general(speedLimit) + " km/h";
}

void SpeedingWarning::onStart() {
    const std::vector<PoliceSpeedTrap*> found = engine().findComponents<PoliceSpeedTrap>();
    posts_.assign(found.begin(), found.end());
    nearby_.reserve(posts_.size());
}

void SpeedingWarning::onLateFrame() { show(currentWarning()); }

std::optional<float> SpeedingWarning::currentWarning() {
    const engine::SceneObject* car = vehicle::VehicleSceneManager::instance(engine()).activePlayerObject();
    if (car == nullptr) return std::nullopt;
    if (car != detectorCar_ || !detector_) {
        detectorCar_ = car;
        detector_ = car->getComponent<PlayerSpeedDetector>();
    }
    const PlayerSpeedDetector* detector = detector_.get();
    if (detector == nullptr) return std::nullopt;
    const engine::Vec3 at = car->transform().position();
    nearby_.clear();
    for (const engine::Ref<PoliceSpeedTrap>& entry : posts_) {
        const PoliceSpeedTrap* post = entry.get();
        // Tested every frame, so a post switched off or destroyed after onStart stops counting.
        if (post == nullptr || !post->object().activeInHierarchy()) continue;
        engine::Vec3 offset = post->transform().position() - at;
        offset.y = 0.0f;
        nearby_.push_back({engine::magnitude(offset), post->speedLimit});
    }
    return limitToWarnOf(detector->currentSpeedKMH, nearby_, warningDistance);
}

void SpeedingWarning::show(std::optional<float> limit) {
    // shownOnce_ forces the first call through: an empty limit equals the initial empty
    // shownLimit_, and the banner would keep its authored state. Equality is enough for later
    // calls because a NaN limit fails the test in limitToWarnOf and does not arrive here.
    if (shownOnce_ && limit == shownLimit_) return;
    shownOnce_ = true;
    shownLimit_ = limit;
    // The wording is set before the banner is activated.
    if (engine::Text* text = label.get(); text != nullptr && limit) text->text = bannerText(*limit);
    if (engine::SceneObject* shown = banner.get()) shown->setActive(limit.has_value());
}

void SpeedingWarning::describe(engine::TypeBuilder<SpeedingWarning>& type) {
    type.field("banner", &SpeedingWarning::banner)
        .field("label", &SpeedingWarning::label)
        .field("warningDistance", &SpeedingWarning::warningDistance)
        .range(0.0, 10000.0);
}
