/*
 * Ties data-file spellings to the keyframe struct, its two enums and the animation component in
 * one call on the registry.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/KeyframeAnimation.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void registerAnimationTypes(TypeRegistry& types) {
    types.addStruct<Keyframe>("Keyframe");
    // Enum spellings are separate strings, so renaming an enumerator leaves them as they are.
    types.addEnum<KeyframeInterpolation>("KeyframeInterpolation", {{"Linear", KeyframeInterpolation::Linear},
                                                                   {"Smooth", KeyframeInterpolation::Smooth}});
    types.addEnum<KeyframeWrap>("KeyframeWrap", {{"Clamp", KeyframeWrap::Clamp}, {"Loop", KeyframeWrap::Loop}});
    types.addComponent<KeyframeAnimation>("KeyframeAnimation");
}

}  // namespace engine
