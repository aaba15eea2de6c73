#include "engine/prefs/TypedPreferenceStore.h"

#include "engine/Log.h"

#include <utility>

namespace engine {
namespace {

template <typename T, typename Default>
T valueOr(const std::optional<PreferenceValue>& stored, Default defaultValue) {
    if (stored)
        if (const T* value = std::get_if<T>(&*stored)) return *value;
    return T(defaultValue);
}

}  // namespace

int TypedPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return valueOr<int>(load(key), defaultValue);
}

float TypedPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return valueOr<float>(load(key), defaultValue);
}

std::string TypedPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return valueOr<std::string>(load(key), defaultValue);
}

void TypedPreferenceStore::setInt(std::string_view key, int value) { save(key, value); }
void TypedPreferenceStore::setFloat(std::string_view key, float value) { save(key, value); }
void TypedPreferenceStore::setString(std::string_view key, std::string_view value) { save(key, std::string(value)); }

void TypedPreferenceStore::beginTransaction() {
    if (depth_++ == 0) beginBackendTransaction();
}

void TypedPreferenceStore::commitTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    if (std::exchange(failed_, false)) {
        Log::warning("preferences: part of a transaction failed or was abandoned; none of its writes were kept");
        rollbackBackendTransaction();
    } else {
        commitBackendTransaction();
    }
}

void TypedPreferenceStore::rollbackTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        failed_ = true;
        return;
    }
    failed_ = false;
    rollbackBackendTransaction();
}

}  // namespace engine
