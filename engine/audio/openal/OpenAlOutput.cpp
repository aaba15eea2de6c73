/*
 * Keeps device voices in step with the engine's audio sources. Calls from the engine find a
 * source's SourceVoices by its id, and startVoice() gets the clip's buffer or stream, takes a
 * device source and plays it; frameEnded() then updates the listener and refreshes the sources
 * that have voices. The wanted flag of a Voice links the two paths: startVoice() sets it,
 * silence() clears it, and updateRunState() clears it once the device has played the sound out.
 * Device sources are recycled through spareSources_, so a one-shot has to pass through release()
 * to give its source back.
 */
#include "engine/audio/openal/OpenAlOutput.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/ClipBuffers.h"
#include "engine/audio/openal/ClipStream.h"
#include "engine/audio/openal/EfxFilters.h"
#include "engine/data/AssetLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace engine {
namespace {

// Puts the generation in the upper half of the key: generation 1 with index 5 gives 4294967301.
// Ids that share an index but differ in generation therefore keep separate voices. The cast comes
// before the shift so the upper bits are not lost.
std::uint64_t keyOf(const AudioSource& source) {
    const HandleId id = source.id();
    return static_cast<std::uint64_t>(id.generation) << 32 | id.index;
}

ALint stateOf(ALuint name) {
    // If the query fails the voice counts as stopped, so updateRunState() does not wait on it as
    // if it were playing.
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    return state;
}

void setVector(ALenum parameter, Vec3 v) { alListener3f(parameter, v.x, v.y, v.z); }

}  // namespace

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~Device() {
        // A context must not be current when it is destroyed, and a device closes only after its
        // contexts are gone. The early returns of open() also end here, with one or both pointers
        // null.
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(const char* deviceName) {
    auto device = std::make_unique<Device>();
    const std::string which = deviceName != nullptr ? "\"" + std::string(deviceName) + "\"" : "the default device";
    device->device = alcOpenDevice(deviceName);
    if (device->device == nullptr) {
        Log::warning("No sound device could be opened (" + which + "); the game runs silent");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (device->context == nullptr || alcMakeContextCurrent(device->context) != ALC_TRUE) {
        Log::warning("The sound device (" + which + ") opened but gives no playback context; the game runs silent");
        return nullptr;
    }
    // Distance attenuation is ours (VoiceMix.h); the device only pans.
    alDistanceModel(AL_NONE);
    // The constructor looks up the filter functions, so the context has to be current by this
    // point.
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(std::move(device)));
    const char* name = alcGetString(output->device_->device, ALC_DEVICE_SPECIFIER);
    Log::info(std::string("Sound plays on \"") + (name != nullptr ? name : "?") + "\"" +
              (output->hasFilters() ? "" : " without filters (no effects extension)"));
    return output;
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device)
    : device_(std::move(device)), filters_(EfxFilters::load(device_->device)) {}

OpenAlOutput::~OpenAlOutput() {
    // releaseAll() moves the device names into spareSources_, so one call can delete them all.
    // This is done before the members are destroyed, because clip buffers cannot be deleted while
    // a source still uses them.
    for (auto& [key, voices] : voices_) releaseAll(voices);
    if (!spareSources_.empty()) alDeleteSources(static_cast<ALsizei>(spareSources_.size()), spareSources_.data());
}

// ---- Engine calls ----------------------------------------------------------

void OpenAlOutput::sourceCreated(const AudioSource& source) {
    // A source that already plays (the output came after it) joins where it is.
    if (source.isMainClipPlaying()) play(source);
}

void OpenAlOutput::sourceDestroyed(const AudioSource& source) {
    SourceVoices* voices = findVoices(source);
    if (voices == nullptr) return;
    // Erasing the entry alone would lose the device names, since a Voice does not return its name
    // when destroyed.
    releaseAll(*voices);
    voices_.erase(keyOf(source));
}

void OpenAlOutput::play(const AudioSource& source) {
    if (source.clip() == nullptr) return;
    SourceVoices& voices = voicesOf(source);
    startVoice(voices.main, voices, source, *source.clip(), source.time(), source.loop());
}

void OpenAlOutput::stop(const AudioSource& source) {
    SourceVoices* voices = findVoices(source);
    if (voices == nullptr) return;
    // The main voice keeps its device source for the next play(), while the one-shots hand theirs
    // back.
    silence(voices->main);
    for (Voice& shot : voices->oneShots) release(shot);
    voices->oneShots.clear();
}

void OpenAlOutput::playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    SourceVoices& voices = voicesOf(source);
    Voice shot;
    shot.volumeScale = volumeScale;
    startVoice(shot, voices, source, clip, 0.0f, false);
    // Only a shot that started joins the list, so each voice in oneShots holds a device source and
    // remix() can use it unchecked.
    if (shot.wanted) voices.oneShots.push_back(std::move(shot));
    else release(shot);
}

