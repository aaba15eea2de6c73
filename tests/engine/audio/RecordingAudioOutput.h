#pragma once
// An output backend that writes down what it is told, one line per call:
// "<call> <source object name> [details]". Clips made in code have no asset
// name, so one-shots are recorded by the clip's file.

#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"

#include <cstdio>
#include <string>
#include <vector>

namespace enginetest {

class RecordingAudioOutput : public engine::AudioOutput {
public:
    explicit RecordingAudioOutput(std::vector<std::string>& calls) : calls_(calls) {}

    void sourceCreated(const engine::AudioSource& s) override { record("created", s); }
    void sourceDestroyed(const engine::AudioSource& s) override { record("destroyed", s); }
    void play(const engine::AudioSource& s) override { record("play", s); }
    void stop(const engine::AudioSource& s) override { record("stop", s); }
    void playOneShot(const engine::AudioSource& s, const engine::AudioClip& clip, float volumeScale) override {
        record("oneShot", s, clip.file + " x" + number(volumeScale));
    }
    void sourceChanged(const engine::AudioSource& s) override { record("changed", s); }
    void listenerChanged(float volume, bool paused) override {
        calls_.push_back("listener " + number(volume) + (paused ? " paused" : " running"));
    }
    void frameEnded(const engine::AudioSystem&) override { calls_.push_back("frameEnded"); }

private:
    static std::string number(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    void record(const std::string& call, const engine::AudioSource& s, const std::string& details = {}) {
        calls_.push_back(call + " " + s.object().name() + (details.empty() ? "" : " " + details));
    }

    std::vector<std::string>& calls_;
};

}  // namespace enginetest
