#include "engine/prefs/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $HOME, or the account's home folder when HOME is unset; "." as a last resort.
std::string homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return account->pw_dir;
    return ".";
}

}  // namespace

std::string defaultPreferenceStorePath() {
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = homeFolder() + "/.local/share";
    return dataHome + "/sideways/prefs.sqlite";
}

}  // namespace engine
