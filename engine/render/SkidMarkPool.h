#pragma once
// Skid marks as a fixed pool of road strips, GL-free so it runs headless. Each
// sliding wheel lays a track: every time it has moved minSegmentLength since
// the track's last point a quad joins the two points, as wide as the tyre
// and as dark as the slide was hard. A wheel that stops sliding lifts its
// track, and a jump longer than maxSegmentLength (a reset, a teleport) starts
// a new one instead of a streak across the map. Strips fade out over
// lifeSeconds of game time; once the pool holds its capacity the oldest strip
// gives way, so a long drift never grows it.
//
// The strips live in a ring of capacity slots, read in order through
// segments(): the oldest first, except that strips laid since the last
// advance() stand where the oldest ones they replaced stood. Nothing is moved
// once laid, so a frame costs one pass over the strips' ages; the ages sit in
// an array of their own beside the corners (4 bytes a strip instead of 56),
// so that pass runs over a few kilobytes however many strips there are.

#include "engine/Math.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// A strip as laid: it never changes until it gives way.
struct SkidMarkStrip {
    // The strip's corners on the road, world: from the earlier point to the later.
    Vec3 fromLeft{0.0f}, fromRight{0.0f}, toLeft{0.0f}, toRight{0.0f};
    float strength = 1.0f;  // 0..1, how dark when fresh
};

// A strip as read: as laid, with its age.
struct SkidMarkSegment : SkidMarkStrip {
    float age = 0.0f;  // s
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

    // The strips in the order above, as a range (size, front, back, index).
    class Segments {
    public:
        class Iterator {
        public:
            Iterator(const Segments& range, std::size_t at) : range_(&range), at_(at) {}
            SkidMarkSegment operator*() const { return (*range_)[at_]; }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

        private:
            const Segments* range_;
            std::size_t at_;
        };

        explicit Segments(const SkidMarkPool& pool) : pool_(&pool) {}
        std::size_t size() const { return pool_->count_; }
        bool empty() const { return pool_->count_ == 0; }
        SkidMarkSegment operator[](std::size_t i) const {
            const std::size_t slot = pool_->start_ + i;
            return pool_->segmentAt(slot < pool_->strips_.size() ? slot : slot - pool_->strips_.size());
        }
        SkidMarkSegment front() const { return (*this)[0]; }
        SkidMarkSegment back() const { return (*this)[size() - 1]; }
        Iterator begin() const { return {*this, 0}; }
        Iterator end() const { return {*this, size()}; }

    private:
        const SkidMarkPool* pool_;
    };

    Segments segments() const { return Segments(*this); }
    // 0..1: how much of its darkness a strip still shows.
    float opacity(const SkidMarkSegment& segment) const;

private:
    struct TrackEnd {
        Vec3 point, left, right;
    };

    std::size_t slotOf(std::size_t position) const { return (start_ + position) % strips_.size(); }
    SkidMarkSegment segmentAt(std::size_t slot) const { return {strips_[slot], ages_[slot]}; }
    void place(std::size_t slot, const SkidMarkStrip& strip);

    std::size_t capacity_;
    // Up to capacity_ slots, a strip and its age (s) in each of the two at
    // the same index. Slots are added as strips are laid (a pool that never
    // fills never touches the rest of its memory): while there are fewer
    // than capacity_, the strips fill the slots from start_ to the end.
    std::vector<SkidMarkStrip> strips_;
    std::vector<float> ages_;
    std::size_t start_ = 0;   // the slot of the first strip in order
    std::size_t count_ = 0;   // strips in the pool
    std::size_t oldest_ = 0;  // once full, the position in order of the oldest strip, the next to give way
    std::optional<TrackEnd> tracks_[kMaxTracks];
};

}  // namespace engine
