/*
 * Calls a picture blank unless some later pixel differs from the first in red, green or blue.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>

namespace engine {

bool ScreenCapture::isBlank(const std::vector<std::uint8_t>& rgba) {
    constexpr std::size_t kPixelBytes = 4;
    if (rgba.size() < kPixelBytes) return true;
    // A trailing partial pixel is ignored: 10 bytes compare only the second pixel with the first.
    for (std::size_t at = kPixelBytes; at + kPixelBytes <= rgba.size(); at += kPixelBytes)
        if (!std::equal(rgba.begin() + static_cast<std::ptrdiff_t>(at), rgba.begin() + static_cast<std::ptrdiff_t>(at + 3),
                        rgba.begin()))
            return false;
    return true;
}

}  // namespace engine
