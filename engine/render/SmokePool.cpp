#include "engine/render/SmokePool.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kAirDragPerSecond = 1.6f;  // velocity falls by e every 1/k s
constexpr float kBuoyancy = 0.9f;          // m/s^2 upwards: warm smoke rises
constexpr float kFadeInShare = 0.12f;      // of the life
constexpr float kStartSize = 0.45f;        // m
constexpr float kEndSize = 3.2f;           // m

float lifeShare(const SmokeParticle& particle) { return clamp01(particle.age / std::max(particle.life, 1e-3f)); }

}  // namespace

SmokePool::SmokePool(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    particles_.reserve(capacity_);
}

void SmokePool::setCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 1);
    while (particles_.size() > capacity_) dropOldest();
    particles_.reserve(capacity_);
}

void SmokePool::emit(Vec3 position, Vec3 velocity, float lifeSeconds) {
    if (!(lifeSeconds > 0.0f)) return;
    if (particles_.size() >= capacity_) dropOldest();
    particles_.push_back({position, velocity, 0.0f, lifeSeconds});
}

void SmokePool::advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    const float keep = std::exp(-kAirDragPerSecond * seconds);
    const Vec3 rise(0.0f, kBuoyancy * seconds, 0.0f);
    // One pass over the pool: each puff is moved and aged in a local copy and
    // written back only while it lives, packed in its order, so the pool is
    // read and written once instead of moved and then swept again.
    std::size_t kept = 0;
    for (const SmokeParticle& particle : particles_) {
        SmokeParticle moved = particle;
        moved.velocity = moved.velocity * keep + rise;
        moved.position += moved.velocity * seconds;
        moved.age += seconds;
        if (!(moved.age >= moved.life)) particles_[kept++] = moved;
    }
    particles_.resize(kept);
}

float SmokePool::opacity(const SmokeParticle& particle) {
    const float t = lifeShare(particle);
    if (t < kFadeInShare) return t / kFadeInShare;
    const float out = 1.0f - (t - kFadeInShare) / (1.0f - kFadeInShare);
    return out * out;
}

float SmokePool::size(const SmokeParticle& particle) {
    // Grows fast at first and then slowly, as a puff spreading in still air.
    return kStartSize + (kEndSize - kStartSize) * std::sqrt(lifeShare(particle));
}

void SmokePool::dropOldest() {
    if (particles_.empty()) return;
    const auto oldest = std::max_element(particles_.begin(), particles_.end(), [](const auto& a, const auto& b) {
        return lifeShare(a) < lifeShare(b);
    });
    *oldest = particles_.back();
    particles_.pop_back();
}

}  // namespace engine
