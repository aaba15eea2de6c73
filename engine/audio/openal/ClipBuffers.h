#pragma once
// The device's sample buffers, one per sound file, loaded on first use and
// kept while the device is open. A clip whose file is missing or broken gets
// no buffer (0) and one log line per file; a file whose length disagrees with
// its clip asset plays, with one warning (the engine ends the clip by the
// asset's length). Needs the device's context to be current.

#include <AL/al.h>

#include <map>
#include <string>

namespace engine {

class AudioClip;

class ClipBuffers {
public:
    explicit ClipBuffers(std::string soundsDirectory) : directory_(std::move(soundsDirectory)) {}
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // The clip's buffer, or 0 when it cannot be played.
    ALuint bufferFor(const AudioClip& clip);

private:
    ALuint load(const AudioClip& clip, const std::string& path);

    std::string directory_;
    std::map<std::string, ALuint> buffers_;  // by file name; 0 for files that failed
};

}  // namespace engine
