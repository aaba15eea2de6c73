/*
 * Checks a JSON value against the kind of argument an entry point takes, then converts it.
 * argumentProblem does the checking and words the complaint, with describeKind naming the expected
 * kind; plainArgument converts without checking, so it must come after an empty answer.
 */
#include "engine/ActionArgument.h"

#include "engine/data/DecodeContext.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

const char* describeKind(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::Int: return "an int";
    case ArgumentKind::Float: return "a float";
    case ArgumentKind::Bool: return "true or false";
    case ArgumentKind::String: return "a string";
    case ArgumentKind::Object: return "an object ({\"ref\": \"Path/To/Object\"})";
    }
    return "an unknown kind";
}

std::string argumentProblem(std::string_view call, ArgumentKind parameter, const nlohmann::json& value) {
    const std::string name = "\"" + std::string(call) + "\"";
    if (value.is_null()) {
        if (parameter == ArgumentKind::None || parameter == ArgumentKind::Object) return {};
        return name + " takes " + describeKind(parameter) + ", and none is given";
    }
    bool fits = false;
    switch (parameter) {
    case ArgumentKind::None: return name + " takes no argument";
    case ArgumentKind::Int:
        // The JSON library keeps unsigned numbers apart, and reading a huge one as signed would
        // wrap: 18446744073709551615 would become -1 and pass. Each form is compared in its own
        // 64-bit type, so 2147483648 is refused and -2147483648 fits.
        fits = value.is_number_integer() &&
               (value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max());
        break;
    case ArgumentKind::Float:
        // Integers count as numbers here too; 1e39 is refused because it is beyond the largest
        // float.
        fits = value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
        break;
    case ArgumentKind::Bool: fits = value.is_boolean(); break;
    case ArgumentKind::String: fits = value.is_string(); break;
    case ArgumentKind::Object:
        // Exactly one key is accepted, so a second one beside "ref" is refused.
        fits = value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string();
        break;
    }
    if (fits) return {};
    return name + " takes " + describeKind(parameter) + ", got " + DecodeContext::describe(value);
}

ActionArgument plainArgument(ArgumentKind kind, const nlohmann::json& value) {
    switch (kind) {
    case ArgumentKind::Int: return value.get<int>();
    case ArgumentKind::Float: return static_cast<float>(value.get<double>());
    case ArgumentKind::Bool: return value.get<bool>();
    case ArgumentKind::String: return value.get<std::string>();
    case ArgumentKind::None:
    case ArgumentKind::Object: break;
    }
    return {};
}

}  // namespace engine
