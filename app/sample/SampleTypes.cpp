/*
 * Ties each sample type to the name under which the type registry knows it, with settings assets
 * and components going through separate calls.
 */
#include "app/sample/SampleTypes.h"

#include "app/sample/SampleCountdown.h"
#include "app/sample/SampleLaunchCounter.h"
#include "app/sample/SampleSpawner.h"
#include "app/sample/SampleTurntable.h"

namespace sample {

void registerSampleTypes(engine::TypeRegistry& types) {
    types.addAsset<SampleSettings>("SampleSettings");
    types.addComponent<SampleCountdown>("SampleCountdown");
    types.addComponent<SampleLaunchCounter>("SampleLaunchCounter");
    types.addComponent<SampleSpawner>("SampleSpawner");
    types.addComponent<SampleTurntable>("SampleTurntable");
}

}  // namespace sample
