/*
 * Keeps the lists of sources and listeners and passes changes on to the output backend when there
 * is one. State is stored here first and announced afterwards, so the system works without a
 * backend, and one installed later by setOutput is told of the existing sources and then of the
 * listener state.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/UnitRange.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

AudioSystem::AudioSystem(Engine& engine) {
    for (AudioSource* source : engine.findComponents<AudioSource>(true))
        if (source->created_) addSource(*source);
    for (AudioListener* listener : engine.findComponents<AudioListener>())
        if (listener->isActiveAndEnabled()) addListener(*listener);
}

void AudioSystem::setListenerVolume(float volume) {
    // Tested before clamping, because unitRange would quietly turn NaN into 0 and infinity into 1.
    if (!std::isfinite(volume)) {
        Log::warning("The listener volume must be a number from 0 to 1; keeping " + std::to_string(listenerVolume_));
        return;
    }
    listenerVolume_ = unitRange(volume);
    announceListener();
}

void AudioSystem::setListenerPaused(bool paused) {
    listenerPaused_ = paused;
    announceListener();
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    // The assignment destroys the previous backend without a sourceDestroyed call for each source.
    output_ = std::move(output);
    if (!output_) return;
    for (AudioSource* source : sources_) output_->sourceCreated(*source);
    announceListener();
}

void AudioSystem::afterLateFrame() {
    if (output_) output_->frameEnded(*this);
}

void AudioSystem::addSource(AudioSource& source) {
    source.system_ = this;
    sources_.push_back(&source);
    if (output_) output_->sourceCreated(source);
}

void AudioSystem::removeSource(AudioSource& source) {
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    // A source that is not listed is ignored, so removing one twice does nothing.
    if (it == sources_.end()) return;
    if (output_) output_->sourceDestroyed(source);
    sources_.erase(it);
    source.system_ = nullptr;
}

void AudioSystem::addListener(AudioListener& listener) {
    // Newcomers go to the back, so the front listener stays the one heard until it is removed, and
    // then the next in line takes over.
    if (!listeners_.empty())
        Log::warning("More than one audio listener is enabled; the first one, on \"" +
                         listeners_.front()->object().name() + "\", keeps hearing",
                     &listener.object());
    listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::announceListener() {
    if (output_) output_->listenerChanged(listenerVolume_, listenerPaused_);
}

}  // namespace engine
