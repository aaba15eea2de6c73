/*
 * Turns one JSON value into one typed C++ value, or fails through the DecodeContext with the kind
 * it expected and what it found. The numeric decoders share a chain of helpers: a vector checks
 * its shape, then each element goes through the float range check, which itself starts from the
 * plain number check. Object references are the exception to decoding at once: they leave a
 * callback with the context, which fills the field after the objects exist.
 */
#include "engine/data/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

[[noreturn]] void failExpected(DecodeContext& context, std::string_view expected, const nlohmann::json& value) {
    context.fail("expected " + std::string(expected) + ", got " + DecodeContext::describe(value));
}

// Integers pass as well as fractions. A 64-bit integer beyond 2^53 may be rounded on its way to
// double.
double number(const nlohmann::json& value, DecodeContext& context) {
    if (!value.is_number()) failExpected(context, "a number", value);
    return value.get<double>();
}

float floatNumber(const nlohmann::json& value, DecodeContext& context) {
    const double wide = number(value, context);
    // Checked while still a double, because converting a value outside float's range is undefined
    // behaviour. 1e39 fails here, while 1e-50 passes and becomes 0.
    if (std::abs(wide) > std::numeric_limits<float>::max())
        context.fail(DecodeContext::describe(value) + " is too large for a float");
    return static_cast<float>(wide);
}

// An array of exactly count numbers (or, with optionalLast, one fewer).
template <int count>
glm::vec<count, float> floats(const nlohmann::json& value, DecodeContext& context, std::string_view expected,
                              bool optionalLast = false) {
    const bool sized = value.is_array() && (value.size() == count || (optionalLast && value.size() == count - 1));
    if (!sized) failExpected(context, expected, value);
    // Every component starts at 1, so one left out through optionalLast keeps that value: [0.2,
    // 0.4, 0.6] read with count 4 gives (0.2, 0.4, 0.6, 1).
    glm::vec<count, float> out(1.0f);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Tested here, ahead of floatNumber's own check, so that the error gives the expected
        // shape and describes the whole array.
        if (!value[i].is_number()) failExpected(context, expected, value);
        out[static_cast<int>(i)] = floatNumber(value[i], context);
    }
    return out;
}

}  // namespace

template <>
void FieldCodec<bool>::decode(const nlohmann::json& value, bool& out, DecodeContext& context) {
    if (!value.is_boolean()) failExpected(context, "true or false", value);
    out = value.get<bool>();
}

template <>
void FieldCodec<int>::decode(const nlohmann::json& value, int& out, DecodeContext& context) {
    // Goes by how the JSON value is stored: 3 passes, 3.0 is a float and is refused.
    if (!value.is_number_integer()) failExpected(context, "an integer", value);
    // Unsigned values are compared as unsigned. Read as int64, 18446744073709551615 would turn
    // into -1 and pass the range test.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) context.fail(DecodeContext::describe(value) + " is out of range for an int");
    out = static_cast<int>(value.get<std::int64_t>());
}

int decodeLayer(const nlohmann::json& value, DecodeContext& context) {
    if (value.is_string()) {
        const int index = context.layers().index(value.get_ref<const std::string&>());
        if (index < 0) context.fail("no layer is named " + DecodeContext::describe(value));
        return index;
    }
    int index = 0;
    // The int codec rejects fractions and values too big for int, which leaves only the layer
    // range to check here.
    FieldCodec<int>::decode(value, index, context);
    if (index < 0 || index >= Layers::kCount)
        context.fail("a layer is 0.." + std::to_string(Layers::kCount - 1) + ", got " + std::to_string(index));
    return index;
}

template <>
void FieldCodec<LayerMask>::decode(const nlohmann::json& value, LayerMask& out, DecodeContext& context) {
    // A negative integer is not stored as unsigned, so it falls through to the array check and
    // fails there. 4294967295 is the largest mask taken.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > 0xFFFFFFFFull) context.fail(DecodeContext::describe(value) + " is not a 32-bit layer mask");
        out = LayerMask(static_cast<std::uint32_t>(value.get<std::uint64_t>()));
        return;
    }
    if (!value.is_array()) failExpected(context, "an array of layer names or a mask", value);
    // Collected in a local, so a bad element leaves out as it was. An empty array gives a default
    // LayerMask.
    LayerMask mask;
    for (std::size_t i = 0; i < value.size(); ++i) {
        DecodeContext::FieldScope scope(context, i);
        mask = mask.with(decodeLayer(value[i], context));
    }
    out = mask;
}

template <>
void FieldCodec<float>::decode(const nlohmann::json& value, float& out, DecodeContext& context) {
    out = floatNumber(value, context);
}

template <>
void FieldCodec<double>::decode(const nlohmann::json& value, double& out, DecodeContext& context) {
    out = number(value, context);
}

template <>
void FieldCodec<std::string>::decode(const nlohmann::json& value, std::string& out, DecodeContext& context) {
    if (!value.is_string()) failExpected(context, "a string", value);
    out = value.get_ref<const std::string&>();
}

template <>
void FieldCodec<Vec2>::decode(const nlohmann::json& value, Vec2& out, DecodeContext& context) {
    out = floats<2>(value, context, "an array of 2 numbers");
}

template <>
void FieldCodec<Vec3>::decode(const nlohmann::json& value, Vec3& out, DecodeContext& context) {
    out = floats<3>(value, context, "an array of 3 numbers");
}

template <>
void FieldCodec<Vec4>::decode(const nlohmann::json& value, Vec4& out, DecodeContext& context) {
    out = floats<4>(value, context, "an array of 4 numbers");
}

template <>
void FieldCodec<Quat>::decode(const nlohmann::json& value, Quat& out, DecodeContext& context) {
    out = fromEuler(floats<3>(value, context, "Euler angles in degrees [x, y, z]"));
}

template <>
void FieldCodec<Color>::decode(const nlohmann::json& value, Color& out, DecodeContext& context) {
    const Vec4 rgba = floats<4>(value, context, "a colour [r, g, b, a]", true);
    out = {rgba.r, rgba.g, rgba.b, rgba.a};
}

template <>
void FieldCodec<ObjectRef>::decode(const nlohmann::json& value, ObjectRef& out, DecodeContext& context) {
    // Cleared first, so the field holds no object when there is no path, and until the deferred
    // bind runs.
    out = nullptr;
    std::optional<std::string> path = context.referencePath(value);
    if (!path) return;
    // The callback keeps the address of out, so the member must not move before
    // ObjectTreePlan::build calls it. With no componentType, finish() resolves the object alone
    // and never calls pick.
    context.deferReference({
        .path = std::move(*path),
        .componentType = std::nullopt,
        .pick = {},
        .bind = [&out](SceneObject& target, Component*) { out = ObjectRef(&target); },
    });
}

void FieldCodec<const Template*>::decode(const nlohmann::json& value, const Template*& out, DecodeContext& context) {
    out = nullptr;
    std::optional<std::string> name = context.assetName(value);
    if (name) out = &context.templateAsset(*name);
}

}  // namespace engine
