#pragma once
// A long clip played on one device voice from its file: a ring of a few short
// device buffers, queued on the voice and refilled from the file as the device
// plays them, so the decoded clip is never held whole. About a second of sound
// is queued at a time (kBufferCount x kBufferSeconds), enough to ride out a
// slow frame; a longer stall drains the queue and the voice stops until the
// next refill restarts it (see OpenAlOutput). Looping wraps the file's reads
// without a gap. Needs the device's context to be current.

#include "engine/audio/WavStream.h"

#include <AL/al.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ClipStream {
public:
    static constexpr int kBufferCount = 4;
    static constexpr double kBufferSeconds = 0.25;

    // Device buffers for the file's stream; null (with a log line naming
    // `what`) when the device has none to give.
    static std::unique_ptr<ClipStream> create(std::unique_ptr<WavStream> file, const std::string& what);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Queues the first buffers on a stopped voice, from `offsetSeconds` into
    // the clip. The voice's own looping must be off: the stream loops.
    void start(ALuint voice, double offsetSeconds, bool loop);
    void setLoop(bool loop) { loop_ = loop; }
    // Refills and requeues the buffers the device has finished.
    void refill(ALuint voice);
    // Sound is left to queue: false once a clip without loop is read to its
    // end, or the file no longer reads.
    bool hasMore() const { return !ended_; }
    // Takes every buffer off the voice; call it stopped, before the stream goes.
    void detach(ALuint voice);

private:
    ClipStream(std::unique_ptr<WavStream> file, const std::array<ALuint, kBufferCount>& buffers);
    // Fills the buffer with the next chunk and queues it; false when the clip
    // has nothing more to give.
    bool queueNext(ALuint voice, ALuint buffer);

    std::unique_ptr<WavStream> file_;
    std::array<ALuint, kBufferCount> buffers_{};
    std::vector<ALuint> idle_;        // buffers not on the voice
    std::vector<std::int16_t> chunk_;  // one buffer's samples
    bool loop_ = false;
    bool ended_ = false;
};

}  // namespace engine
