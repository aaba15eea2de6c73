#pragma once
// The device's sounds, one entry per sound file, looked up on first use and
// kept while the device is open. A file of up to kStreamAboveSeconds is
// loaded whole into one device buffer that every voice shares (the effects);
// a longer one (the soundtracks) is streamed: each voice that plays it reads
// it from the file through its own ClipStream, so it is never held decoded.
// A clip whose file is missing or broken gets nothing and one log line per
// file; a file whose length disagrees with its clip asset plays, with one
// warning (the engine ends the clip by the asset's length). Needs the
// device's context to be current.

#include "engine/audio/openal/ClipStream.h"

#include <AL/al.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class ClipBuffers {
public:
    static constexpr double kStreamAboveSeconds = 10.0;

    // A loaded clip's buffer; 0 for a streamed clip or one that cannot play.
    struct Sound {
        ALuint buffer = 0;
        bool streamed = false;
    };

    explicit ClipBuffers(std::string soundsDirectory) : directory_(std::move(soundsDirectory)) {}
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    Sound soundFor(const AudioClip& clip);
    // A new stream of a streamed clip's file, or null when the file no longer
    // opens (one log line; the clip is silent from then on).
    std::unique_ptr<ClipStream> streamFor(const AudioClip& clip);

private:
    Sound load(const AudioClip& clip);
    std::string pathOf(const AudioClip& clip) const;
    std::string describe(const AudioClip& clip) const;

    std::string directory_;
    std::map<std::string, Sound> sounds_;  // by file name; an empty Sound for files that failed
};

}  // namespace engine
