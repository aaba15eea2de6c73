/*
 * Picks one free numbered name for the whole set of files, then renames them one by one, stopping
 * at the first failure.
 */
#include "engine/prefs/CorruptDatabaseFiles.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The database itself comes first, so when its rename fails the log files still lie beside it.
constexpr std::array<std::string_view, 3> kSuffixes = {"", "-wal", "-shm"};

bool anyExists(const std::string& base) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (const auto suffix : kSuffixes)
        if (fs::exists(fs::symlink_status(base + std::string(suffix), ignored))) return true;
    return false;
}

}  // namespace

CorruptDatabaseMove moveCorruptDatabaseAside(const std::string& path) {
    CorruptDatabaseMove move;
    // A leftover ".corrupt-1-wal" alone is enough to move on to 2.
    for (int n = 1; move.destination.empty(); ++n) {
        const std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!anyExists(candidate)) move.destination = candidate;
    }
    for (const auto suffix : kSuffixes) {
        const std::string from = path + std::string(suffix);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(from, error))) continue;
        fs::rename(from, move.destination + std::string(suffix), error);
        if (error) {
            move.error = "cannot move " + from + " aside: " + error.message();
            return move;
        }
    }
    return move;
}

}  // namespace engine
