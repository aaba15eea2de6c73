#pragma once
// The names that data files use for component types, settings asset types,
// list-row structs and enums, with the fields each one reads. The data loader
// and the tests use the same registry (Engine::types()).
//
// A class lists its fields beside itself; registering it calls the describe()
// it declares:
//
//     struct Spinner : engine::Component {
//         float degreesPerSecond = 90.0f;
//         engine::ObjectRef target;
//         static void describe(engine::TypeBuilder<Spinner>& type) {
//             type.field("degreesPerSecond", &Spinner::degreesPerSecond).field("target", &Spinner::target);
//         }
//     };
//     engine.types().addComponent<Spinner>("Spinner");
//
// Which member types can be fields, and how their JSON looks: FieldCodec.h.
// A name registered twice is logged and the first registration kept.
//
// The registry also holds the entry points that its types offer to the
// scene's control actions (EntryPoints.h): they are registered beside the
// types, by the same registration functions.

#include "engine/data/FieldCodec.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SettingsAsset;
template <class T>
class TypeBuilder;

// Used by TypeBuilder::range(): the load error for a value outside, and the
// log line for a range() that follows a field which is not a number.
[[noreturn]] void failOutsideRange(DecodeContext& context, double value, double min, double max);
void logRangeWithoutNumber(const std::string& typeName, const std::string& fieldName);

enum class TypeKind { Component, Asset, Struct, Enum };

class FieldDescription {
public:
    // Decodes value into the field of instance, which points to the described type.
    using Decoder = std::function<void(const nlohmann::json& value, void* instance, DecodeContext& context)>;

    FieldDescription(std::string name, Decoder decoder) : name_(std::move(name)), decoder_(std::move(decoder)) {}

    const std::string& name() const { return name_; }
    void decode(const nlohmann::json& value, void* instance, DecodeContext& context) const {
        decoder_(value, instance, context);
    }

private:
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    Decoder decoder_;
};

class TypeDescription {
public:
    using EnumValue = std::pair<std::string, std::int64_t>;

    TypeDescription(std::string name, TypeKind kind, std::type_index cppType)
        : name_(std::move(name)), kind_(kind), cppType_(cppType) {}

    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    std::type_index cppType() const { return cppType_; }

    // Fields, in the order describe() listed them.
    const std::vector<FieldDescription>& fields() const { return fields_; }
    const FieldDescription* findField(std::string_view name) const;
    // Decodes a JSON object of named fields into instance (a pointer to the
    // described type); fields it does not name keep their values. An unknown
    // field name fails.
    void decodeFields(const nlohmann::json& fields, void* instance, DecodeContext& context) const;

    // Component types: a new, unattached instance; null for other kinds.
    std::unique_ptr<Component> createComponent() const;
    // Settings asset types: a new instance; null for other kinds.
    std::unique_ptr<SettingsAsset> createAsset() const;
    // The described object inside an instance that this type's createComponent or
    // createAsset made (not for other kinds).
    void* fieldsOf(Component& component) const { return componentFields_(component); }
    void* fieldsOf(SettingsAsset& asset) const { return assetFields_(asset); }

    // Enums: the value names in registration order.
    const std::vector<EnumValue>& enumValues() const { return enumValues_; }
    std::optional<std::int64_t> enumValue(std::string_view valueName) const;
    bool hasEnumValue(std::int64_t value) const;

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;

    // The added field, or null when the name is taken (and logged).
    FieldDescription* addField(std::string name, FieldDescription::Decoder decoder);

    std::string name_;
    TypeKind kind_;
    std::type_index cppType_;
    std::vector<FieldDescription> fields_;
    std::unique_ptr<Component> (*makeComponent_)() = nullptr;
    void* (*componentFields_)(Component&) = nullptr;
    std::unique_ptr<SettingsAsset> (*makeAsset_)() = nullptr;
    void* (*assetFields_)(SettingsAsset&) = nullptr;
    std::vector<EnumValue> enumValues_;
};

