#include "engine/audio/openal/ClipBuffers.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr double kLengthToleranceSeconds = 0.01;

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", value);
    return text;
}

}  // namespace

ClipBuffers::~ClipBuffers() {
    for (auto& [file, buffer] : buffers_)
        if (buffer != 0) alDeleteBuffers(1, &buffer);
}

ALuint ClipBuffers::bufferFor(const AudioClip& clip) {
    const auto found = buffers_.find(clip.file);
    if (found != buffers_.end()) return found->second;
    const ALuint buffer = load(clip, directory_ + "/" + clip.file);
    buffers_.emplace(clip.file, buffer);
    return buffer;
}

ALuint ClipBuffers::load(const AudioClip& clip, const std::string& path) {
    const std::string what = "Sound file \"" + clip.file + "\" of clip \"" + clip.name() + "\"";
    if (clip.file.empty()) {
        Log::warning("Audio clip \"" + clip.name() + "\" names no sound file; it plays as silence");
        return 0;
    }
    std::string error;
    const std::optional<WavFile> wav = WavFile::load(path, error);
    if (!wav) {
        Log::warning(what + " (" + path + ") " + error + "; it plays as silence");
        return 0;
    }
    if (clip.hasValidLength() && std::abs(wav->seconds() - clip.length) > kLengthToleranceSeconds)
        Log::warning(what + " lasts " + seconds(wav->seconds()) + " but the clip says " + seconds(clip.length) +
                     "; the clip's length decides when it ends");
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, wav->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, wav->samples.data(),
                 static_cast<ALsizei>(wav->samples.size() * sizeof(wav->samples[0])), wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        Log::warning(what + " was refused by the sound device; it plays as silence");
        return 0;
    }
    return buffer;
}

}  // namespace engine
