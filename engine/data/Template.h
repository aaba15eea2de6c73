#pragma once
// A template: an object tree read from "templates/<name>.json" and checked
// when it is loaded, so that instantiating it cannot fail halfway. Copies are
// made by AssetLibrary::instantiate (or Engine::instantiate) and their roots
// are named "<name>(Clone)". Templates are cached by the asset library for the
// life of the engine; pointers to them stay valid that long.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class Template {
public:
    Template(std::string name, nlohmann::json object);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return name_; }
    // "templates/<name>.json", relative to the asset directory.
    const std::string& file() const { return file_; }
    // The root object entry as read from the file (used by the loader).
    const nlohmann::json& object() const { return *object_; }

private:
    std::string name_;
    std::string file_;
    std::unique_ptr<const nlohmann::json> object_;
};

}  // namespace engine
