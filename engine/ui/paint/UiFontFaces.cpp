#include "engine/ui/paint/UiFontFaces.h"

#include "engine/Log.h"

#include <filesystem>

namespace engine {
namespace {

// A style is optional: a missing file is quietly replaced by the regular face.
std::unique_ptr<UiFont> loadStyle(const std::string& directory, const char* file) {
    const std::string path = directory + "/" + file;
    return std::filesystem::exists(path) ? UiFont::load(path) : nullptr;
}

}  // namespace

UiFontFaces::UiFontFaces(const std::string& directory)
    : regular_(UiFont::load(directory + "/DejaVuSans.ttf")),
      bold_(loadStyle(directory, "DejaVuSans-Bold.ttf")),
      italic_(loadStyle(directory, "DejaVuSans-Oblique.ttf")),
      boldItalic_(loadStyle(directory, "DejaVuSans-BoldOblique.ttf")) {}

const UiFont* UiFontFaces::face(bool bold, bool italic) const {
    if (regular_ == nullptr) return nullptr;
    const UiFont* styled = bold && italic ? boldItalic_.get() : bold ? bold_.get() : italic ? italic_.get() : nullptr;
    if (styled == nullptr && bold) styled = bold_.get();  // bold italic without its face: bold
    return styled != nullptr ? styled : regular_.get();
}

}  // namespace engine
