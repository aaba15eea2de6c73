#pragma once
// The engine's quality levels: what the drawing backend spends on a frame.
// The game's options switch the level by index; the backend reads the
// current level every frame, so a switch shows on the next frame.
//
//   0 Low     no shadows, no anti-aliasing, no bloom, the scene drawn at
//             3/4 of the window's resolution and stretched, clouds of one
//             noise layer
//   1 Medium  sun shadows (1024 texel map, edges softened by 2x2 filtered
//             comparisons), 2x multisampling, clouds of three layers
//   2 High    sun shadows (2048 texel map, 3x3 comparisons), 4x
//             multisampling, bloom (its extra passes and targets are what
//             High spends beyond Medium), clouds of four layers
//
// Three switches, all on by default, take away what a level offers: with
// anti-aliasing off no multisampling, with shadows off no shadow map, with
// bloom off no glow around emissive surfaces. A switch never adds what the
// level lacks (Low stays without shadows). effective() is what is drawn.
//
// The interface overlay is always drawn at the window's full resolution.
// The frame rate the window host aims for is Time::targetFrameRate().
//
// One per engine, installed with the drawing backend (the window host);
// everything else finds it. A backend drawing without one logs that once and
// draws at the default level.

#include "engine/EngineSystem.h"

#include <string>

namespace engine {

struct QualityLevel {
    std::string name;
    int antiAliasingSamples = 0;  // multisample count; 0 is none
    int shadowMapSize = 0;        // texels per side; 0 draws no shadows
    float resolutionScale = 1.0f; // scene pixels per window pixel, (0, 1]
    bool bloom = false;           // emissive surfaces glow past their edges
    int cloudOctaves = 1;         // noise layers in the sky's clouds; 1 is soft blobs, each more adds finer detail
    int shadowFilterTaps = 2;     // shadow-map comparisons per side of the soft-edge filter, 2 or 3 (same width)
};

struct QualitySwitches {
    bool antiAliasing = true;
    bool shadows = true;
    bool bloom = true;
};

class QualitySettings : public EngineSystem {
public:
    static constexpr int kLevelCount = 3;
    static constexpr int kDefaultLevel = 1;

    int level() const { return level_; }
    const QualityLevel& current() const { return levelAt(level_); }
    // A level outside 0..kLevelCount-1 is refused with a log line; the level stays.
    void setLevel(int level);

    const QualitySwitches& switches() const { return switches_; }
    void setSwitches(const QualitySwitches& switches) { switches_ = switches; }
    // The current level with the switches applied.
    QualityLevel effective() const { return applySwitches(current(), switches_); }

    static const QualityLevel& levelAt(int level);  // clamped into range
    static QualityLevel applySwitches(const QualityLevel& level, const QualitySwitches& switches);

private:
    int level_ = kDefaultLevel;
    QualitySwitches switches_;
};

}  // namespace engine
