/*
 * Each late frame reduces the police cars listed at start to one summary, a count and the nearest
 * distance, and drives the badge, strip and label from it. Hidden cars are filtered out first,
 * then those not chasing or already holding an arrest. With no pursuit the badge is switched off
 * and the strip and label are left as they were.
 */
#include "game/openworld/PursuitIndicator.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/openworld/PoliceAIController.h"

#include <cmath>

std::optional<PursuitIndicator::Pursuit> PursuitIndicator::pursuitOf(
    const std::vector<const PoliceAIController*>& police) {
    Pursuit pursuit;
    for (const PoliceAIController* car : police) {
        if (car == nullptr || !car->isChasing || car->isPlayerArrested) continue;
        const engine::SceneObject* chased = car->playerTransform.get();
        // Infinity loses to every measured distance, so it survives only when no chasing car has a
        // target.
        const float metres = chased != nullptr
                                 ? engine::distance(car->transform().position(), chased->transform().position())
                                 : INFINITY;
        // The first car counted must replace the default 0, which no distance could beat. Cars at
        // 50 m, 35 m and without a target give a count of 3 and 35 m.
        if (pursuit.cars == 0 || metres < pursuit.nearestMetres) pursuit.nearestMetres = metres;
        ++pursuit.cars;
    }
    if (pursuit.cars == 0) return std::nullopt;
    return pursuit;
}

std::string PursuitIndicator::labelText(const Pursuit& pursuit) {
    std::string text = "WANTED - " + engine::NumberFormat::integer(pursuit.cars) +
                       (pursuit.cars == 1 ? " POLICE CAR" : " POLICE CARS");
    // A car that lost its target has no distance to tell.
    if (std::isfinite(pursuit.nearestMetres))
        text += " - " + engine::NumberFormat::fixed(pursuit.nearestMetres, 0) + " m";
    return text;
}

engine::Color PursuitIndicator::flashColor(float realSeconds) const {
    // The negated comparison also catches a NaN period, and a non-finite time would have no valid
    // integer phase.
    if (!(flashSeconds > 0.0f) || !std::isfinite(realSeconds)) return firstColor;
    // With 0.25 s per colour, 0.3 s falls in phase 1, the second colour, and 0.6 s in phase 2, the
    // first again.
    const auto phase = static_cast<long long>(std::floor(realSeconds / flashSeconds));
    return phase % 2 == 0 ? firstColor : secondColor;
}

void PursuitIndicator::onStart() {
    const std::vector<PoliceAIController*> found =
        engine().findComponents<PoliceAIController>(/*includeInactive=*/true);
    police_.assign(found.begin(), found.end());
    present_.reserve(police_.size());
}

void PursuitIndicator::onLateFrame() {
    present_.clear();
    for (const engine::Ref<PoliceAIController>& entry : police_) {
        const PoliceAIController* car = entry.get();
        // A hidden car chases nobody, whatever its flags say.
        if (car != nullptr && car->object().activeInHierarchy()) present_.push_back(car);
    }
    const std::optional<Pursuit> pursuit = pursuitOf(present_);
    // The first pass sets the badge regardless, because badgeShown_ starts false and would
    // otherwise match a scene without a pursuit, leaving a badge authored as visible on screen.
    if (!shownOnce_ || pursuit.has_value() != badgeShown_) {
        shownOnce_ = true;
        badgeShown_ = pursuit.has_value();
        if (engine::SceneObject* shown = badge.get()) shown->setActive(badgeShown_);
    }
    if (!pursuit) return;
    if (engine::Image* flashing = strip.get()) flashing->color = flashColor(engine().time().unscaledTime());
    // The text changes only with the count or the whole metres it shows.
    Pursuit shown = *pursuit;
    // Rounding first makes 34.6 and 35.4 the same value, 35. Infinity is kept because it equals
    // itself and labelText leaves the distance out for it.
    shown.nearestMetres = std::isfinite(shown.nearestMetres) ? std::round(shown.nearestMetres) : INFINITY;
    shownLabel_.show(label.get(), shown, [](const Pursuit& value) { return labelText(value); });
}

void PursuitIndicator::describe(engine::TypeBuilder<PursuitIndicator>& type) {
    type.field("badge", &PursuitIndicator::badge)
        .field("strip", &PursuitIndicator::strip)
        .field("label", &PursuitIndicator::label)
        .field("flashSeconds", &PursuitIndicator::flashSeconds)
        .range(0.0, 10.0)
        .field("firstColor", &PursuitIndicator::firstColor)
        .field("secondColor", &PursuitIndicator::secondColor);
}
