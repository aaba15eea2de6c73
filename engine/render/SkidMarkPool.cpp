#include "engine/render/SkidMarkPool.h"

#include <algorithm>

namespace engine {
namespace {

Vec3 unitOrX(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(1.0f, 0.0f, 0.0f);
}

// values[0..count) += amount, in blocks of eight that the compiler turns
// into vector adds (a plain loop of unknown length it leaves one at a time);
// each value gets the same single float addition either way.
void addToEach(float* values, std::size_t count, float amount) {
    constexpr std::size_t kBlock = 8;
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (std::size_t j = 0; j < kBlock; ++j) values[i + j] += amount;
    for (; i < count; ++i) values[i] += amount;
}

}  // namespace

SkidMarkPool::SkidMarkPool(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    strips_.reserve(capacity_);
    ages_.reserve(capacity_);
}

void SkidMarkPool::setCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 1);
    // Oldest first; the oldest give way when the pool shrinks.
    const std::size_t kept = std::min(count_, capacity_);
    std::vector<SkidMarkStrip> strips;
    std::vector<float> ages;
    strips.reserve(capacity_);
    ages.reserve(capacity_);
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t slot = slotOf((oldest_ + count_ - kept + i) % count_);
        strips.push_back(strips_[slot]);
        ages.push_back(ages_[slot]);
    }
    strips_ = std::move(strips);
    ages_ = std::move(ages);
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
        const SkidMarkStrip strip{last->left, last->right, end.left, end.right, clamp01(strength)};
        if (strips_.size() < capacity_) {
            strips_.push_back(strip);
            ages_.push_back(0.0f);
            ++count_;
        } else if (count_ < capacity_) {
            place(slotOf(count_), strip);
            ++count_;
        } else {
            place(slotOf(oldest_), strip);
            oldest_ = (oldest_ + 1) % count_;
        }
    }
    last = end;
}

void SkidMarkPool::place(std::size_t slot, const SkidMarkStrip& strip) {
    strips_[slot] = strip;
    ages_[slot] = 0.0f;
}

void SkidMarkPool::lift(int track) {
    if (track >= 0 && track < kMaxTracks) tracks_[track].reset();
}

void SkidMarkPool::advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    // The occupied slots: from start_ to the ring's end, then from its beginning.
    const std::size_t toTheEnd = std::min(count_, ages_.size() - start_);
    addToEach(ages_.data() + start_, toTheEnd, seconds);
    addToEach(ages_.data(), count_ - toTheEnd, seconds);
    // From the oldest on, in order. Every strip ages by the same steps from
    // its laying, so ages never grow along the order and the faded strips
    // are the first ones.
    if (count_ > 0) start_ = slotOf(oldest_);
    oldest_ = 0;
    while (count_ > 0 && ages_[start_] >= lifeSeconds) {
        start_ = slotOf(1);
        --count_;
    }
    if (count_ == 0) {
        strips_.clear();
        ages_.clear();
        start_ = 0;
    }
}

float SkidMarkPool::opacity(const SkidMarkSegment& segment) const {
    if (!(lifeSeconds > 0.0f)) return 0.0f;
    // Full for the first half of the life, then a linear fade.
    return segment.strength * clamp01(2.0f * (1.0f - segment.age / lifeSeconds));
}

}  // namespace engine
