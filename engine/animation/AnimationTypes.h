#pragma once
// Registers the animation components and their data under their data-file
// names: Keyframe, KeyframeInterpolation, KeyframeWrap, KeyframeAnimation.

namespace engine {

class TypeRegistry;

void registerAnimationTypes(TypeRegistry& types);

}  // namespace engine
