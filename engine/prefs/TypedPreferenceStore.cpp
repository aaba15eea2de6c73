/*
 * Answers typed preference reads from an in-memory cache and turns writes into PreferenceWrite
 * records for a backend. The setters, addInt and the delete methods all end in apply, which
 * changes the cache first, then either hands the record to persist or, inside a transaction,
 * queues it in group_. Scopes nest through depth_: only the outermost begin, commit or rollback
 * acts on the cache. A refused string or an abandoned inner scope sets failed_, which makes the
 * outermost commit drop the whole group.
 */
#include "engine/prefs/TypedPreferenceStore.h"

#include "engine/Log.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// A value stored under another type counts as missing, with no conversion: getInt on a key holding
// 2.5f returns the caller's default.
template <typename T, typename Default>
T valueOr(const PreferenceValue* stored, Default defaultValue) {
    if (stored)
        if (const T* value = std::get_if<T>(stored)) return *value;
    return T(defaultValue);
}

std::string inQuotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Called only by addInt once an int has been ruled out, so two answers are enough.
const char* typeName(const PreferenceValue& value) {
    return std::holds_alternative<float>(value) ? "a float" : "a string";
}

// The same type and, for floats, the same bits: 0 and -0 are stored apart.
bool sameStoredValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    // Comparing bits also lets a NaN match an identical NaN, which == never does; otherwise
    // setting it again would always cause a write.
    if (const float* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

std::optional<PreferenceValue> TypedPreferenceStore::find(std::string_view key) const {
    const PreferenceValue* value = cache_.find(key);
    return value != nullptr ? std::optional<PreferenceValue>(*value) : std::nullopt;
}

int TypedPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return valueOr<int>(cache_.find(key), defaultValue);
}

float TypedPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return valueOr<float>(cache_.find(key), defaultValue);
}

std::string TypedPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return valueOr<std::string>(cache_.find(key), defaultValue);
}

void TypedPreferenceStore::setInt(std::string_view key, int value) {
    apply({PreferenceWrite::Kind::Set, std::string(key), value});
}

void TypedPreferenceStore::setFloat(std::string_view key, float value) {
    apply({PreferenceWrite::Kind::Set, std::string(key), value});
}

void TypedPreferenceStore::setString(std::string_view key, std::string_view value) {
    // The limit counts bytes, not characters, and a string of exactly that size is accepted.
    if (value.size() > kMaxStringBytes) {
        Log::error("preferences: the string for " + inQuotes(key) + " is " + std::to_string(value.size()) +
                   " bytes, more than the " + std::to_string(kMaxStringBytes) +
                   " a stored string may hold; it was not written");
        // One refused string dooms the open group; outside a transaction the key just keeps its
        // old value.
        if (inTransaction()) failed_ = true;
        return;
    }
    apply({PreferenceWrite::Kind::Set, std::string(key), std::string(value)});
}

void TypedPreferenceStore::addInt(std::string_view key, int delta, int missingValue) {
    PreferenceWrite write{PreferenceWrite::Kind::Add, std::string(key), 0, delta, missingValue};
    // The backend repeats this sum against its own stored value; here it keeps
    // the cache current.
    int base = missingValue;
    if (const PreferenceValue* stored = cache_.find(key)) {
        if (const int* storedInt = std::get_if<int>(stored))
            base = *storedInt;
        else
            Log::warning("preferences: " + inQuotes(key) + " holds " + typeName(*stored) +
                         ", not an integer; adding to it replaces it with " + std::to_string(missingValue) +
                         " + " + std::to_string(delta));
    }
    // Adding as unsigned makes overflow wrap, where signed overflow would be undefined: INT_MAX
    // plus 1 gives INT_MIN. With a missing key, missingValue 10 and delta 5 store 15.
    write.value = static_cast<int>(static_cast<unsigned>(base) + static_cast<unsigned>(delta));
    apply(std::move(write));
}

bool TypedPreferenceStore::hasKey(std::string_view key) const { return cache_.contains(key); }

void TypedPreferenceStore::deleteKey(std::string_view key) {
    apply({PreferenceWrite::Kind::Delete, std::string(key)});
}

void TypedPreferenceStore::deleteAll() { apply({PreferenceWrite::Kind::DeleteAll, {}}); }

std::vector<PreferenceStore::Entry> TypedPreferenceStore::entries() const { return cache_.entries(); }

void TypedPreferenceStore::apply(PreferenceWrite write) {
    // Setting what the store already holds, with every earlier write on the
    // file, changes nothing there either: no commit (cars write their levels
    // and paint each time they are enabled), and kept reads stay current.
    if (write.kind == PreferenceWrite::Kind::Set && !inTransaction()) {
        const PreferenceValue* stored = cache_.find(write.key);
        // A non-empty warning means earlier writes are still pending, so even an unchanged value
        // goes on to persist.
        if (stored != nullptr && sameStoredValue(*stored, write.value) && saveWarning().empty()) return;
    }
    switch (write.kind) {
    case PreferenceWrite::Kind::Set:
    case PreferenceWrite::Kind::Add: cache_.put(write.key, write.value); break;
    case PreferenceWrite::Kind::Delete: cache_.erase(write.key); break;
    case PreferenceWrite::Kind::DeleteAll: cache_.clear(); break;
    }
    markChanged();
    if (inTransaction()) {
        group_.push_back(std::move(write));
        return;
    }
    std::vector<PreferenceWrite> single;
    single.push_back(std::move(write));
    persist(std::move(single));
}

void TypedPreferenceStore::beginTransaction() {
    // Inner scopes only raise the count, so the cache has a single point to roll back to.
    if (depth_++ > 0) return;
    cache_.beginTransaction();
    group_.clear();
}

void TypedPreferenceStore::commitTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    // Reading the flag also clears it, so the next transaction starts without this failure.
    if (std::exchange(failed_, false)) {
        Log::warning("preferences: part of a transaction failed or was abandoned; none of its writes were kept");
        cache_.rollbackTransaction();
        markChanged();
        group_.clear();
        return;
    }
    cache_.commitTransaction();
    // group_ is emptied before persist runs, and a transaction without writes never reaches the
    // backend.
    if (!group_.empty()) persist(std::exchange(group_, {}));
}

void TypedPreferenceStore::rollbackTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // An inner rollback undoes nothing yet: after begin, set a, begin, set b, rollback, both
        // values stay readable until the outer scope ends, and then even a commit discards both.
        failed_ = true;
        return;
    }
    failed_ = false;
    // The queued writes were never passed to persist, so restoring the cache and clearing the
    // group undoes everything.
    cache_.rollbackTransaction();
    markChanged();
    group_.clear();
}

}  // namespace engine
