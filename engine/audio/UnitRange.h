#pragma once
// Volumes and blends live in 0..1. Authored or stored values outside read as
// the nearer end; NaN reads as 0 (silent), never as a loud surprise.

namespace engine {

inline float unitRange(float value) {
    if (!(value >= 0.0f)) return 0.0f;
    return value <= 1.0f ? value : 1.0f;
}

// Distances and levels that only need to be non-negative; NaN reads as 0.
inline float nonNegative(float value) { return value >= 0.0f ? value : 0.0f; }

}  // namespace engine
