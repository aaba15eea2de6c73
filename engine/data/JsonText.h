#pragma once
// Reads the text of one of the game's JSON files (data files, scenarios) into
// a value, refusing what the code that walks values cannot survive:
//
//   - Nesting deeper than kMaxJsonDepth arrays and objects. The loaders walk a
//     value recursively (children inside children, struct fields inside
//     lists), so an unbounded depth would exhaust the stack. The game's own
//     files nest at most 13 levels.
//   - Every error of the JSON library (bad syntax, a number too large for a
//     double such as 1e999) comes back as one JsonTextError whose text is the
//     problem alone, without the library's "[json.exception...]" id.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxJsonDepth = 128;

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::json parseJsonText(std::string_view text);

// The fast path of parseJsonText: the library's value for text in the plain
// form the game's files use, or nothing where the library's own parser must
// decide (which includes every error). Where it gives a value, that value is
// the library's, number types included.
std::optional<nlohmann::json> readPlainJson(std::string_view text);

// A JSON library message without its leading "[json.exception.<kind>.<id>] ".
std::string jsonErrorText(std::string_view message);

}  // namespace engine
