/*
 * Plays a WAV file from disk without holding it whole. open checks the header through
 * WavFile::locate and keeps the file open; each read then seeks to the current frame, fetches raw
 * bytes into a reused scratch buffer and decodes them. position_ counts frames and stays between 0
 * and the frame count.
 */
#include "engine/audio/WavStream.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::unique_ptr<WavStream> WavStream::open(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!file || sizeError) {
        error = "cannot be opened";
        return nullptr;
    }
    const auto layout = WavFile::locate(
        static_cast<std::size_t>(size),
        [&file](std::size_t offset, std::span<std::uint8_t> out) -> std::size_t {
            // A read that hit the end of the file leaves the stream failed, and later reads would
            // return nothing without this.
            file.clear();
            file.seekg(static_cast<std::streamoff>(offset));
            file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
            return static_cast<std::size_t>(file.gcount());
        },
        error);
    if (!layout) return nullptr;
    file.clear();
    return std::unique_ptr<WavStream>(new WavStream(std::move(file), *layout));
}

void WavStream::seek(std::size_t frame) { position_ = std::min(frame, layout_.frameCount); }

std::size_t WavStream::read(std::span<std::int16_t> out, bool loop) {
    const auto channels = static_cast<std::size_t>(layout_.channels);
    const std::size_t wanted = out.size() / channels * channels;
    std::size_t written = readToEnd(out.first(wanted));
    // A short read caused by a failing file leaves position_ before the end, so it does not wrap.
    // A clip shorter than the buffer wraps repeatedly: 100 mono frames fill 250 samples as 100 +
    // 100 + 50.
    while (loop && written < wanted && layout_.frameCount > 0 && position_ == layout_.frameCount) {
        position_ = 0;
        const std::size_t more = readToEnd(out.subspan(written, wanted - written));
        if (more == 0) break;  // the file no longer reads
        written += more;
    }
    return written;
}

std::size_t WavStream::readToEnd(std::span<std::int16_t> out) {
    const auto channels = static_cast<std::size_t>(layout_.channels);
    const std::size_t frames = std::min(out.size() / channels, layout_.frameCount - position_);
    if (frames == 0) return 0;
    bytes_.resize(frames * channels * 2);
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(layout_.dataOffset + position_ * channels * 2));
    file_.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    // Only whole frames count, so position_ never lands in the middle of one.
    const std::size_t got = static_cast<std::size_t>(file_.gcount()) / (channels * 2);
    decodeWavSamples(bytes_.data(), got * channels, out.data());
    position_ += got;
    return got * channels;
}

}  // namespace engine
