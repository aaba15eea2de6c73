#pragma once
// Skid marks as a fixed pool of road strips, GL-free so it runs headless. Each
// sliding wheel lays a track: every time it has moved minSegmentLength since
// the track's last point a quad joins the two points, as wide as the tyre
// and as dark as the slide was hard. A wheel that stops sliding lifts its
// track, and a jump longer than maxSegmentLength (a reset, a teleport) starts
// a new one instead of a streak across the map. Strips fade out over
// lifeSeconds of game time; once the pool holds its capacity the oldest strip
// gives way, so a long drift never grows it.

#include "engine/Math.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

struct SkidMarkSegment {
    // The strip's corners on the road, world: from the earlier point to the later.
    Vec3 fromLeft{0.0f}, fromRight{0.0f}, toLeft{0.0f}, toRight{0.0f};
    float strength = 1.0f;  // 0..1, how dark when fresh
    float age = 0.0f;       // s
};

class SkidMarkPool {
public:
    static constexpr std::size_t kDefaultCapacity = 1024;
    static constexpr int kMaxTracks = 32;  // wheels laying marks at once

    float minSegmentLength = 0.35f;  // m
    float maxSegmentLength = 3.0f;   // m
    float lifeSeconds = 20.0f;

    explicit SkidMarkPool(std::size_t capacity = kDefaultCapacity);

    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }

    // Wheel `track` (0..kMaxTracks-1) slides at point, its right along the
    // road being `right`; halfWidth in metres. Out-of-range tracks lay nothing.
    void lay(int track, Vec3 point, Vec3 right, float halfWidth, float strength);
    void lift(int track);
    void advance(float seconds);

    const std::vector<SkidMarkSegment>& segments() const { return segments_; }
    // 0..1: how much of its darkness a strip still shows.
    float opacity(const SkidMarkSegment& segment) const;

private:
    struct TrackEnd {
        Vec3 point, left, right;
    };

    std::size_t capacity_;
    std::size_t oldest_ = 0;  // once full, segments_ is a ring and this is its head
    std::vector<SkidMarkSegment> segments_;
    std::optional<TrackEnd> tracks_[kMaxTracks];
};

}  // namespace engine
