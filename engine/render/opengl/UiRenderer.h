#pragma once
// Draws the interface canvases over the scene with OpenGL 3.3 core, in one
// draw call per frame: what UiCanvasPainter lists, with the glyphs of the
// DejaVu font family (UiFontFaces) from one atlas texture. Needs the
// window's context to be current for construction, draw and destruction.
//
// Interface pixels (Screen.h, origin bottom-left) are stretched over the
// whole framebuffer. Drawing blends over what is there; depth test and face
// culling are off while it draws and are put back afterwards.

#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {

class Engine;

class UiRenderer {
public:
    UiRenderer();
    // Fonts from another folder (tests of a missing font).
    explicit UiRenderer(const std::string& fontDirectory);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the currently bound framebuffer of the given pixel size.
    void draw(Engine& engine, Vec2 framebufferPixels);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
