// The child process of the preference-store kill test: writes the numbered
// sequence of KillTestSequence.h into the store at argv[1], starting at index
// argv[2], and after each write has returned reports its index on stdout as
// one line. It writes until the parent kills it.

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/KillTestSequence.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Straight to the pipe, bypassing stdio buffers: the parent must see each
// index as soon as its write has returned, and nothing after the kill.
bool acknowledge(int index) {
    const std::string line = std::to_string(index) + "\n";
    return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATABASE FIRST_INDEX\n", argv[0]);
        return 2;
    }
    auto store = engine::openSqlitePreferenceStore(argv[1]);
    for (int index = std::atoi(argv[2]); index < engine::test::kKillTestLength; ++index) {
        engine::test::writeEntry(*store, engine::test::killTestEntry(index));
        if (!acknowledge(index)) return 1;
    }
    return 0;
}
