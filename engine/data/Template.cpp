/*
 * Stores a template's parsed entry and derives its file path.
 */
#include "engine/data/Template.h"

#include <nlohmann/json.hpp>

namespace engine {

// file_ reads name_ because the parameter is already moved from, so name_ must stay declared
// first.
Template::Template(std::string name, nlohmann::json object)
    : name_(std::move(name)),
      file_("templates/" + name_ + ".json"),
      object_(std::make_unique<const nlohmann::json>(std::move(object))) {}

Template::~Template() = default;

}  // namespace engine
