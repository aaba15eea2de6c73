#pragma once
// Tyre smoke as a fixed pool of particles, GL-free so it runs headless. A
// puff rises, slows in the air, grows and fades out over its life (seconds of
// game time); once the pool holds its capacity a new puff takes the place of
// the oldest, so a long slide never grows the pool and the freshest smoke
// always shows. The renderer draws the particles as lit, camera-facing discs.

#include "engine/Math.h"

#include <cstddef>
#include <vector>

namespace engine {

struct SmokeParticle {
    Vec3 position{0.0f};  // world, m
    Vec3 velocity{0.0f};  // m/s
    float age = 0.0f;     // s
    float life = 1.0f;    // s, > 0
};

class SmokePool {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit SmokePool(std::size_t capacity = kDefaultCapacity);

    // Drops the puffs past the new capacity, the oldest first; at least 1.
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }

    void emit(Vec3 position, Vec3 velocity, float lifeSeconds);
    // Moves, slows and ages every puff; those past their life are gone.
    void advance(float seconds);

    const std::vector<SmokeParticle>& particles() const { return particles_; }

    // 0..1 along the puff's life: fades in quickly, then out.
    static float opacity(const SmokeParticle& particle);
    // Diameter in metres: from a tyre's width to a cloud.
    static float size(const SmokeParticle& particle);

private:
    void dropOldest();

    std::size_t capacity_;
    std::vector<SmokeParticle> particles_;
};

}  // namespace engine