// Lists the fields of a registered type. A builder for a refused (duplicate)
// registration ignores its fields.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescription* description) : description_(description) {}

    // The member may be declared in a base class of T.
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, T> && std::is_member_object_pointer_v<V Owner::*>
    TypeBuilder& field(std::string name, V Owner::*member) {
        lastField_ = nullptr;
        rangedDecoder_ = nullptr;
        if (description_ != nullptr) {
            lastField_ = description_->addField(
                std::move(name), [member](const nlohmann::json& value, void* instance, DecodeContext& context) {
                    FieldCodec<V>::decode(value, static_cast<T*>(instance)->*member, context);
                });
        }
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
            rangedDecoder_ = [member](double min, double max) -> FieldDescription::Decoder {
                return [member, min, max](const nlohmann::json& value, void* instance, DecodeContext& context) {
                    V& out = static_cast<T*>(instance)->*member;
                    FieldCodec<V>::decode(value, out, context);
                    const auto wide = static_cast<double>(out);
                    if (!(wide >= min && wide <= max)) failOutsideRange(context, wide, min, max);
                };
            };
        }
        return *this;
    }

    // Limits the number field just listed to [min, max]; a value outside is a
    // load error. For fields that the game multiplies, sums or sizes memory
    // by, where an accepted value must not overflow or exhaust anything.
    TypeBuilder& range(double min, double max) {
        if (lastField_ == nullptr) return *this;  // refused as a duplicate, logged already
        if (!rangedDecoder_) {
            logRangeWithoutNumber(description_->name(), lastField_->name());
            return *this;
        }
        lastField_->decoder_ = rangedDecoder_(min, max);
        return *this;
    }

private:
    TypeDescription* description_;
    FieldDescription* lastField_ = nullptr;  // the one range() limits; valid until the next field()
    std::function<FieldDescription::Decoder(double min, double max)> rangedDecoder_;  // null for non-numbers
};

class EntryPoints;

class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    EntryPoints& entryPoints() { return *entryPoints_; }
    const EntryPoints& entryPoints() const { return *entryPoints_; }

    template <class T>
    TypeBuilder<T> addComponent(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        TypeDescription* type = add({std::move(typeName), TypeKind::Component, typeid(T)});
        if (type != nullptr) {
            type->makeComponent_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            type->componentFields_ = [](Component& c) -> void* { return static_cast<T*>(&c); };
        }
        return describe<T>(type);
    }

    template <class T>
    TypeBuilder<T> addAsset(std::string typeName) {
        static_assert(std::is_base_of_v<SettingsAsset, T> && std::is_default_constructible_v<T>);
        TypeDescription* type = add({std::move(typeName), TypeKind::Asset, typeid(T)});
        if (type != nullptr) {
            type->makeAsset_ = []() -> std::unique_ptr<SettingsAsset> { return std::make_unique<T>(); };
            type->assetFields_ = [](SettingsAsset& a) -> void* { return static_cast<T*>(&a); };
        }
        return describe<T>(type);
    }

    // A plain struct used as a field value, typically as rows of a list.
    template <class T>
    TypeBuilder<T> addStruct(std::string typeName) {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>);
        return describe<T>(add({std::move(typeName), TypeKind::Struct, typeid(T)}));
    }

    template <class E>
    void addEnum(std::string typeName, std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        TypeDescription* type = add({std::move(typeName), TypeKind::Enum, typeid(E)});
        if (type == nullptr) return;
        for (const auto& [valueName, value] : values)
            type->enumValues_.emplace_back(std::string(valueName), static_cast<std::int64_t>(value));
    }

    // Null when nothing is registered under that name or C++ type.
    [[nodiscard]] const TypeDescription* find(std::string_view typeName) const;
    [[nodiscard]] const TypeDescription* find(std::type_index cppType) const;
    template <class T>
    [[nodiscard]] const TypeDescription* find() const {
        return find(std::type_index(typeid(T)));
    }

    // The registered name of a C++ type, or a placeholder when it has none.
    [[nodiscard]] std::string nameOf(std::type_index cppType) const;

private:
    template <class T>
    static TypeBuilder<T> describe(TypeDescription* type) {
        TypeBuilder<T> builder(type);
        if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
            if (type != nullptr) T::describe(builder);
        }
        return builder;
    }

    // Null (and a log line) when the name is taken.
    TypeDescription* add(TypeDescription description);

    std::vector<std::unique_ptr<TypeDescription>> types_;  // registration order
    std::map<std::string, TypeDescription*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeDescription*> byCppType_;  // the first name of each C++ type
    std::unique_ptr<EntryPoints> entryPoints_;
};

// Registers the engine core's own component types; the Engine calls it on a
// new registry before anything else registers. The modules' types come from
// whoever composes the engine (engine/modules/EngineModuleTypes.h).
void registerEngineTypes(TypeRegistry& types);

}  // namespace engine
