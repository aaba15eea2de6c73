#pragma once
// Moving an unusable database out of the way, so a fresh store can start at
// its path while the old bytes stay on disk for inspection.

#include <string>

namespace engine {

struct CorruptDatabaseMove {
    std::string destination;  // "<path>.corrupt-<n>"
    std::string error;        // empty when the move succeeded
};

// Renames path to "<path>.corrupt-<n>", n the first number from 1 for which
// neither that name nor its -wal/-shm names exist, and moves path's -wal and
// -shm files along with it so the copy opens with its own log.
CorruptDatabaseMove moveCorruptDatabaseAside(const std::string& path);

}  // namespace engine
