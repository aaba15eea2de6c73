/*
 * Checks JSON values of a data file and turns them into names, lengths, enum numbers and struct
 * fields; the first mismatch ends decoding with a DataError that says where it happened. That
 * place is shared state: the object and component set from outside, plus the steps that FieldScope
 * objects push and pop, all joined by location() when fail() needs its prefix. Settings assets and
 * templates are requested from the AssetLibrary with this context as the referrer, while enums and
 * structs are looked up in the TypeRegistry by C++ type.
 */
#include "engine/data/DecodeContext.h"

#include "engine/Engine.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {
namespace {

// Counted in bytes of the dumped JSON text, so a string's quotes and escapes use up part of it;
// the "..." comes on top.
constexpr std::size_t kDescribedValueLength = 40;

// The longest start of text of at most bytes bytes that ends between two
// UTF-8 characters, so that a shortened value never ends in half of one.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[end] is the first byte left out, and it exists because text is longer than bytes. With
    // a limit of 40 and a two-byte character at 39 and 40, byte 40 is a continuation byte, so end
    // steps back to 39 and the whole character is dropped.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    return text.substr(0, end);
}

// "Timed, FreeRide"
std::string listValueNames(const TypeDescription& type) {
    std::string names;
    for (const auto& [name, value] : type.enumValues()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

DecodeContext::DecodeContext(AssetLibrary& library, TypeRegistry& types, std::string file)
    : library_(library), types_(types), file_(std::move(file)) {}

const Layers& DecodeContext::layers() const { return library_.engine_.layers(); }

DecodeContext::FieldScope::FieldScope(DecodeContext& context, std::string_view name) : context_(context) {
    // The step holds only a view of the name.
    context_.fieldPath_.push_back({name, 0, false});
}

DecodeContext::FieldScope::FieldScope(DecodeContext& context, std::size_t index) : context_(context) {
    context_.fieldPath_.push_back({{}, index, true});
}

// Removes the last step, whichever scope pushed it, so scopes must end in the reverse order of
// their creation, as nested locals do.
DecodeContext::FieldScope::~FieldScope() { context_.fieldPath_.pop_back(); }

std::string DecodeContext::location() const {
    std::string line = "Data file \"" + file_ + "\"";
    // The first part follows the file after a colon and later ones follow a comma, whichever parts
    // are present.
    std::string separator = ": ";
    const auto part = [&](std::string_view label, const std::string& value) {
        line += separator + std::string(label) + " \"" + value + "\"";
        separator = ", ";
    };
    if (!objectPath_.empty()) part("object", objectPath_);
    if (!component_.empty()) part("component", component_);
    if (!fieldPath_.empty()) {
        std::string field;
        // An index attaches without a dot and a name gets one unless it comes first: "rows", 2,
        // "price" gives rows[2].price.
        for (const FieldStep& step : fieldPath_) {
            if (step.isIndex)
                field += "[" + std::to_string(step.index) + "]";
            else
                field += (field.empty() ? "" : ".") + std::string(step.name);
        }
        // An object's own settings (pose, tag) are keys; a component's or asset's are fields.
        part(!objectPath_.empty() && component_.empty() ? "key" : "field", field);
    }
    return line;
}

// The message is complete before the throw, so the scopes that pop their steps during unwinding
// cannot shorten the path it reports.
void DecodeContext::fail(std::string_view what) const { throw DataError(location() + ": " + std::string(what)); }

std::string DecodeContext::describe(const nlohmann::json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    // With the replace handler, invalid UTF-8 in a string is substituted; the default handler
    // would throw a JSON exception instead of the DataError being prepared.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kDescribedValueLength) text = std::string(utf8Prefix(text, kDescribedValueLength)) + "...";
    return text;
}

std::size_t DecodeContext::arrayLength(const nlohmann::json& value) const {
    if (!value.is_array()) fail("expected an array, got " + describe(value));
    return value.size();
}

const nlohmann::json& DecodeContext::arrayElement(const nlohmann::json& array, std::size_t index) {
    // The const operator[] does not check bounds, so arrayLength() has to come first.
    return array[index];
}

std::optional<std::string> DecodeContext::assetName(const nlohmann::json& value) const {
    if (value.is_null()) return std::nullopt;
    // contains() must precede the lookup, since operator[] on a const object requires the key to
    // exist. The size test refuses extra keys beside "asset".
    if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string())
        return value["asset"].get<std::string>();
    fail("expected {\"asset\": \"<name>\"} or null, got " + describe(value));
}

std::optional<std::string> DecodeContext::referencePath(const nlohmann::json& value) const {
    if (value.is_null()) return std::nullopt;
    if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string())
        return value["ref"].get<std::string>();
    fail("expected {\"ref\": \"<object path>\"} or null, got " + describe(value));
}

// Passing this context lets a bad name or a missing file be reported at the field being decoded.
SettingsAsset& DecodeContext::settingsAsset(std::string_view name) { return library_.requireSettings(name, this); }

const Template& DecodeContext::templateAsset(std::string_view name) { return library_.requireTemplate(name, this); }

void DecodeContext::failWrongAssetType(const SettingsAsset& asset, std::type_index wanted) const {
    fail("settings asset \"" + asset.assetName() + "\" " + library_.wrongTypeReason(asset, wanted));
}

std::int64_t DecodeContext::decodeEnum(const nlohmann::json& value, std::type_index type) {
    const TypeDescription* description = types_.find(type);
    if (description == nullptr || description->kind() != TypeKind::Enum)
        fail("the field's enum type is not registered (TypeRegistry::addEnum)");
    const std::string& enumName = description->name();
    if (value.is_string()) {
        if (auto number = description->enumValue(value.get_ref<const std::string&>())) return *number;
        fail(describe(value) + " is not a " + enumName + " (" + listValueNames(*description) + ")");
    }
    if (value.is_number_integer()) {
        // An unsigned value above the int64 maximum would wrap when converted:
        // 18446744073709551615 would become -1 and could match an enumerator of that value.
        // Negative numbers are stored as signed and need no such test.
        const bool fits =
            !value.is_number_unsigned() ||
            value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (fits && description->hasEnumValue(value.get<std::int64_t>())) return value.get<std::int64_t>();
    }
    fail("expected a " + enumName + " (" + listValueNames(*description) + "), got " + describe(value));
}

// The instance pointer carries no type, so the caller must pass an object of exactly the given
// type.
void DecodeContext::decodeStruct(const nlohmann::json& value, void* instance, std::type_index type) {
    const TypeDescription* description = types_.find(type);
    if (description == nullptr || description->kind() != TypeKind::Struct)
        fail("the field's struct type is not registered (TypeRegistry::addStruct)");
    if (!value.is_object()) fail("expected an object of " + description->name() + " fields, got " + describe(value));
    // Handing over this same context keeps the steps already on the path in front of those added
    // for the struct's fields.
    description->decodeFields(value, instance, *this);
}

// Ends in the virtual addReference(), so a derived context decides what becomes of the reference;
// in a plain DecodeContext the call fails.
void DecodeContext::deferReference(PendingReference reference) { addReference(std::move(reference)); }

void DecodeContext::addReference(PendingReference) {
    fail("references to objects belong in scene and template files only");
}

}  // namespace engine
