#include "engine/render/SkidMarkPool.h"

#include <algorithm>

namespace engine {
namespace {

Vec3 unitOrX(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

SkidMarkPool::SkidMarkPool(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    segments_.reserve(capacity_);
}

void SkidMarkPool::setCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 1);
    std::rotate(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(oldest_), segments_.end());
    oldest_ = 0;
    if (segments_.size() > capacity_)
        segments_.erase(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(segments_.size() - capacity_));
    segments_.reserve(capacity_);
}

void SkidMarkPool::lay(int track, Vec3 point, Vec3 right, float halfWidth, float strength) {
    if (track < 0 || track >= kMaxTracks) return;
    const Vec3 across = unitOrX(right) * std::max(halfWidth, 0.0f);
    const TrackEnd end{point, point - across, point + across};
    std::optional<TrackEnd>& last = tracks_[track];
    if (!last) {
        last = end;
        return;
    }
    const float length = distance(last->point, point);
    if (length < minSegmentLength) return;
    if (length <= maxSegmentLength) {
        const SkidMarkSegment segment{last->left, last->right, end.left, end.right, clamp01(strength), 0.0f};
        if (segments_.size() < capacity_) {
            segments_.push_back(segment);
        } else {
            segments_[oldest_] = segment;
            oldest_ = (oldest_ + 1) % segments_.size();
        }
    }
    last = end;
}

void SkidMarkPool::lift(int track) {
    if (track >= 0 && track < kMaxTracks) tracks_[track].reset();
}

void SkidMarkPool::advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    for (SkidMarkSegment& segment : segments_) segment.age += seconds;
    // Faded strips go; keeping the ring's order means starting from its head.
    std::rotate(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(oldest_), segments_.end());
    oldest_ = 0;
    std::erase_if(segments_, [&](const SkidMarkSegment& segment) { return segment.age >= lifeSeconds; });
}

float SkidMarkPool::opacity(const SkidMarkSegment& segment) const {
    if (!(lifeSeconds > 0.0f)) return 0.0f;
    // Full for the first half of the life, then a linear fade.
    return segment.strength * clamp01(2.0f * (1.0f - segment.age / lifeSeconds));
}

}  // namespace engine
