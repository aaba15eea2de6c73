/*
 * Steps one scene as fast as the machine allows, with game time advancing by a fixed frame length,
 * then lists the objects at the top of the hierarchy. A log sink counts errors throughout, and
 * once the scene is found that count alone decides the exit code.
 */
#include "app/HeadlessRun.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <cmath>

namespace app {

int runHeadless(engine::Engine& engine, const HeadlessRunOptions& options, std::FILE* report) {
    int errors = 0;
    // The sink holds a reference to a local variable, so each return path has to remove it first;
    // a sink left behind would write to a dead variable.
    const int errorSink = engine::Log::addSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++errors;
    });

    const int sceneIndex = engine.sceneIndex(options.sceneName);
    if (sceneIndex < 0) {
        engine::Log::error("The build list has no scene \"" + options.sceneName + "\" to run");
        engine::Log::removeSink(errorSink);
        return 1;
    }
    engine.loadScene(sceneIndex);
    const float frameSeconds = 1.0f / options.frameRate;
    // Rounds up so that a part frame is still run: 0.51 s at 60 frames per second is 30.6, giving
    // 31 frames. The frame rate must be above zero.
    const int frames = static_cast<int>(std::ceil(options.seconds * options.frameRate));
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.step(frameSeconds);

    std::fprintf(report, "Ran scene \"%s\" (build index %d) for %.2f s of game time in %llu frames.\n",
                 engine.activeScene().name().c_str(), engine.activeScene().buildIndex(), engine.time().time(),
                 static_cast<unsigned long long>(engine.time().frameCount()));
    std::fprintf(report, "Objects in the scene at the end:\n");
    for (engine::SceneObject* object : engine.objects()) {
        if (object->transform().parent() != nullptr) continue;
        const engine::Vec3 p = object->transform().position();
        const engine::Vec3 e = object->transform().eulerAngles();
        std::fprintf(report, "  %-24s at (%6.2f, %5.2f, %6.2f), yaw %5.1f deg, %zu component(s)%s\n",
                     object->name().c_str(), p.x, p.y, p.z, e.y, object->components().size(),
                     object->activeInHierarchy() ? "" : ", inactive");
    }
    // Comes after the listing, which still reads the scene, and before the sink is removed, so
    // errors logged while shutting down count as well.
    engine.shutdown();
    engine::Log::removeSink(errorSink);
    if (errors > 0) std::fprintf(report, "%d error(s) were logged.\n", errors);
    return errors > 0 ? 1 : 0;
}

}  // namespace app
