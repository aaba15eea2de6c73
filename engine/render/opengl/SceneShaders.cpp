/*
 * Holds the GLSL text that the OpenGL backend compiles, kept as raw strings, with one source
 * assembled at run time because its array sizes depend on a C++ constant. Sources pair up through
 * matching in and out names: kLitVertexShader feeds both the lit and the glow fragment shader,
 * while the sky and the depth pass each have a pair of their own. Each string compiles alone, so
 * the hash and noise helpers appear twice, and the fog formula in the lit and glow shaders has to
 * be changed in both. The C++ compiler checks none of this text, so a mistyped name shows up only
 * when a program is built or drawn.
 */
#include "engine/render/opengl/SceneShaders.h"

#include <string>

namespace engine {

// The normal is normalised before it is used for the shadow offset, so that offset keeps its
// length in metres. With uShadowNormalOffset 0.1, a surface square to the sun is moved 0.05 and
// one edge-on to it 0.15; abs gives a face turned fully away the same 0.05. vStripe runs
// diagonally in scaled mesh units: position (0.5, 0, 0.25) at scale (4, 1, 2) gives 2 + 0.5 = 2.5,
// so stripes keep their width when a mesh is stretched. vTexCoord expects x and z within
// -0.5..0.5; the corner (-0.5, 0.5) maps to (0, 0).
const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;        // the way the sun's light travels
uniform float uShadowNormalOffset; // metres; 0 without shadows
uniform vec3 uMeshScale;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
out float vStripe;
out vec2 vTexCoord;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    // Normal offset: the map is read from a point moved off the surface, the
    // more the further the surface turns from the sun, so that a surface never
    // falls in the shadow of its own texel of the map.
    float turnedAway = 1.0 - abs(dot(vNormal, uSunDirection));
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset * (0.5 + turnedAway), 1.0);
    vec3 metres = aPosition * uMeshScale;
    vStripe = metres.x + metres.z;
    // Across the mesh's own x-z plane: u along +x, the picture's top at +z.
    vTexCoord = vec2(aPosition.x + 0.5, 0.5 - aPosition.z);
    gl_Position = uViewProjection * world;
}
)";

