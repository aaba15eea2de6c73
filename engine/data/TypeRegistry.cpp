/*
 * Maps the type names in data files to descriptions that can create instances and fill their
 * fields from JSON. Registration passes through add(), which refuses a taken name, and describe()
 * then lists fields through addField(). A loader finds a description by name or C++ type, creates
 * an instance and hands it to decodeFields(), where each field's decoder writes into it.
 * Registration mistakes are logged and skipped, while bad data fails through the DecodeContext.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/EntryPoints.h"
#include "engine/Log.h"
#include "engine/SceneLink.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace engine {

TypeRegistry::TypeRegistry() : entryPoints_(std::make_unique<EntryPoints>()) {}
TypeRegistry::~TypeRegistry() = default;

const FieldDescription* TypeDescription::findField(std::string_view name) const {
    for (const FieldDescription& field : fields_)
        if (field.name() == name) return &field;
    return nullptr;
}

// Values are written straight into instance as the loop runs, so a failure midway leaves the
// earlier fields already changed.
void TypeDescription::decodeFields(const nlohmann::json& fields, void* instance, DecodeContext& context) const {
    if (!fields.is_object())
        context.fail("expected an object of " + name_ + " fields, got " + DecodeContext::describe(fields));
    for (const auto& [fieldName, value] : fields.items()) {
        // The scope ties any failure in this pass, including the unknown-name one, to the field
        // being read.
        DecodeContext::FieldScope scope(context, fieldName);
        const FieldDescription* field = findField(fieldName);
        if (field == nullptr) {
            std::string known;
            for (const FieldDescription& f : fields_) known += (known.empty() ? "" : ", ") + f.name();
            context.fail(name_ + " has no such field (its fields: " + (known.empty() ? "none" : known) + ")");
        }
        // The codecs check each value's type before they read it; this keeps
        // one they missed a line about this field rather than an abort.
        try {
            field->decode(value, instance, context);
        } catch (const nlohmann::json::exception& error) {
            context.fail(jsonErrorText(error.what()));
        }
    }
}

// Only addComponent() sets makeComponent_, so a description of another kind yields null here.
std::unique_ptr<Component> TypeDescription::createComponent() const {
    return makeComponent_ ? makeComponent_() : nullptr;
}

std::unique_ptr<SettingsAsset> TypeDescription::createAsset() const { return makeAsset_ ? makeAsset_() : nullptr; }

std::optional<std::int64_t> TypeDescription::enumValue(std::string_view valueName) const {
    for (const auto& [name, value] : enumValues_)
        if (name == valueName) return value;
    return std::nullopt;
}

bool TypeDescription::hasEnumValue(std::int64_t value) const {
    return std::any_of(enumValues_.begin(), enumValues_.end(),
                       [value](const EnumValue& v) { return v.second == value; });
}

// The returned pointer goes into fields_, whose growth may move its elements; it must not be kept
// past the next addField().
FieldDescription* TypeDescription::addField(std::string name, FieldDescription::Decoder decoder) {
    if (findField(name) != nullptr) {
        Log::error("Type \"" + name_ + "\" lists field \"" + name + "\" twice; the first one is kept");
        return nullptr;
    }
    return &fields_.emplace_back(std::move(name), std::move(decoder));
}

namespace {

// 2147483647, 0.5, 1e+09: short, and exact for the ints a range holds.
std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

// NaN ends up here too, since range() negates its in-range test. With limits 0 and 1, a value of
// 1.5 reads "1.5 is outside this field's range, 0 to 1".
void failOutsideRange(DecodeContext& context, double value, double min, double max) {
    context.fail(shortNumber(value) + " is outside this field's range, " + shortNumber(min) + " to " +
                 shortNumber(max));
}

void logRangeWithoutNumber(const std::string& typeName, const std::string& fieldName) {
    Log::error("Type \"" + typeName + "\": field \"" + fieldName + "\" is not a number, so its range is ignored");
}

TypeDescription* TypeRegistry::add(TypeDescription description) {
    if (byName_.contains(description.name())) {
        Log::error("Type name \"" + description.name() +
                   "\" is already registered; the second registration is ignored");
        return nullptr;
    }
    // Each description has its own allocation, so the raw pointers in both maps and in builders
    // survive growth of types_.
    types_.push_back(std::make_unique<TypeDescription>(std::move(description)));
    TypeDescription* type = types_.back().get();
    byName_.emplace(type->name(), type);
    // emplace leaves an existing entry alone: a class registered as "A" and then "B" is found
    // under both names, but nameOf() gives "A".
    byCppType_.emplace(type->cppType(), type);
    return type;
}

const TypeDescription* TypeRegistry::find(std::string_view typeName) const {
    const auto it = byName_.find(typeName);
    return it != byName_.end() ? it->second : nullptr;
}

const TypeDescription* TypeRegistry::find(std::type_index cppType) const {
    const auto it = byCppType_.find(cppType);
    return it != byCppType_.end() ? it->second : nullptr;
}

std::string TypeRegistry::nameOf(std::type_index cppType) const {
    const TypeDescription* type = find(cppType);
    return type ? type->name() : "<unregistered type>";
}

// Running before other registrations lets these names win, as add() refuses later duplicates.
void registerEngineTypes(TypeRegistry& types) {
    types.addComponent<SceneLink>("SceneLink");
    types.entryPoints().add("SceneLink.Open", &SceneLink::Open);
}

}  // namespace engine
