#include "engine/render/ScreenCapture.h"

#include "engine/Engine.h"
#include "engine/EngineSystem.h"

namespace engine {

ScreenCapture* ScreenCapture::of(const Engine& engine) { return engine.system<ScreenCapture>(); }

}  // namespace engine