// The version directive has to come first and the define before the arrays that use it, hence the
// splice; the raw string starts with its own line break. uLightCount must not exceed
// kMaxLocalLights, because the loop indexes the arrays with it. Stripes are chosen after texturing
// and replace the base colour but keep the alpha: at width 0.5, vStripe 0.7 gives floor(1.4) = 1,
// odd, so striped, while 1.2 gives 2 and stays plain. GLSL's mod is never negative here, so the
// pattern carries on across zero. A stripe colour with zero alpha cuts a hole instead.
std::string litFragmentShader() {
    // For local lights, the squared fade reaches zero at the range, so the early continue leaves
    // no visible edge: range 10 at distance 5 gives 0.75 squared, 0.5625. A cone w of -2 skips
    // both cone tests, -3 takes only the area branch, and a spot with w 0.8 reaches full strength
    // at 0.85. Zero half extents make nearestLightPoint return the centre. In sunVisibility,
    // clamping the taps to at least 2 keeps the spacing division valid; 2 taps sample at -1 and 1
    // texel, 3 at -1, 0 and 1. Emission is added before the fog, so distance hides it too.
    return "#version 330 core\n#define MAX_LOCAL_LIGHTS " + std::to_string(kMaxLocalLights) + "\n" + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
in float vStripe;
in vec2 vTexCoord;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform float uMetallic;
uniform vec4 uStripeColor;
uniform float uStripeWidth;
uniform int uTextured;
uniform sampler2D uTexture;

uniform vec3 uCameraPosition;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;       // zero without a sun
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;     // one texel of the map in its texture coordinates
uniform int uShadowTaps;        // comparisons per side of the filter, 2 or 3
uniform float uShadowDistance;  // metres from the eye where the shadows have faded out

uniform int uLightCount;
uniform vec4 uLightPositionRange[MAX_LOCAL_LIGHTS];   // xyz position, w range
uniform vec4 uLightDirectionCone[MAX_LOCAL_LIGHTS];   // xyz direction, w cos(half angle); below -1: point, below -2.5: area
uniform vec3 uLightColor[MAX_LOCAL_LIGHTS];
uniform vec3 uLightHalfWidth[MAX_LOCAL_LIGHTS];    // an area light's half extents (world axes); zero for others
uniform vec3 uLightHalfLength[MAX_LOCAL_LIGHTS];

// The point of light i's rectangle nearest p (its position for point and spot lights).
vec3 nearestLightPoint(int i, vec3 p) {
    vec3 centre = uLightPositionRange[i].xyz;
    vec3 d = p - centre;
    vec3 x = uLightHalfWidth[i], z = uLightHalfLength[i];
    return centre + x * clamp(dot(d, x) / max(dot(x, x), 1e-8), -1.0, 1.0)
                  + z * clamp(dot(d, z) / max(dot(z, z), 1e-8), -1.0, 1.0);
}

uniform vec3 uFogColor;
uniform vec2 uFogRange;   // start, end (metres from the camera)

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// A faint grain on surfaces that face up (ground, roads, roofs) so that wide
// flat areas show their distance and movement; the fine part fades out
// before it would shimmer.
float groundGrain(float eyeDistance) {
    float coarse = valueNoise(vWorld.xz * 0.23);
    float fine = valueNoise(vWorld.xz * 1.9) * (1.0 - smoothstep(15.0, 60.0, eyeDistance));
    return 0.9 + 0.12 * coarse + 0.08 * fine;
}

// Percentage-closer filtering: a square of hardware comparisons spread
// over one texel either side of the point (2x2 or 3x3 of them, the same
// width), each itself a bilinear blend of four, so an edge is a soft ramp a
// few texels wide instead of a stair of whole texels. Shadows fade out
// before the edge of the part of the view the map covers.
float sunVisibility(float eyeDistance) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    int taps = clamp(uShadowTaps, 2, 3);
    float spacing = 2.0 / float(taps - 1);
    float lit = 0.0;
    for (int y = 0; y < taps; ++y)
        for (int x = 0; x < taps; ++x)
            lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) * spacing - 1.0) * uShadowTexel, p.z));
    lit /= float(taps * taps);
    return mix(lit, 1.0, smoothstep(0.8 * uShadowDistance, uShadowDistance, eyeDistance));
}

void main() {
    vec3 base = uColor.rgb;
    float alpha = uColor.a;
    if (uTextured != 0) {
        vec4 texel = texture(uTexture, vTexCoord);
        base *= texel.rgb;
        alpha *= texel.a;
    }
    if (uStripeWidth > 0.0 && mod(floor(vStripe / uStripeWidth), 2.0) >= 1.0) {
        if (uStripeColor.a <= 0.0) discard;
        base = uStripeColor.rgb;
    }
    vec3 n = normalize(vNormal);
    float eyeDistance = distance(vWorld, uCameraPosition);
    if (n.y > 0.9) base *= groundGrain(eyeDistance);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float shininess = mix(4.0, 96.0, uSmoothness);
    vec3 specularTint = mix(vec3(0.04), base, uMetallic) * uSmoothness;
    vec3 diffuseTint = base * (1.0 - 0.7 * uMetallic);

    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * base;
    vec3 toSun = -uSunDirection;
    float sunFacing = max(dot(n, toSun), 0.0);
    if (sunFacing > 0.0) {
        float visible = sunVisibility(eyeDistance);
        vec3 h = normalize(toSun + toEye);
        light += uSunColor * visible * (diffuseTint * sunFacing + specularTint * pow(max(dot(n, h), 0.0), shininess));
    }
    for (int i = 0; i < uLightCount; ++i) {
        vec3 offset = nearestLightPoint(i, vWorld) - vWorld;
        float dist = length(offset);
        float range = uLightPositionRange[i].w;
        if (dist >= range) continue;
        vec3 toLight = offset / max(dist, 1e-4);
        float fade = 1.0 - (dist * dist) / (range * range);
        fade *= fade;
        float cosHalf = uLightDirectionCone[i].w;
        float along = dot(-toLight, uLightDirectionCone[i].xyz);
        if (cosHalf >= -1.0) {
            fade *= smoothstep(cosHalf, mix(cosHalf, 1.0, 0.25), along);
        }
        float facing = max(dot(n, toLight), 0.0);
        if (cosHalf < -2.5) {
            // Only the side the rectangle faces, softened at its rim. The
            // rectangle fills much of the sky of a surface close to it, so
            // light wraps past the nearest point's grazing angle.
            fade *= smoothstep(-0.05, 0.25, along);
            facing = clamp((dot(n, toLight) + 0.6) / 1.6, 0.0, 1.0);
        }
        vec3 h = normalize(toLight + toEye);
        light += uLightColor[i] * fade * (diffuseTint * facing + specularTint * pow(max(dot(n, h), 0.0), shininess));
    }
    light += uEmission;
    float fog = clamp((eyeDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(light, uFogColor, fog * fog), alpha);
}
)";
}

