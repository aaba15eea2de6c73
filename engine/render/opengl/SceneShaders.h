#pragma once
// GLSL 3.30 sources of the 3D pass and of the sun's shadow pass.
//
// The lit shader: flat-shaded meshes under a hemisphere ambient, one sun
// with an optional shadow map (read with a normal offset, 2x2 or 3x3
// filtered comparisons, fading out at the shadows' distance), up to
// kMaxLocalLights point and spot lights, Blinn-Phong highlights from the
// material's smoothness,
// emission on top, stripes from the material, a faint grain on upward faces,
// and fog that thickens to the camera's clear colour towards its far clip.

#include <string>

namespace engine {

inline constexpr int kMaxLocalLights = 12;
// The w of uLightDirectionCone for lights without a cone (a spot light's is
// the cosine of its half angle, -1..1): below -1 a point light, below -2.5 an
// area light shining along the direction.
inline constexpr float kPointLightCone = -2.0f;
inline constexpr float kAreaLightCone = -3.0f;

extern const char* const kLitVertexShader;
std::string litFragmentShader();
// The sky behind everything, painted as SkyLook.h describes: the camera's
// clear colour at the horizon (where the fog ends too), deepening towards the
// zenith; with an open sky also the sun or moon, drifting noise clouds
// (uCloudOctaves layers) and, at night, stars.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
// The glow of emissive surfaces for the bloom pass (with kLitVertexShader):
// the emission alone, fogged as the lit shader fogs it.
extern const char* const kGlowFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;

}  // namespace engine