void OpenAlOutput::sourceChanged(const AudioSource& source) {
    SourceVoices* voices = findVoices(source);
    if (voices == nullptr) return;
    // Device looping on a stream would repeat the queued buffers instead of the clip, so a stream
    // is told to wrap its reads.
    if (voices->main.stream) voices->main.stream->setLoop(source.loop());
    else if (voices->main.name != 0) alSourcei(voices->main.name, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    refresh(*voices, source);
}

void OpenAlOutput::listenerChanged(float /*volume: part of each source's effective volume*/, bool paused) {
    paused_ = paused;
    for (auto& [key, voices] : voices_) updateRunState(voices);
}

// The listener is updated first because the mixes below are computed from it. A sound started
// between frames uses the pose stored at the last frame's end.
void OpenAlOutput::frameEnded(const AudioSystem& system) {
    const AudioListener* ears = system.listener();
    if (ears != nullptr) {
        const Transform& pose = ears->object().transform();
        listenerMotion_.moveTo(pose.position(), ears->engine().time().deltaTime());
        listener_ = {pose.position(), pose.rotation(), listenerMotion_.velocity()};
    } else {
        listener_ = {};
    }
    setVector(AL_POSITION, toDeviceFrame(listener_.position));
    // OpenAL takes the forward vector followed by the up vector; the engine's are +Z and +Y.
    const Vec3 at = toDeviceFrame(listener_.rotation * Vec3(0, 0, 1));
    const Vec3 up = toDeviceFrame(listener_.rotation * Vec3(0, 1, 0));
    const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);

    for (const AudioSource* source : system.sources()) {
        SourceVoices* voices = findVoices(*source);
        if (voices == nullptr) continue;
        // Motion is tracked only while a source has an entry, so the first call after the entry is
        // made just records the position.
        voices->motion.moveTo(source->object().transform().position(), source->engine().time().deltaTime());
        refresh(*voices, *source);
    }
}

// ---- Voices ----------------------------------------------------------------

OpenAlOutput::SourceVoices& OpenAlOutput::voicesOf(const AudioSource& source) {
    // try_emplace leaves an existing entry as it is, and references into the map stay valid when
    // other sources are added.
    return voices_.try_emplace(keyOf(source)).first->second;
}

OpenAlOutput::SourceVoices* OpenAlOutput::findVoices(const AudioSource& source) {
    const auto it = voices_.find(keyOf(source));
    return it != voices_.end() ? &it->second : nullptr;
}

