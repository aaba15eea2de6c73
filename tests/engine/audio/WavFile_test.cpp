// The WAV reader: the headers it takes (plain and extensible PCM, extra and
// odd-sized chunks) and the ones it refuses with a reason, and the writer's
// files reading back the same. The streamed reader takes and refuses the same
// files and yields the same samples as the whole file, chunk by chunk, from
// any start and across the loop seam.

#include "engine/audio/WavFile.h"
#include "engine/audio/WavStream.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

// Low byte first, as RIFF stores its numbers. Bits above the sixteenth are dropped, so a negative
// sample widened to unsigned still comes out right: -2 becomes the bytes FE FF.
void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// The low half goes first to keep the whole number little-endian: 22050, which is 0x5622, becomes
// 22 56 00 00.
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
// Copies exactly four characters without looking for the end of the string, so a tag needs its
// padding space, as in "fmt " and "AVI ".
void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// One chunk of a hand-made file. A declaredSize other than 0 lets the header promise more bytes
// than the body has: DataCutShort declares 4000 over a body of 4 bytes.
struct Chunk {
    const char* tag;
    Bytes body;
    std::uint32_t declaredSize = 0;  // 0: the body's size
};

// Lays the chunks out in the order given, without checking that they make sense, so the cases can
// build broken files as easily as good ones.
Bytes riff(const std::vector<Chunk>& chunks, const char* form = "WAVE") {
    Bytes out;
    putTag(out, "RIFF");
    put32(out, 0);  // readers do not rely on it
    putTag(out, form);
    for (const Chunk& chunk : chunks) {
        putTag(out, chunk.tag);
        put32(out, chunk.declaredSize != 0 ? chunk.declaredSize : static_cast<std::uint32_t>(chunk.body.size()));
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
        // RIFF chunks start at even offsets, and the pad byte is not counted in the chunk's size.
        // The 3-byte LIST chunk declares 3 but takes up 4, and a reader that skips just 3 looks
        // for the next tag one byte early.
        if (chunk.body.size() % 2 == 1) out.push_back(0);
    }
    return out;
}

// Builds the body of a format chunk: 16 bytes in the plain form, 40 in the extensible one, which a
// subFormat of 0 or more selects. The values go in unchecked, so zero rates and odd channel counts
// are possible.
Bytes fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, int subFormat = -1) {
    Bytes body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    // Bytes per second, then bytes per frame below. 16-bit mono at 22050 Hz gives 44100 and 2.
    put32(body, rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    if (subFormat >= 0) {
        put16(body, 22);  // extension size
        put16(body, bits);
        put32(body, channels == 2 ? 3 : 4);  // speaker mask
        // In the extensible form the tag above says just that a sub-format follows. The real
        // format code is the first two bytes of the sub-format's GUID, so 1 here is PCM and 3 is
        // float.
        put16(body, static_cast<unsigned>(subFormat));
        // The fields so far take 26 bytes, so this adds 14 bytes of filler. They are not the tail
        // of the standard GUID, so ExtensibleStereo passes only with readers that do not insist on
        // it.
        body.resize(40, 0x11);  // the rest of the sub-format's GUID
    }
    return body;
}

// Interleaved 16-bit samples: for a stereo file, four values make two frames.
Bytes samples(std::initializer_list<int> values) {
    Bytes body;
    for (int v : values) put16(body, static_cast<unsigned>(static_cast<std::int16_t>(v)));
    return body;
}

// A file's bytes and what both readers must make of them. Channels and frames count just for files
// that read fine; for the others, error is a part of the expected message.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    const char* error;  // null: read fine
    int channels = 0;
    std::size_t frames = 0;
};

// A file of the process's own in the temporary folder, removed at the end.
class ScratchWav {
public:
    // The path has its initializer below, which runs before this body, so write() already knows
    // where to go.
    explicit ScratchWav(const Bytes& bytes) { write(bytes); }
    ~ScratchWav() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& path() const { return path_; }
    // Replaces the whole content, also while a stream has the file open, which the cut-short test
    // relies on. The temporary stream closes at the end of the statement, so the bytes are written
    // out when this returns.
    void write(const Bytes& bytes) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    // The process id keeps test processes that run side by side apart. Two objects in one process
    // would share the path, so a test holds one at a time.
    std::string path_ =
        (std::filesystem::temp_directory_path() / ("sideways-wav-" + std::to_string(getpid()) + ".wav")).string();
};

class WavHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// Gives the same bytes to the whole-file reader from memory and to the streamed reader from disk,
// then holds both to the same verdict.
TEST_P(WavHeaderTest, ReadsGoodHeadersAndNamesWhatIsWrongWithBadOnes) {
    const HeaderCase& c = GetParam();
    std::string error;
    const auto wav = engine::WavFile::parse(c.bytes, error);
    // Declared before the stream, so the stream is destroyed first and the file is removed after
    // it.
    const ScratchWav file(c.bytes);
    std::string streamError;
    const auto stream = engine::WavStream::open(file.path(), streamError);
    if (c.error == nullptr) {
        ASSERT_TRUE(wav.has_value()) << error;
        EXPECT_EQ(wav->channels, c.channels);
        // The good cases are all written at 22050 Hz, so the rate needs no field in the case.
        EXPECT_EQ(wav->sampleRate, 22050);
        EXPECT_EQ(wav->frameCount(), c.frames);
        ASSERT_NE(stream, nullptr) << streamError;
        EXPECT_EQ(stream->channels(), c.channels);
        EXPECT_EQ(stream->frameCount(), c.frames);
    } else {
        EXPECT_FALSE(wav.has_value());
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_EQ(stream, nullptr);
        // The case names a part of the message, but the two readers must agree on the full text. A
        // change of wording in one has to be made in the other.
        EXPECT_EQ(streamError, error);
    }
}

