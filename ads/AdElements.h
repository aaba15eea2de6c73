#pragma once
// The one helper the overlay and the picture share: a child interface
// element stretched between two anchors of its parent.

#include "engine/Math.h"

#include <string>

namespace engine {
class Engine;
class Image;
class SceneObject;
}  // namespace engine

namespace ads {

engine::SceneObject& addElement(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                                engine::Vec2 anchorMin, engine::Vec2 anchorMax);
// An element holding one image (sprite "" is a plain rectangle).
engine::Image& addShape(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                        engine::Vec2 anchorMin, engine::Vec2 anchorMax, const std::string& sprite, engine::Color color);

}  // namespace ads
