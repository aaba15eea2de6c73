#pragma once
// The preference store: the only state that outlives a scene. Integers, floats
// and UTF-8 strings by key. Every write is committed when the call returns, so
// a process killed at any moment keeps every completed write. Writes that
// belong together share a PreferenceTransaction and land together or not at all.
//
// Values are typed: reading a key with another type than it was written with
// gives the default, as a missing key does.
//
// Reads are answered from memory: the store loads its file once and its own
// writes keep that copy current, so reading costs no disk access. This is
// exact because one running game owns a profile at a time.
//
// A write the file does not accept (full disk, I/O error, another program
// holding a write lock) is kept in memory, reads as written, and is written
// with the next write, at flush() and at the latest when the store closes;
// saveWarning() says so meanwhile.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value: what the store, a scenario's preferences and its report
// hold. The alternatives are in the order of PreferenceStore::ValueType.
using PreferenceValue = std::variant<int, float, std::string>;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The stored value with its type, or nothing when the key is missing (or
    // holds a value no type can read).
    [[nodiscard]] virtual std::optional<PreferenceValue> find(std::string_view key) const = 0;
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    // Stored strings hold at most kMaxStringBytes bytes of UTF-8. A longer one
    // is refused with an error line and not written (a transaction holding it
    // is discarded).
    static constexpr std::size_t kMaxStringBytes = 1024 * 1024;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // key = its stored int + delta, as one atomic step in the store, so that
    // no other writer's change can fall between the read and the write. A
    // missing key, or one holding another type (replaced, with a warning),
    // counts as missingValue. Overflow wraps around.
    virtual void addInt(std::string_view key, int delta, int missingValue = 0) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Writes are already durable when they return; flush writes what the
    // file refused earlier, if it accepts it now.
    virtual void flush() = 0;

    // Empty while every write reaches the file. Otherwise the line to show the
    // player, starting "Progress cannot be saved: ", with the reason.
    virtual std::string saveWarning() const = 0;

    // The stored type of a value, in the order of PreferenceValue's alternatives.
    enum class ValueType { Int, Float, String };
    struct Entry {
        std::string key;
        PreferenceValue value;
        ValueType type() const { return static_cast<ValueType>(value.index()); }
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // Every stored entry, sorted by key (reports and the scenario runner).
    virtual std::vector<Entry> entries() const = 0;

    // A stamp of what the store holds: a fresh one with every write that
    // changes it, every delete and every abandoned transaction, and no two
    // stores ever share one (not even a store opened after another was
    // closed). A value read once and kept with the stamp it was read at is
    // still what a read would give while the current store's stamp is the
    // same, whoever writes and whichever profile is loaded.
    std::uint64_t revision() const { return revision_; }

protected:
    PreferenceStore() : revision_(freshRevision()) {}
    void markChanged() { revision_ = freshRevision(); }

    friend class PreferenceTransaction;
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;

private:
    static std::uint64_t freshRevision();

    std::uint64_t revision_;
};

// Groups writes: commit() makes them land together; leaving the scope without
// commit() (an early return, an exception) discards all of them. Nested scopes
// join the outermost one: an inner commit() only lands with the outermost, and
// an inner scope left without commit() discards the whole group (the outermost
// commit() then rolls back and logs a warning). A write that fails inside a
// transaction discards the group the same way.
class PreferenceTransaction {
public:
    explicit PreferenceTransaction(PreferenceStore& store);
    ~PreferenceTransaction();
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

    void commit();

private:
    PreferenceStore& store_;
    bool done_ = false;
};

// Keeps everything in memory; the store of tests.
std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore();

// One SQLite database file (WAL journal), owned by this process through a
// kernel lock on "<path>.lock" for as long as the store lives (a killed
// process leaves no lock behind). A file SQLite finds corrupt, or that is not
// a database of this store, is reported, moved aside as "<path>.corrupt-<n>"
// and replaced by a fresh store. Any other failure (full disk, permissions,
// another copy of the game holding the profile) leaves the file as it is: the
// launch runs on an in-memory store whose saveWarning() says why, logged as a
// warning, and the next launch tries the file again.
std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const std::string& path);

// "$XDG_DATA_HOME/sideways/prefs.sqlite", or "~/.local/share/sideways/prefs.sqlite".
std::string defaultPreferenceStorePath();

}  // namespace engine
