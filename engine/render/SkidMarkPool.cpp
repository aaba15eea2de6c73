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
    slots_.reserve(capacity_);
}

void SkidMarkPool::setCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 1);
    // Oldest first; the oldest give way when the pool shrinks.
    const std::size_t kept = std::min(count_, capacity_);
    std::vector<SkidMarkSegment> slots;
    slots.reserve(capacity_);
    for (std::size_t i = 0; i < kept; ++i) slots.push_back(slots_[slotOf((oldest_ + count_ - kept + i) % count_)]);
    slots_ = std::move(slots);
    start_ = 0;
    count_ = kept;
    oldest_ = 0;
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
        if (slots_.size() < capacity_) {
            slots_.push_back(segment);
            ++count_;
        } else if (count_ < capacity_) {
            slots_[slotOf(count_)] = segment;
            ++count_;
        } else {
            slots_[slotOf(oldest_)] = segment;
            oldest_ = (oldest_ + 1) % count_;
        }
    }
    last = end;
}

void SkidMarkPool::lift(int track) {
    if (track >= 0 && track < kMaxTracks) tracks_[track].reset();
}

void SkidMarkPool::advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    // The occupied slots: from start_ to the ring's end, then from its beginning.
    const std::size_t toTheEnd = std::min(count_, slots_.size() - start_);
    for (std::size_t slot = start_; slot < start_ + toTheEnd; ++slot) slots_[slot].age += seconds;
    for (std::size_t slot = 0; slot < count_ - toTheEnd; ++slot) slots_[slot].age += seconds;
    // From the oldest on, in order. Every strip ages by the same steps from
    // its laying, so ages never grow along the order and the faded strips
    // are the first ones.
    if (count_ > 0) start_ = slotOf(oldest_);
    oldest_ = 0;
    while (count_ > 0 && slots_[start_].age >= lifeSeconds) {
        start_ = slotOf(1);
        --count_;
    }
    if (count_ == 0) {
        slots_.clear();
        start_ = 0;
    }
}

float SkidMarkPool::opacity(const SkidMarkSegment& segment) const {
    if (!(lifeSeconds > 0.0f)) return 0.0f;
    // Full for the first half of the life, then a linear fade.
    return segment.strength * clamp01(2.0f * (1.0f - segment.age / lifeSeconds));
}

}  // namespace engine
