/*
 * Loads clip files for OpenAL and remembers the outcome by file name. soundFor gives a short clip
 * as a filled buffer and marks a long one for streaming, for which streamFor opens a new stream on
 * each call. Failures end in an empty sound that plays as silence.
 */
#include "engine/audio/openal/ClipBuffers.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/WavStream.h"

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

// OpenAL needs a current context to delete buffers and refuses while a source still uses one, so
// sources must let go and the context must outlive this object.
ClipBuffers::~ClipBuffers() {
    for (auto& [file, sound] : sounds_)
        if (sound.buffer != 0) alDeleteBuffers(1, &sound.buffer);
}

ClipBuffers::Sound ClipBuffers::soundFor(const AudioClip& clip) {
    const auto found = sounds_.find(clip.file);
    // Failures are remembered too, so a broken file is tried and logged once. Clips naming the
    // same file share one entry, and only the first has its length compared.
    if (found != sounds_.end()) return found->second;
    const Sound sound = load(clip);
    sounds_.emplace(clip.file, sound);
    return sound;
}

std::unique_ptr<ClipStream> ClipBuffers::streamFor(const AudioClip& clip) {
    std::string error;
    auto file = WavStream::open(pathOf(clip), error);
    if (!file) {
        // Gone or broken since it was first looked at: silent from now on, with this one line.
        Log::warning(describe(clip) + " (" + pathOf(clip) + ") " + error + "; it plays as silence");
        // Replaces the remembered entry, so soundFor no longer offers this file for streaming.
        sounds_[clip.file] = {};
        return nullptr;
    }
    return ClipStream::create(std::move(file), describe(clip));
}

std::string ClipBuffers::pathOf(const AudioClip& clip) const { return directory_ + "/" + clip.file; }

std::string ClipBuffers::describe(const AudioClip& clip) const {
    return "Sound file \"" + clip.file + "\" of clip \"" + clip.name() + "\"";
}

ClipBuffers::Sound ClipBuffers::load(const AudioClip& clip) {
    if (clip.file.empty()) {
        Log::warning("Audio clip \"" + clip.name() + "\" names no sound file; it plays as silence");
        return {};
    }
    const std::string path = pathOf(clip);
    std::string error;
    // The header alone tells the length, so a long file is never read whole.
    const std::unique_ptr<WavStream> header = WavStream::open(path, error);
    if (!header) {
        Log::warning(describe(clip) + " (" + path + ") " + error + "; it plays as silence");
        return {};
    }
    if (clip.hasValidLength() && std::abs(header->seconds() - clip.length) > kLengthToleranceSeconds)
        Log::warning(describe(clip) + " lasts " + seconds(header->seconds()) + " but the clip says " +
                     seconds(clip.length) + "; the clip's length decides when it ends");
    if (header->seconds() > kStreamAboveSeconds) return {0, true};

    const std::optional<WavFile> wav = WavFile::load(path, error);
    if (!wav) {
        Log::warning(describe(clip) + " (" + path + ") " + error + "; it plays as silence");
        return {};
    }
    // Clears any error left by earlier calls, which would otherwise be blamed on this clip.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so wav may go away on return.
    alBufferData(buffer, wav->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, wav->samples.data(),
                 static_cast<ALsizei>(wav->samples.size() * sizeof(wav->samples[0])), wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        // The id is still 0 if generating the buffer itself failed.
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        Log::warning(describe(clip) + " was refused by the sound device; it plays as silence");
        return {};
    }
    return {buffer, false};
}

}  // namespace engine
