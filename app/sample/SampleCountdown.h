#pragma once
// Counts down from its settings asset's start value, one number per second of
// game time, as a timed sequence, then raises `finished`.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace sample {

class SampleSettings : public engine::SettingsAsset {
public:
    int countdownFrom = 3;
    float secondsPerCount = 1.0f;
    std::string goText = "Go!";

    static void describe(engine::TypeBuilder<SampleSettings>& type) {
        type.field("countdownFrom", &SampleSettings::countdownFrom)
            .field("secondsPerCount", &SampleSettings::secondsPerCount)
            .field("goText", &SampleSettings::goText);
    }
};

class SampleCountdown : public engine::Component {
public:
    SampleSettings* settings = nullptr;

    static void describe(engine::TypeBuilder<SampleCountdown>& type) {
        type.field("settings", &SampleCountdown::settings);
    }

    static engine::Event<>& finished();

    void onStart() override;

private:
    engine::Sequence countDown();
};

}  // namespace sample
