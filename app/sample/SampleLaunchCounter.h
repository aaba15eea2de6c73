#pragma once
// Counts the launches of the sample in the preference store, under `key`.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace sample {

class SampleLaunchCounter : public engine::Component {
public:
    std::string key = "SampleLaunches";

    static void describe(engine::TypeBuilder<SampleLaunchCounter>& type) {
        type.field("key", &SampleLaunchCounter::key);
    }

    void onStart() override;
};

}  // namespace sample
