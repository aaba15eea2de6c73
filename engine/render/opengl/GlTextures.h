#pragma once
// The drawing backend's material textures: a texture name (Material.h) is the
// PNG file <asset directory>/textures/<name>.png, decoded with stb_image into
// 8-bit RGBA and uploaded once, on first use, with mipmaps, clamped at its
// edges. A name that is not a plain file name (letters, digits, '_', '-'),
// a missing file or one that does not decode gives no texture, with one
// warning per name; the material then draws its plain colour.
//
// Needs the OpenGL context current whenever it is called or destroyed.

#include <map>
#include <string>

namespace engine {

class GlTextures {
public:
    explicit GlTextures(std::string assetDirectory);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL texture of that name, or 0 when it cannot be had.
    unsigned int find(const std::string& name);

    static bool isPlainName(const std::string& name);

private:
    unsigned int load(const std::string& name) const;

    std::string directory_;
    std::map<std::string, unsigned int> textures_;  // 0: tried and missing
};

}  // namespace engine
