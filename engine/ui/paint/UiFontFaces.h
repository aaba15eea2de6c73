#pragma once
// The four faces of the interface font family (regular, bold, italic, bold
// italic), loaded from one folder. A missing style falls back to the regular
// face; without the regular face no text is drawn (one log line).

#include "engine/ui/paint/UiFont.h"

#include <memory>
#include <string>

namespace engine {

class UiFontFaces {
public:
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";

    explicit UiFontFaces(const std::string& directory = kDefaultDirectory);

    bool available() const { return regular_ != nullptr; }
    // Null when no font could be loaded.
    const UiFont* face(bool bold, bool italic) const;

private:
    std::unique_ptr<UiFont> regular_, bold_, italic_, boldItalic_;
};

}  // namespace engine