// Leaves voice.wanted false when the clip yields neither buffer nor stream, or when no device
// source is free; playOneShot() relies on this to drop the shot.
void OpenAlOutput::startVoice(Voice& voice, SourceVoices& voices, const AudioSource& source, const AudioClip& clip,
                              float offsetSeconds, bool loop) {
    silence(voice);
    if (!buffers_) buffers_ = std::make_unique<ClipBuffers>(source.engine().assets().directory() + "/sounds");
    const ClipBuffers::Sound sound = buffers_->soundFor(clip);
    std::unique_ptr<ClipStream> stream = sound.streamed ? buffers_->streamFor(clip) : nullptr;
    if (sound.buffer == 0 && !stream) return;
    if (voice.name == 0) voice.name = takeDeviceSource();
    if (voice.name == 0) return;
    // Rewinding puts the source in its initial state. If it stayed stopped, a sound started while
    // held would look played out to updateRunState() and be dropped.
    alSourceRewind(voice.name);
    detachStream(voice);
    if (stream) {
        // The stream loops by wrapping its reads; the voice plays its queue once.
        alSourcei(voice.name, AL_LOOPING, AL_FALSE);
        stream->start(voice.name, offsetSeconds, loop);
        voice.stream = std::move(stream);
    } else {
        alSourcei(voice.name, AL_BUFFER, static_cast<ALint>(sound.buffer));
        alSourcei(voice.name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (offsetSeconds > 0.0f) alSourcef(voice.name, AL_SEC_OFFSET, offsetSeconds);
    }
    voice.wanted = true;
    remix(voices, source);
    // remix() returns early when the mix is unchanged, and it cannot reach a one-shot that is not
    // in the list yet, so the new voice gets its mix here, before it can be heard.
    applyMix(voice, voices.mix);
    // A held voice is left unplayed; updateRunState() starts it when the hold ends.
    if (!isHeld(voices)) alSourcePlay(voice.name);
}

void OpenAlOutput::silence(Voice& voice) {
    // Unlike release(), this keeps the device source and whatever is attached to it, so
    // startVoice() can use the source again.
    if (voice.name != 0 && voice.wanted) alSourceStop(voice.name);
    voice.wanted = false;
}

void OpenAlOutput::release(Voice& voice) {
    if (voice.name == 0) return;
    // The order matters: buffers come off only once the source has stopped, and a stream can go
    // only after its queue is cleared. The name joins the spares with nothing attached.
    alSourceStop(voice.name);
    detachStream(voice);
    alSourcei(voice.name, AL_BUFFER, 0);
    spareSources_.push_back(voice.name);
    voice = {};
}

void OpenAlOutput::detachStream(Voice& voice) {
    if (!voice.stream) return;
    voice.stream->detach(voice.name);
    voice.stream.reset();
}

void OpenAlOutput::releaseAll(SourceVoices& voices) {
    release(voices.main);
    for (Voice& shot : voices.oneShots) release(shot);
    voices.oneShots.clear();
}

// Brings every voice of the source up to the source's state: a main clip the
// engine no longer plays falls silent, the mix follows the settings and the
// pose, held voices pause, and voices the device finished are let go.
void OpenAlOutput::refresh(SourceVoices& voices, const AudioSource& source) {
    if (voices.main.wanted && !source.isMainClipPlaying()) silence(voices.main);
    remix(voices, source);
    updateRunState(voices);
}

void OpenAlOutput::remix(SourceVoices& voices, const AudioSource& source) {
    // Set ahead of the early return, because isHeld() needs the new value even when the mix is the
    // same.
    voices.obeysPause = !source.ignoreListenerPause();
    const VoiceMix mix = VoiceMix::of(source, listener_, voices.motion.velocity());
    if (mix == voices.mix) return;
    voices.mix = mix;
    if (voices.main.name != 0) applyMix(voices.main, mix);
    for (const Voice& shot : voices.oneShots) applyMix(shot, mix);
}

void OpenAlOutput::applyMix(const Voice& voice, const VoiceMix& mix) {
    // The scale belongs to the voice: a mix gain of 0.5 and a one-shot scale of 0.8 give 0.4.
    alSourcef(voice.name, AL_GAIN, mix.gain * voice.volumeScale);
    alSourcef(voice.name, AL_PITCH, mix.rate);
    // A voice without a position sits at the origin relative to the listener, so it stays centred
    // wherever the listener goes.
    alSourcei(voice.name, AL_SOURCE_RELATIVE, mix.positional ? AL_FALSE : AL_TRUE);
    const Vec3 at = mix.positional ? mix.position : Vec3(0.0f);
    alSource3f(voice.name, AL_POSITION, at.x, at.y, at.z);
    if (filters_) filters_->apply(voice.name, mix.filter);
}

void OpenAlOutput::updateRunState(SourceVoices& voices) {
    const bool held = isHeld(voices);
    auto update = [held](Voice& voice) {
        if (!voice.wanted) return;
        // The refill precedes the state check so that a voice restarted below has fresh buffers to
        // play.
        if (voice.stream) voice.stream->refill(voice.name);
        const ALint state = stateOf(voice.name);
        // A stream stopped with sound left to queue ran dry in a long frame:
        // it plays on from its refilled queue.
        const bool starved = state == AL_STOPPED && voice.stream && voice.stream->hasMore();
        if (state == AL_STOPPED && !starved) voice.wanted = false;  // played out on the device
        else if (held && state == AL_PLAYING) alSourcePause(voice.name);
        else if (!held && state != AL_PLAYING) alSourcePlay(voice.name);
    };
    update(voices.main);
    for (Voice& shot : voices.oneShots) update(shot);
    // Finished one-shots give their device sources back here; a finished main voice keeps its own
    // for reuse.
    std::erase_if(voices.oneShots, [this](Voice& shot) {
        if (shot.wanted) return false;
        release(shot);
        return true;
    });
}

bool OpenAlOutput::isHeld(const SourceVoices& voices) const {
    // A mix that holds, as at pitch 0, pauses even the sources that ignore the listener's pause.
    return voices.mix.holds || (paused_ && voices.obeysPause);
}

unsigned int OpenAlOutput::takeDeviceSource() {
    if (!spareSources_.empty()) {
        const unsigned int name = spareSources_.back();
        spareSources_.pop_back();
        return name;
    }
    // Clears any earlier error so that the check below tells only about alGenSources().
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() == AL_NO_ERROR) return name;
    if (!warnedVoiceLimit_) {
        Log::warning("The sound device has no free voice left; further sounds are dropped until one ends");
        warnedVoiceLimit_ = true;
    }
    return 0;
}

}  // namespace engine
