#pragma once
// A 16-bit PCM WAV file read from disk a chunk at a time, for clips too long
// to hold decoded (the soundtracks): only the header is read when it opens,
// and each read() decodes the next frames into the caller's buffer. The files
// it takes and refuses are those of WavFile (the same header walk).
//
//     std::string why;
//     if (auto stream = engine::WavStream::open(path, why)) {
//         stream->seek(frame);
//         std::size_t got = stream->read(chunk, /*loop=*/true);
//     }
//
// A looping read wraps from the last frame straight to the first, so the
// samples read are the clip's samples repeated with no gap at the seam.

#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavStream {
public:
    // Null with the reason in `error` when the file cannot be opened or is
    // not a WAV file WavFile reads.
    static std::unique_ptr<WavStream> open(const std::string& path, std::string& error);

    int sampleRate() const { return layout_.sampleRate; }
    int channels() const { return layout_.channels; }
    std::size_t frameCount() const { return layout_.frameCount; }
    double seconds() const { return static_cast<double>(layout_.frameCount) / layout_.sampleRate; }
    // The next frame read() decodes.
    std::size_t position() const { return position_; }

    // Moves to `frame`; a frame at or past the end moves to the end.
    void seek(std::size_t frame);
    // Decodes whole frames into `out` (out.size() / channels() of them) from
    // the position on and returns the number of samples written. Fewer than
    // asked for only at the end of a clip read without `loop`, or when the
    // file can no longer be read (it shrank or vanished under the game).
    std::size_t read(std::span<std::int16_t> out, bool loop);

private:
    WavStream(std::ifstream file, const WavLayout& layout) : file_(std::move(file)), layout_(layout) {}
    // Reads frames up to the clip's end, without wrapping.
    std::size_t readToEnd(std::span<std::int16_t> out);

    std::ifstream file_;
    WavLayout layout_;
    std::size_t position_ = 0;
    std::vector<std::uint8_t> bytes_;  // scratch for one read's raw samples
};

}  // namespace engine