// Needs a draw of three vertices and no attributes, since the corners come from gl_VertexID: 0, 1
// and 2 give (0,0), (2,0) and (0,2), which become (-1,-1), (3,-1) and (-1,3) in clip space and
// enclose the whole screen. Setting z equal to w puts the depth at exactly 1, the usual cleared
// value, so a strict less-than test would reject the sky everywhere. vRay is left unnormalised on
// purpose: normalising it per corner would bend the interpolation, so the fragment shader does it
// per pixel.
const char* const kSkyVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    // One triangle that covers the screen, on the far plane: drawn after the
    // opaque pass with a less-or-equal depth test, it shades only the pixels
    // that nothing covers.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    // The world points under a screen point on the near and far planes are
    // affine in the screen point, and so is the ray between them: worked
    // out per corner, interpolated exactly.
    vec4 near = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Layers are added from back to front: gradient, glow, stars, disc, then clouds over them. Under
// full cloud 0.15 of the disc is added and the 0.92 blend keeps 0.08 of that, about 1 percent.
// Cover moves the noise threshold: at 0.5, cloud starts at noise 0.38 and is complete at 0.78.
// cloudNoise divides by the summed weights, 0.75 for two octaves, so the octave count changes
// detail but not range. Adding 0.15 to direction.y keeps the cloud plane finite at the horizon.
// Stars light where the cell hash reaches 0.982, roughly 1.8 percent of cells.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uHorizonColor;
uniform vec3 uZenithColor;
uniform int uOpen;            // 0: the gradient alone
uniform float uDaylight;      // 0 night .. 1 day
uniform vec3 uToDisc;         // unit, towards the sun or moon
uniform vec3 uDiscColor;
uniform float uDiscRadius;    // radians; 0 draws no disc
uniform float uStarBrightness;
uniform vec3 uCloudLit;
uniform vec3 uCloudShade;
uniform float uCloudCover;    // 0 clear .. 1 overcast
uniform int uCloudOctaves;
uniform vec2 uCloudDrift;     // how far the wind has carried the clouds, in cloud-plane units

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float hash3(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }

float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// 0..1; each octave halves in size and in weight.
float cloudNoise(vec2 p) {
    float sum = 0.0, weight = 0.5, total = 0.0;
    for (int i = 0; i < uCloudOctaves; ++i) {
        sum += weight * valueNoise(p);
        total += weight;
        p = p * 2.03 + vec2(17.1, 9.3);
        weight *= 0.5;
    }
    return sum / max(total, 1e-4);
}

