#pragma once
// The typed half of PreferenceStore written once for every backend: typed
// reads and writes map onto load/save of a PreferenceValue, and nested
// transaction scopes are folded into one backend transaction.

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

#include <optional>
#include <string_view>

namespace engine {

class TypedPreferenceStore : public PreferenceStore {
public:
    int getInt(std::string_view key, int defaultValue) const final;
    float getFloat(std::string_view key, float defaultValue) const final;
    std::string getString(std::string_view key, std::string_view defaultValue) const final;

    void setInt(std::string_view key, int value) final;
    void setFloat(std::string_view key, float value) final;
    void setString(std::string_view key, std::string_view value) final;

protected:
    // Empty when the key is missing or cannot be read.
    virtual std::optional<PreferenceValue> load(std::string_view key) const = 0;
    virtual void save(std::string_view key, PreferenceValue value) = 0;

    // Only the outermost scope reaches these.
    virtual void beginBackendTransaction() = 0;
    virtual void commitBackendTransaction() = 0;
    virtual void rollbackBackendTransaction() = 0;

    bool inTransaction() const { return depth_ > 0; }
    // A write inside a transaction failed: the group can no longer land
    // together, so the outermost scope will roll back instead of committing.
    void failTransaction() {
        if (inTransaction()) failed_ = true;
    }

private:
    void beginTransaction() final;
    void commitTransaction() final;
    void rollbackTransaction() final;

    int depth_ = 0;
    bool failed_ = false;  // an inner scope was abandoned or a write failed
};

}  // namespace engine
