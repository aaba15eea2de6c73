#pragma once
// A 16-bit PCM WAV file in memory: the sample rate, the channel count and the
// interleaved samples. Reads plain PCM and the extensible header with a PCM
// sub-format; anything else (compressed, 8/24/32-bit, float, more than two
// channels) is refused with the reason. Writes the plain 44-byte header.
//
//     std::string why;
//     if (auto wav = engine::WavFile::load(path, why)) use(wav->seconds());
//     else engine::Log::warning(path + ": " + why);

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Where a WAV file's samples lie: their format and the data chunk's place.
struct WavLayout {
    int sampleRate = 0;
    int channels = 0;
    std::size_t dataOffset = 0;  // bytes from the file's start to the first sample
    std::size_t frameCount = 0;
};

// Copies up to out.size() bytes from `offset` of a file into out and returns
// how many it copied (fewer only at the end of the file).
using WavByteReader = std::function<std::size_t(std::size_t offset, std::span<std::uint8_t> out)>;

// Turns `count` little-endian 16-bit samples into host samples.
void decodeWavSamples(const std::uint8_t* bytes, std::size_t count, std::int16_t* out);

class WavFile {
public:
    int sampleRate = 22050;            // frames per second
    int channels = 1;                  // 1 (mono) or 2 (stereo, left first)
    std::vector<std::int16_t> samples; // interleaved, frameCount() * channels

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }

    // Null with the reason in `error` when the bytes are not a WAV file this
    // reader takes. A data chunk cut short by the end of the file is an error.
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes, std::string& error);
    // The header walk of parse() over a file of `totalBytes` read through
    // `read`, without touching the samples: the same files are refused with
    // the same reasons.
    static std::optional<WavLayout> locate(std::size_t totalBytes, const WavByteReader& read, std::string& error);
    static std::optional<WavFile> load(const std::string& path, std::string& error);

    std::vector<std::uint8_t> encode() const;
    // False with the reason in `error` when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;
};

}  // namespace engine