// Frames are samples per channel: the four samples of ExtensibleStereo make 2. ShortFormatChunk
// has a complete chunk of 10 bytes, too few for the 16 of the format, while FormatCutShort
// declares 16 bytes and ends after 8. DataBeforeFormat is refused although a good format chunk
// follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavHeaderTest,
    ::testing::Values(
        HeaderCase{"PlainMono", riff({{"fmt ", fmt(1, 1, 22050, 16)}, {"data", samples({1, -2, 3})}}), nullptr, 1, 3},
        HeaderCase{"ExtensibleStereo",
                   riff({{"fmt ", fmt(0xFFFE, 2, 22050, 16, 1)}, {"data", samples({1, 2, 3, 4})}}), nullptr, 2, 2},
        HeaderCase{"OddSizedChunkBeforeTheData",
                   riff({{"fmt ", fmt(1, 1, 22050, 16)}, {"LIST", Bytes(3, 'x')}, {"data", samples({5, 6})}}),
                   nullptr, 1, 2},
        HeaderCase{"EmptyBytes", {}, "not a RIFF/WAVE"},
        HeaderCase{"NotWave", riff({}, "AVI "), "not a RIFF/WAVE"},
        HeaderCase{"EightBit", riff({{"fmt ", fmt(1, 1, 22050, 8)}, {"data", Bytes(4, 0)}}), "8-bit"},
        HeaderCase{"Float", riff({{"fmt ", fmt(3, 1, 22050, 32)}, {"data", Bytes(8, 0)}}), "not PCM"},
        HeaderCase{"ExtensibleFloat", riff({{"fmt ", fmt(0xFFFE, 1, 22050, 16, 3)}, {"data", Bytes(4, 0)}}),
                   "not PCM"},
        HeaderCase{"ThreeChannels", riff({{"fmt ", fmt(1, 3, 22050, 16)}, {"data", Bytes(6, 0)}}), "3 channels"},
        HeaderCase{"ZeroSampleRate", riff({{"fmt ", fmt(1, 1, 0, 16)}, {"data", Bytes(2, 0)}}), "sample rate"},
        HeaderCase{"ShortFormatChunk", riff({{"fmt ", Bytes(10, 0)}, {"data", Bytes(2, 0)}}), "too short"},
        HeaderCase{"DataBeforeFormat", riff({{"data", samples({1})}, {"fmt ", fmt(1, 1, 22050, 16)}}),
                   "before any fmt"},
        HeaderCase{"DataCutShort", riff({{"fmt ", fmt(1, 1, 22050, 16)}, {"data", samples({1, 2}), 4000}}),
                   "cut short"},
        HeaderCase{"FormatCutShort", riff({{"fmt ", Bytes(8, 0), 16}}), "cut short"},
        HeaderCase{"NoData", riff({{"fmt ", fmt(1, 1, 22050, 16)}}), "no data chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavFileTest, WhatIsEncodedReadsBackTheSame) {
    engine::WavFile original;
    original.sampleRate = 44100;
    original.channels = 2;
    // Both ends of the 16-bit range and a -1 are here, so a lost sign or a clamped extreme shows.
    // Six stereo samples are 3 frames, hence the 3 / 44100 s below.
    original.samples = {0, 32767, -32768, -1, 12345, -12345};
    std::string error;
    const auto copy = engine::WavFile::parse(original.encode(), error);
    ASSERT_TRUE(copy.has_value()) << error;
    EXPECT_EQ(copy->sampleRate, 44100);
    EXPECT_EQ(copy->channels, 2);
    EXPECT_EQ(copy->samples, original.samples);
    EXPECT_DOUBLE_EQ(copy->seconds(), 3.0 / 44100.0);
}

// Both readers must name the same cause for a path that does not exist, and return an empty result
// instead of throwing.
TEST(WavFileTest, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(engine::WavFile::load("/nonexistent/sound.wav", error).has_value());
    EXPECT_THAT(error, HasSubstr("cannot be opened"));
    EXPECT_EQ(engine::WavStream::open("/nonexistent/sound.wav", error), nullptr);
    EXPECT_THAT(error, HasSubstr("cannot be opened"));
}

// ---- Streamed reads ----------------------------------------------------------

struct StreamCase {
    const char* name;
    int channels;
    std::size_t clipFrames;
    std::size_t chunkFrames;  // frames asked for by each read
    // May equal clipFrames, which puts the stream at its end before the first read.
    std::size_t startFrame;
    bool loop;
    // The number of frames wanted in all. Without looping, fewer come when the clip ends first.
    std::size_t framesToRead;
};

class WavStreamTest : public ::testing::TestWithParam<StreamCase> {
protected:
    // Every sample distinct, so a misplaced or repeated frame shows.
    static engine::WavFile numbered(int channels, std::size_t frames) {
        engine::WavFile wav;
        wav.channels = channels;
        wav.samples.resize(frames * static_cast<std::size_t>(channels));
        // The values repeat only after 60000 samples. The largest clip here has 2000, 1000 stereo
        // frames, which run from -30000 to -28001.
        for (std::size_t i = 0; i < wav.samples.size(); ++i)
            wav.samples[i] = static_cast<std::int16_t>(static_cast<int>(i % 60000) - 30000);
        return wav;
    }
};

// Works out the expected samples one frame at a time from the clip in memory, then gathers the
// stream's chunks and compares the two sequences.
TEST_P(WavStreamTest, ChunksReadTheWholeClipsSamplesInOrder) {
    const StreamCase& c = GetParam();
    const engine::WavFile whole = numbered(c.channels, c.clipFrames);
    const ScratchWav file(whole.encode());
    std::string error;
    const auto stream = engine::WavStream::open(file.path(), error);
    ASSERT_NE(stream, nullptr) << error;
    stream->seek(c.startFrame);

    std::vector<std::int16_t> expected;
    const auto channels = static_cast<std::size_t>(c.channels);
    for (std::size_t frame = c.startFrame; expected.size() < c.framesToRead * channels; ++frame) {
        // Checked before the frame is copied, so the wrap goes straight from the last frame to
        // frame 0. LoopingFromNearTheEnd takes frames 990 to 999 and then 190 more from the start.
        // Without looping, FromTheMiddleToTheEnd stops at 350 of the 1000 frames asked for.
        if (frame == c.clipFrames) {
            if (!c.loop) break;
            frame = 0;
        }
        for (std::size_t ch = 0; ch < channels; ++ch) expected.push_back(whole.samples[frame * channels + ch]);
    }
    std::vector<std::int16_t> read;
    // Sized in samples, not frames: 333 stereo frames need room for 666.
    std::vector<std::int16_t> chunk(c.chunkFrames * channels);
    while (read.size() < c.framesToRead * channels) {
        // The result counts samples, not frames, and may be less than the chunk holds, so just
        // that many are copied below.
        const std::size_t got = stream->read(chunk, c.loop);
        // Zero marks the end of the clip. Without this exit, a clip shorter than the request would
        // keep the loop running for ever.
        if (got == 0) break;
        EXPECT_EQ(got % channels, 0u) << "whole frames only";
        read.insert(read.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    // The last chunk may run past the request: eight chunks of 333 frames make 2664 where 2500
    // were wanted. Taking the smaller size trims that surplus but never pads a short result with
    // zeros, which would hide missing samples as a difference in values.
    read.resize(std::min(read.size(), c.framesToRead * channels));
    EXPECT_EQ(read, expected);
}

// AChunkLongerThanTheLoopingClip is the hardest seam: a full chunk of 250 frames from frame 40
// takes the last 60, a whole round of 100 and 90 more, so one read has to wrap twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavStreamTest,
    ::testing::Values(StreamCase{"MonoFromTheStart", 1, 1000, 128, 0, false, 1000},
                      StreamCase{"StereoChunksThatDoNotDivideTheClip", 2, 1000, 333, 0, false, 1000},
                      StreamCase{"FromTheMiddleToTheEnd", 2, 1000, 300, 650, false, 1000},
                      StreamCase{"LoopingAcrossTheSeamTwice", 2, 1000, 333, 0, true, 2500},
                      StreamCase{"LoopingFromNearTheEnd", 1, 1000, 64, 990, true, 200},
                      StreamCase{"AChunkLongerThanTheLoopingClip", 2, 100, 250, 40, true, 500},
                      StreamCase{"PastTheEndWithoutLoopReadsNothing", 1, 100, 50, 100, false, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavStreamFileTest, AFileCutShortUnderTheStreamEndsItWithoutLooping) {
    const engine::WavFile whole = [] {
        engine::WavFile wav;
        wav.samples.assign(1000, 7);
        return wav;
    }();
    const Bytes bytes = whole.encode();
    const ScratchWav file(bytes);
    std::string error;
    const auto stream = engine::WavStream::open(file.path(), error);
    ASSERT_NE(stream, nullptr) << error;
    // The cut keeps the 44 header bytes, which still declare 1000 frames, and 2 bytes for each
    // mono frame. The stream was opened before it, so it has already accepted the full length.
    file.write(Bytes(bytes.begin(), bytes.begin() + 44 + 2 * 300));  // 300 of the 1000 frames remain
    std::vector<std::int16_t> chunk(256);
    std::size_t total = 0;
    // Ten reads of 256 could yield 2560 samples if the stream went back to the start at the cut.
    // The fixed count also ends the test should the stream never return 0.
    for (int read = 0; read < 10; ++read) total += stream->read(chunk, true);
    EXPECT_EQ(total, 300u);
}

}  // namespace
