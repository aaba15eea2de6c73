// The child process of the preference-store process tests.
//
//   prefs_writer DATABASE FIRST_INDEX
// writes the numbered sequence of KillTestSequence.h into the store at
// DATABASE, starting at index FIRST_INDEX, and after each write has returned
// reports its index on stdout as one line. It writes until the parent kills it.
//
//   prefs_writer --add DATABASE COUNT
// waits until its stdin closes (the parent's start signal), then adds 27 to
// "Currency" COUNT times. It opens the file without the profile lock, as a
// second writer the lock does not keep out would, so that only the store's
// own atomic add stands between two writers' changes.

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/KillTestSequence.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Straight to the pipe, bypassing stdio buffers: the parent must see each
// index as soon as its write has returned, and nothing after the kill.
bool acknowledge(int index) {
    const std::string line = std::to_string(index) + "\n";
    return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

int writeSequence(const char* path, int firstIndex) {
    auto store = engine::openSqlitePreferenceStore(path);
    for (int index = firstIndex; index < engine::test::kKillTestLength; ++index) {
        engine::test::writeKillTestEntry(*store, index);
        if (!acknowledge(index)) return 1;
    }
    return 0;
}

int addRepeatedly(const char* path, int count) {
    engine::SqlitePreferenceStore::OpenError error;
    auto store = engine::SqlitePreferenceStore::open(path, error);
    if (!store) {
        std::fprintf(stderr, "prefs_writer: %s: %s\n", path, error.message.c_str());
        return 1;
    }
    char ignored;
    while (read(STDIN_FILENO, &ignored, 1) > 0) {
    }
    for (int i = 0; i < count; ++i) store->addInt("Currency", 27, 10000);
    store->flush();
    return store->saveWarning().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--add") return addRepeatedly(argv[2], std::atoi(argv[3]));
    if (argc == 3) return writeSequence(argv[1], std::atoi(argv[2]));
    std::fprintf(stderr, "usage: %s DATABASE FIRST_INDEX | --add DATABASE COUNT\n", argv[0]);
    return 2;
}
