/*
 * Keeps the playback state of one main clip and any number of overlapping one-shots, and mirrors
 * each change to the output backend if there is one. Play calls pass refuseToPlay() first, then
 * record a start frame; onLateFrame() moves the positions on by game time and drops what has
 * played out. The state advances the same way without a backend, since output() then gives null
 * and the calls to it are skipped.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/UnitRange.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Where a sound of the given length stands after moving on; false once a
// non-looping sound has played out.
bool moveOn(double& time, double seconds, double length, bool loop) {
    time += seconds;
    if (time < length) return true;
    if (!loop) return false;
    // Keeps the overshoot: a 2 s loop at 1.9 moved on by 0.3 lands at 0.2. A zero length stays at
    // 0, as fmod by zero would give NaN.
    time = length > 0.0 ? std::fmod(time, length) : 0.0;
    return true;
}

}  // namespace

void AudioSource::setClip(const AudioClip* clip) {
    if (clip == clip_) return;
    clip_ = clip;
    // Only the main clip ends; one-shots hold their own clip and play on. The backend hears of it
    // through sourceChanged(), not stop().
    if (mainPlaying_) {
        mainPlaying_ = false;
        mainTime_ = 0.0;
    }
    changed();
}

// The raw value is stored and limited on each read, which also covers values that did not come
// through the setter.
float AudioSource::volume() const { return unitRange(volume_); }
void AudioSource::setVolume(float volume) {
    volume_ = volume;
    changed();
}
void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    changed();
}
void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    changed();
}
float AudioSource::spatialBlend() const { return unitRange(spatialBlend_); }
void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = blend;
    changed();
}
float AudioSource::minDistance() const { return nonNegative(minDistance_); }
void AudioSource::setMinDistance(float metres) {
    minDistance_ = metres;
    changed();
}
float AudioSource::maxDistance() const { return nonNegative(maxDistance_); }
void AudioSource::setMaxDistance(float metres) {
    maxDistance_ = metres;
    changed();
}
float AudioSource::dopplerLevel() const { return nonNegative(dopplerLevel_); }
void AudioSource::setDopplerLevel(float level) {
    dopplerLevel_ = level;
    changed();
}
void AudioSource::setOutputGroup(const AudioMixerGroup* group) {
    outputGroup_ = group;
    changed();
}
void AudioSource::setIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    changed();
}
void AudioSource::setIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    changed();
}

void AudioSource::play() {
    // A refused call returns before touching any state, so a sound already playing goes on.
    if (refuseToPlay(clip_, "play its clip")) return;
    mainPlaying_ = true;
    mainTime_ = 0.0;
    mainStartFrame_ = currentFrame();
    if (AudioOutput* out = output()) out->play(*this);
}

void AudioSource::stop() {
    mainPlaying_ = false;
    mainTime_ = 0.0;
    oneShots_.clear();
    if (AudioOutput* out = output()) out->stop(*this);
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
    if (refuseToPlay(clip, "play a one-shot")) return;
    // Kept even without a backend. The volume scale is not stored, only handed to the output
    // below.
    oneShots_.push_back({clip, 0.0, currentFrame()});
    if (AudioOutput* out = output()) out->playOneShot(*this, *clip, nonNegative(volumeScale));
}

bool AudioSource::refuseToPlay(const AudioClip* clip, const char* what) const {
    const std::string where = "The audio source on \"" + object().name() + "\" cannot " + what;
    if (!isActiveAndEnabled()) {
        Log::warning(where + ": it is not active and enabled", &object());
        return true;
    }
    if (clip == nullptr) {
        Log::warning(where + ": no clip is set", &object());
        return true;
    }
    // Warns but does not refuse: the clip starts and counts as 0 seconds long.
    if (!clip->hasValidLength())
        Log::warning("Audio clip \"" + clip->name() + "\" has an invalid length (" + std::to_string(clip->length) +
                         " s); it plays as silence",
                     &object());
    return false;
}

float AudioSource::effectiveVolume() const {
    // A source with no system counts the listener as full volume. Volume 0.5, listener 0.5 and
    // group 0.8 multiply to 0.2.
    const float listener = ignoreListenerVolume_ || system_ == nullptr ? 1.0f : system_->listenerVolume();
    const float group = outputGroup_ != nullptr ? outputGroup_->effectiveVolume() : 1.0f;
    return volume() * listener * group;
}

bool AudioSource::isHeldByListenerPause() const {
    return !ignoreListenerPause_ && system_ != nullptr && system_->listenerPaused();
}

void AudioSource::onCreate() {
    created_ = true;
    if (AudioSystem* audio = engine().find<AudioSystem>()) audio->addSource(*this);
}

void AudioSource::onEnable() {
    // Runs at each enable, not just the first, so switching the source off and on restarts the
    // clip. The null test spares clipless sources the warning in play().
    if (playOnCreation_ && clip_ != nullptr) play();
}

void AudioSource::onDisable() {
    if (isPlaying()) stop();
}

void AudioSource::onLateFrame() { advance(engine().time().deltaTime(), currentFrame()); }

void AudioSource::onDestroy() {
    if (system_ != nullptr) system_->removeSource(*this);
}

void AudioSource::advance(double gameSeconds, std::uint64_t frame) {
    if (!isPlaying() || isHeldByListenerPause()) return;
    // The sign of the pitch is dropped: at pitch -2, a 0.01 s frame moves the position forward by
    // 0.02 s, and pitch 0 holds it.
    const double seconds = gameSeconds * std::abs(static_cast<double>(pitch_));
    // The frame test must precede moveOn(), which changes the time: a sound started this frame is
    // not charged for time that passed before it began. Playing out resets the state without
    // calling the backend.
    if (mainPlaying_ && frame > mainStartFrame_ && !moveOn(mainTime_, seconds, clip_->playLength(), loop_)) {
        mainPlaying_ = false;
        mainTime_ = 0.0;
    }
    // One-shots pass false for looping, so each leaves the list when its clip is over, whatever
    // loop_ says.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        return frame > shot.startFrame && !moveOn(shot.time, seconds, shot.clip->playLength(), false);
    });
}

std::uint64_t AudioSource::currentFrame() const { return engine().time().frameCount(); }

AudioOutput* AudioSource::output() const { return system_ != nullptr ? system_->output() : nullptr; }

void AudioSource::changed() {
    if (AudioOutput* out = output()) out->sourceChanged(*this);
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    // Binds the fields themselves rather than the setters, so the getters have to do the range
    // limiting.
    type.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnCreation", &AudioSource::playOnCreation_)
        .field("spatialBlend", &AudioSource::spatialBlend_)
        .field("minDistance", &AudioSource::minDistance_)
        .field("maxDistance", &AudioSource::maxDistance_)
        .field("dopplerLevel", &AudioSource::dopplerLevel_)
        .field("outputGroup", &AudioSource::outputGroup_)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause_)
        .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume_);
}

}  // namespace engine
