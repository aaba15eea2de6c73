#pragma once
// How each kind of field is read from its JSON value. TypeBuilder::field()
// picks the codec from the member's type:
//
//   bool                  true / false
//   int                   an integer (no fraction)
//   float, double         a number
//   std::string           a string (UTF-8, kept byte for byte)
//   Vec2, Vec3, Vec4      an array of 2, 3 or 4 numbers
//   Quat                  Euler angles in degrees [x, y, z] (see Math.h)
//   Color                 [r, g, b, a] floats; [r, g, b] means alpha 1
//   LayerMask             an array of layer names or indices (["Ground", 8]),
//                         or the mask's bits as one integer
//   a registered enum     its value name ("Timed"), or the integer value
//   ObjectRef             {"ref": "Path/To/Object"}, an object of the same file
//   Ref<C>                {"ref": "Path/To/Object"}, that object's first C component
//   T* (T a SettingsAsset) {"asset": "Name"}, loaded through the asset library
//   const Template*       {"asset": "Name"}, a template
//   a registered struct   a JSON object of its named fields
//   std::vector<X>        an array of X
//
// References, assets and templates also accept null, meaning "none".
// Decoding writes straight into the member, so a reference's field address
// stays valid until the loader binds it.

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/data/DecodeContext.h"
#include "engine/data/SettingsAsset.h"

// Only the declarations: this header reaches most of the code, and the full
// JSON header costs every file that includes it over a second to compile.
// What the templates below need of a value goes through DecodeContext.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Template;

template <class>
inline constexpr bool kUnsupportedFieldType = false;

// Enums and structs, which must be registered with the TypeRegistry.
template <class V>
struct FieldCodec {
    static void decode(const nlohmann::json& value, V& out, DecodeContext& context) {
        if constexpr (std::is_enum_v<V>) {
            out = static_cast<V>(context.decodeEnum(value, typeid(V)));
        } else if constexpr (std::is_class_v<V> && std::is_default_constructible_v<V>) {
            context.decodeStruct(value, &out, typeid(V));
        } else {
            static_assert(kUnsupportedFieldType<V>, "this member type cannot be a data-file field (see FieldCodec.h)");
        }
    }
};

// The plain kinds, defined in FieldCodec.cpp.
template <>
void FieldCodec<bool>::decode(const nlohmann::json& value, bool& out, DecodeContext& context);
template <>
void FieldCodec<int>::decode(const nlohmann::json& value, int& out, DecodeContext& context);
template <>
void FieldCodec<float>::decode(const nlohmann::json& value, float& out, DecodeContext& context);
template <>
void FieldCodec<double>::decode(const nlohmann::json& value, double& out, DecodeContext& context);
template <>
void FieldCodec<std::string>::decode(const nlohmann::json& value, std::string& out, DecodeContext& context);
template <>
void FieldCodec<Vec2>::decode(const nlohmann::json& value, Vec2& out, DecodeContext& context);
template <>
void FieldCodec<Vec3>::decode(const nlohmann::json& value, Vec3& out, DecodeContext& context);
template <>
void FieldCodec<Vec4>::decode(const nlohmann::json& value, Vec4& out, DecodeContext& context);
template <>
void FieldCodec<Quat>::decode(const nlohmann::json& value, Quat& out, DecodeContext& context);
template <>
void FieldCodec<Color>::decode(const nlohmann::json& value, Color& out, DecodeContext& context);
template <>
void FieldCodec<LayerMask>::decode(const nlohmann::json& value, LayerMask& out, DecodeContext& context);
template <>
void FieldCodec<ObjectRef>::decode(const nlohmann::json& value, ObjectRef& out, DecodeContext& context);

// An object's layer: its name from the layer table, or its index 0..31.
int decodeLayer(const nlohmann::json& value, DecodeContext& context);

// A class of its own: the settings-asset pointer codec below must not claim it.
template <>
struct FieldCodec<const Template*> {
    static void decode(const nlohmann::json& value, const Template*& out, DecodeContext& context);
};

template <class C>
struct FieldCodec<Ref<C>> {
    static void decode(const nlohmann::json& value, Ref<C>& out, DecodeContext& context) {
        out = nullptr;
        std::optional<std::string> path = context.referencePath(value);
        if (!path) return;
        context.deferReference({
            .path = std::move(*path),
            .componentType = std::type_index(typeid(C)),
            .pick = [](const std::vector<Component*>& components) -> Component* {
                for (Component* c : components)
                    if (dynamic_cast<C*>(c) != nullptr) return c;
                return nullptr;
            },
            .bind = [&out](SceneObject&, Component* component) { out = Ref<C>(dynamic_cast<C*>(component)); },
        });
    }
};

template <class Asset>
struct FieldCodec<Asset*> {
    static_assert(std::is_base_of_v<SettingsAsset, Asset>,
                  "a pointer field must point to a settings asset (or be a const Template*)");

    static void decode(const nlohmann::json& value, Asset*& out, DecodeContext& context) {
        out = nullptr;
        std::optional<std::string> name = context.assetName(value);
        if (!name) return;
        SettingsAsset& asset = context.settingsAsset(*name);
        out = dynamic_cast<Asset*>(&asset);
        if (out == nullptr) context.failWrongAssetType(asset, typeid(Asset));
    }
};

template <class Element>
struct FieldCodec<std::vector<Element>> {
    static void decode(const nlohmann::json& value, std::vector<Element>& out, DecodeContext& context) {
        const std::size_t count = context.arrayLength(value);
        // Sized first and never resized after, so that element addresses held
        // by pending references stay valid.
        out.clear();
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            DecodeContext::FieldScope scope(context, i);
            const nlohmann::json& element = DecodeContext::arrayElement(value, i);
            if constexpr (std::is_same_v<Element, bool>) {
                bool flag = false;  // std::vector<bool> hands out proxies, not bool&
                FieldCodec<bool>::decode(element, flag, context);
                out[i] = flag;
            } else {
                FieldCodec<Element>::decode(element, out[i], context);
            }
        }
    }
};

}  // namespace engine
