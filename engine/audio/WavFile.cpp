/*
 * Turns WAV bytes into samples and back. WavFile::locate walks the chunks through a reader
 * callback and yields only the layout, so the same checks serve bytes in memory and files read
 * piece by piece. parse runs that walk and then decodes the samples it found, and load feeds parse
 * a whole file. In the other direction encode builds the bytes and save writes them out.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kPlainFormatSize = 16;
constexpr std::size_t kExtensibleFormatSize = 40;
constexpr std::size_t kSubFormatOffset = 24;  // within the extensible fmt chunk

// Builds the value from single bytes, low byte first, so neither the host's byte order nor the
// alignment of the pointer matters.
std::uint16_t read16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
std::uint32_t read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
// Writes only the low 16 bits of value, low byte first; put32 builds on it, so 0x12345678 comes
// out as 78 56 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
bool hasTag(const std::uint8_t* at, const char* tag) { return std::memcmp(at, tag, 4) == 0; }

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

// Checks a fmt chunk's body; an empty result is fine, otherwise the reason.
std::string readFormat(const std::uint8_t* body, std::size_t size, Format& format) {
    if (size < kPlainFormatSize) return "the fmt chunk is too short";
    std::uint16_t tag = read16(body);
    if (tag == kFormatExtensible) {
        if (size < kExtensibleFormatSize) return "the extensible fmt chunk is too short";
        // The extensible tag only says that the real format is given further on; the first two
        // bytes of the sub-format hold it, and they replace the tag for the PCM test below.
        tag = read16(body + kSubFormatOffset);
    }
    if (tag != kFormatPcm) return "not PCM (format " + std::to_string(tag) + ")";
    const int channels = read16(body + 2);
    const std::uint32_t rate = read32(body + 4);
    const int bits = read16(body + 14);
    if (bits != 16) return std::to_string(bits) + "-bit samples (only 16-bit is read)";
    if (channels < 1 || channels > 2) return std::to_string(channels) + " channels (only mono and stereo are read)";
    // The upper limit also keeps the cast to int below from overflowing.
    if (rate == 0 || rate > 384000) return "a sample rate of " + std::to_string(rate) + " Hz";
    format = {channels, static_cast<int>(rate)};
    return {};
}

}  // namespace

void decodeWavSamples(const std::uint8_t* bytes, std::size_t count, std::int16_t* out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(read16(bytes + 2 * i));
}

std::optional<WavLayout> WavFile::locate(std::size_t totalBytes, const WavByteReader& read, std::string& error) {
    std::uint8_t header[12];
    // The order of the tests matters: the tags are compared only once all 12 header bytes have
    // been read.
    if (totalBytes < 12 || read(0, header) < 12 || !hasTag(header, "RIFF") || !hasTag(header + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes, so fewer than that left over at the end of the file are
    // ignored.
    while (at + 8 <= totalBytes) {
        std::uint8_t chunk[8];
        if (read(at, chunk) < 8) break;
        const std::size_t size = read32(chunk + 4);
        const std::size_t available = totalBytes - (at + 8);
        if (hasTag(chunk, "fmt ")) {
            // Checked before the body is allocated, so a huge declared size cannot ask for more
            // memory than the file has bytes.
            if (size > available) {
                error = "the fmt chunk is cut short";
                return std::nullopt;
            }
            std::vector<std::uint8_t> body(size);
            if (read(at + 8, body) < size) {
                error = "the fmt chunk is cut short";
                return std::nullopt;
            }
            error = readFormat(body.data(), size, format);
            if (!error.empty()) return std::nullopt;
            haveFormat = true;
        } else if (hasTag(chunk, "data")) {
            // The frame count below needs the channel count, so a fmt chunk must have been
            // accepted first.
            if (!haveFormat) {
                error = "the data chunk comes before any fmt chunk";
                return std::nullopt;
            }
            if (size > available) {
                error = "the data chunk is cut short (" + std::to_string(size) + " bytes declared, " +
                        std::to_string(available) + " present)";
                return std::nullopt;
            }
            error.clear();
            // The division drops an incomplete last frame: 10 data bytes in stereo give 10 / 4 = 2
            // frames, and the last 2 bytes are left out. The walk stops here, so chunks after the
            // data are not looked at.
            return WavLayout{format.sampleRate, format.channels, at + 8,
                             size / (2 * static_cast<std::size_t>(format.channels))};
        }
        // A 5-byte chunk at offset 12 puts the next one at 12 + 8 + 5 + 1 = 26. A skipped chunk
        // that claims to run past the end simply ends the loop, and the missing chunk is reported
        // below.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto layout = locate(
        bytes.size(),
        [bytes](std::size_t offset, std::span<std::uint8_t> out) {
            const std::size_t count = offset < bytes.size() ? std::min(out.size(), bytes.size() - offset) : 0;
            std::memcpy(out.data(), bytes.data() + offset, count);
            return count;
        },
        error);
    if (!layout) return std::nullopt;
    WavFile wav;
    wav.sampleRate = layout->sampleRate;
    wav.channels = layout->channels;
    wav.samples.resize(layout->frameCount * static_cast<std::size_t>(layout->channels));
    // Stays within bytes because locate refuses a data chunk that is longer than what the file
    // holds.
    decodeWavSamples(bytes.data() + layout->dataOffset, wav.samples.size(), wav.samples.data());
    return wav;
}

std::optional<WavFile> WavFile::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(bytes, error);
}

std::vector<std::uint8_t> WavFile::encode() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(2 * channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: 4 bytes of WAVE tag, 24 of fmt chunk and 8 of data
    // header make 36. With 100 mono samples, dataBytes is 200, this field 236 and the whole file
    // 244 bytes. Samples take two bytes each, so the data size is even and needs no padding.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, kPlainFormatSize);
    put16(out, kFormatPcm);
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22050 Hz in mono gives 22050 * 2 = 44100.
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

bool WavFile::save(const std::string& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only then also shows in the
    // test below. A failed open ends up there too, since the stream stays in its failed state.
    out.close();
    if (!out) {
        error = "cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
