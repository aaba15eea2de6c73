/*
 * Loads PNG textures by name when first asked for and keeps them until destruction. find looks in
 * the map and calls load on a miss; load checks the name, decodes the file and uploads it with
 * mipmaps. A result of 0 stands for no texture.
 */
#include "engine/render/opengl/GlTextures.h"

#include "engine/Log.h"
#include "engine/render/opengl/GlApi.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>

namespace engine {

GlTextures::GlTextures(std::string assetDirectory) : directory_(std::move(assetDirectory)) {}

// Deleting textures needs the GL context still current, so this object must go before it does.
GlTextures::~GlTextures() {
    for (const auto& [name, texture] : textures_)
        if (texture != 0) glDeleteTextures(1, &texture);
}

// Dots and slashes are refused, so a name can't lead out of the textures folder: "brick_wall-2"
// passes, "../sky" and "oak.png" don't.
bool GlTextures::isPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

unsigned int GlTextures::find(const std::string& name) {
    const auto known = textures_.find(name);
    if (known != textures_.end()) return known->second;
    const unsigned int texture = load(name);
    // Failures are stored as 0 as well, so a bad name is tried, and warned about, only once.
    textures_.emplace(name, texture);
    return texture;
}

unsigned int GlTextures::load(const std::string& name) const {
    if (!isPlainName(name)) {
        Log::warning("Texture \"" + name + "\" is not a plain file name; the material draws its colour");
        return 0;
    }
    const std::string path = directory_ + "/textures/" + name + ".png";
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which matches GL_RGBA
    // below.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::warning("Texture \"" + path + "\" cannot be read (" + std::string(stbi_failure_reason()) +
                     "); the material draws its colour");
        return 0;
    }
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace engine