// Stars: one candidate per cell of a grid over directions, few of them lit.
float starLight(vec3 direction) {
    const float cells = 90.0;
    vec3 cell = floor(direction * cells);
    float pick = hash3(cell);
    if (pick < 0.982) return 0.0;
    vec3 jitter = vec3(hash3(cell + 1.7), hash3(cell + 5.3), hash3(cell + 9.1)) * 0.8 + 0.1;
    vec3 star = normalize((cell + jitter) / cells);
    float apart = length(direction - star);
    return smoothstep(0.0022, 0.0006, apart) * (0.35 + 0.65 * hash3(cell + 3.1));
}

void main() {
    vec3 direction = normalize(vRay);
    float up = clamp(direction.y, 0.0, 1.0);
    vec3 sky = mix(uHorizonColor, uZenithColor, pow(up, 0.6));
    if (uOpen == 0) {
        fragColor = vec4(sky, 1.0);
        return;
    }
    // Everything above fades into the horizon colour, where the fog ends.
    float aboveHorizon = smoothstep(0.0, 0.22, up);

    float facing = dot(direction, uToDisc);
    // The chord to the disc's centre: its angle in radians near the disc,
    // cheaper than an arc cosine per pixel.
    float angle = length(direction - uToDisc);
    float disc = 0.0;
    if (uDiscRadius > 0.0) {
        // A wide glow on the sun's side of the sky, a tight halo round the
        // disc; both kept off the horizon so that it stays the fog's colour.
        sky += uDiscColor * aboveHorizon * (0.10 * uDaylight * exp(-angle * 2.5) + 0.35 * exp(-angle * 28.0));
        disc = 1.0 - smoothstep(uDiscRadius * 0.8, uDiscRadius, angle);
    }

    float cloud = 0.0;
    if (direction.y > 0.0) {
        vec2 onPlane = direction.xz / (direction.y + 0.15) * 1.6 + uCloudDrift;
        float n = cloudNoise(onPlane);
        cloud = smoothstep(1.0 - uCloudCover - 0.12, 1.0 - uCloudCover + 0.28, n) * aboveHorizon;
        vec3 cloudColor = mix(uCloudShade, uCloudLit, smoothstep(0.45, 0.95, n));
        cloudColor += uDiscColor * uDaylight * 0.25 * pow(max(facing, 0.0), 6.0);
        if (uStarBrightness > 0.0) sky += vec3(starLight(direction) * uStarBrightness * aboveHorizon * (1.0 - cloud));
        sky += uDiscColor * disc * (1.0 - 0.85 * cloud);
        sky = mix(sky, cloudColor, cloud * 0.92);
    } else {
        sky += uDiscColor * disc;
    }
    fragColor = vec4(sky, 1.0);
}
)";

// The lit shader ends in light * (1 - fog²) + fogColor * fog², so the factor here is exactly the
// share of emission that survives there: emission 2 at fog 0.5 leaves 2 * 0.75 = 1.5. The fog
// colour itself is left out, because haze must not bloom; a fully fogged or non-emissive surface
// therefore writes black. The 1e-3 floor on the divisor matches the lit shader as well, and turns
// an empty fog range into a hard step instead of a division by zero.
const char* const kGlowFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
in float vStripe;
out vec4 fragColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;   // start, end (metres from the camera)
void main() {
    float eyeDistance = distance(vWorld, uCameraPosition);
    float fog = clamp((eyeDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(uEmission * (1.0 - fog * fog), 1.0);
}
)";

// Position sits at location 0 as in kLitVertexShader, so a mesh's vertex array can serve both
// programs. The normal offset plays no part here: it is applied when the map is read, and the
// depths written are those of the true surface.
const char* const kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// An empty main is enough, because the rasteriser writes the depth without any colour output. With
// no discard here, the holes that a transparent stripe colour cuts in the lit shader are still
// solid in the depth this writes.
const char* const kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

}  // namespace engine
