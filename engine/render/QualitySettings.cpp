/*
 * Keeps the table of quality levels, whose row positions are the level numbers, and works out what
 * a level draws once the switches are applied.
 */
#include "engine/render/QualitySettings.h"

#include "engine/Log.h"
#include "engine/Math.h"

#include <array>

namespace engine {
namespace {

const std::array<QualityLevel, QualitySettings::kLevelCount> kLevels{{
    {"Low", 0, 0, 0.75f, false, 1, 2},
    {"Medium", 2, 1024, 1.0f, false, 3, 2},
    {"High", 4, 2048, 1.0f, true, 4, 3},
}};

}  // namespace

void QualitySettings::setLevel(int level) {
    if (level < 0 || level >= kLevelCount) {
        Log::error("Quality level " + std::to_string(level) + " does not exist (0 to " +
                   std::to_string(kLevelCount - 1) + "); it stays " + std::to_string(level_));
        return;
    }
    level_ = level;
}

// Switches only take away: bloom switched on at Low stays off, because that level has none. The
// level passed in is left unchanged.
QualityLevel QualitySettings::applySwitches(const QualityLevel& level, const QualitySwitches& switches) {
    QualityLevel drawn = level;
    if (!switches.antiAliasing) drawn.antiAliasingSamples = 0;
    if (!switches.shadows) drawn.shadowMapSize = 0;
    drawn.bloom = level.bloom && switches.bloom;
    return drawn;
}

// Clamps where setLevel refuses: 7 gives High and -1 gives Low, so the table is never indexed out
// of range.
const QualityLevel& QualitySettings::levelAt(int level) { return kLevels[clamp(level, 0, kLevelCount - 1)]; }

}  // namespace engine
