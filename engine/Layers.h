#pragma once
// Object layers: 32 named layers, which pairs of layers collide
// (the collision matrix), and layer masks for ray casts and game filters.
// An object's layer is SceneObject::layer(); a collider's layer is its
// object's. Each engine has a table of its own (Engine::layers()), so naming a
// layer or changing the matrix in one engine leaves every other engine's alone.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit mask: bit i stands for layer i.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    static constexpr LayerMask everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask nothing() { return LayerMask(0u); }
    // One layer; an index outside 0..31 gives the empty mask.
    static constexpr LayerMask layer(int index) {
        return index >= 0 && index < 32 ? LayerMask(1u << index) : LayerMask();
    }
    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool contains(int layerIndex) const { return (bits_ & layer(layerIndex).bits_) != 0; }
    constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr LayerMask with(int layerIndex) const { return LayerMask(bits_ | layer(layerIndex).bits_); }
    constexpr LayerMask without(int layerIndex) const { return LayerMask(bits_ & ~layer(layerIndex).bits_); }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits_ & other.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;

private:
    std::uint32_t bits_ = 0;
};

class Layers {
public:
    static constexpr int kCount = 32;

    // The default names and a matrix where everything collides.
    Layers();

    // The default names: 0 "Default", 1 "Vehicle", 2 "Ground", 3 "Police",
    // 4 "Trigger", 5 "Prop"; the rest are unnamed and free for the game.
    static constexpr int kDefault = 0;

    // "" for an unnamed layer or an index outside 0..31.
    const std::string& name(int index) const;
    // -1 when no layer has that name (the empty name never matches).
    int index(std::string_view name) const;
    // Names a layer; an index outside 0..31 is refused with a log line.
    void setName(int index, std::string name);

    // The collision matrix, symmetric; every pair collides by default.
    // Out-of-range indices are refused with a log line (collides() says false).
    void setCollision(int a, int b, bool collide);
    bool collides(int a, int b) const;
    // The layers that collide with the given one.
    LayerMask collisionMask(int layer) const;

    // The layers with these names; an unknown name is logged and left out.
    LayerMask mask(std::initializer_list<std::string_view> layerNames) const;

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> collides_;  // row i: bit j set when i and j collide
};

}  // namespace engine
