/*
 * Plays a long sound from its file through a few device buffers that circulate between the idle
 * list and the voice's queue. start() seeks and fills the queue, refill() takes back finished
 * buffers and fills them again, and both go through queueNext(), which reads one chunk. The stream
 * must be detached from its voice before it is destroyed, because the device refuses to delete
 * buffers that are still queued.
 */
#include "engine/audio/openal/ClipStream.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<ClipStream> ClipStream::create(std::unique_ptr<WavStream> file, const std::string& what) {
    alGetError();
    std::array<ALuint, kBufferCount> buffers{};
    alGenBuffers(kBufferCount, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::warning(what + " cannot be streamed: the sound device gives no buffers; it plays as silence");
        return nullptr;
    }
    return std::unique_ptr<ClipStream>(new ClipStream(std::move(file), buffers));
}

ClipStream::ClipStream(std::unique_ptr<WavStream> file, const std::array<ALuint, kBufferCount>& buffers)
    : file_(std::move(file)), buffers_(buffers), idle_(buffers.begin(), buffers.end()) {
    // At 44100 Hz this is 11025 frames, so 22050 samples in stereo; at 22050 Hz, 5512.5 frames
    // round up to 5513.
    const auto frames = static_cast<std::size_t>(std::ceil(kBufferSeconds * file_->sampleRate()));
    chunk_.resize(frames * static_cast<std::size_t>(file_->channels()));
}

ClipStream::~ClipStream() { alDeleteBuffers(kBufferCount, buffers_.data()); }

void ClipStream::start(ALuint voice, double offsetSeconds, bool loop) {
    loop_ = loop;
    ended_ = false;
    const double frame = std::max(0.0, offsetSeconds) * file_->sampleRate();
    // A looping offset wraps: 15 s into a 12 s clip starts at 3 s. An empty file skips the modulo,
    // which would divide by zero.
    file_->seek(loop && file_->frameCount() > 0
                    ? static_cast<std::size_t>(frame) % file_->frameCount()
                    : static_cast<std::size_t>(frame));
    while (!idle_.empty() && queueNext(voice, idle_.back())) idle_.pop_back();
}

void ClipStream::refill(ALuint voice) {
    ALint processed = 0;
    alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice, 1, &buffer);
        idle_.push_back(buffer);
    }
    while (!idle_.empty() && queueNext(voice, idle_.back())) idle_.pop_back();
}

bool ClipStream::queueNext(ALuint voice, ALuint buffer) {
    const std::size_t samples = file_->read(chunk_, loop_);
    if (samples == 0) {
        ended_ = true;
        return false;
    }
    // The size follows the samples read, which can be fewer than chunk_ holds. The device copies
    // them, so chunk_ is free for the next read.
    alBufferData(buffer, file_->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, chunk_.data(),
                 static_cast<ALsizei>(samples * sizeof(chunk_[0])), file_->sampleRate());
    alSourceQueueBuffers(voice, 1, &buffer);
    return true;
}

void ClipStream::detach(ALuint voice) {
    // Clears the whole queue at once, which the device refuses while the voice is playing or
    // paused.
    alSourcei(voice, AL_BUFFER, 0);
    idle_.assign(buffers_.begin(), buffers_.end());
}

}  // namespace engine
