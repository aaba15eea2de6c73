/*
 * Checks where the default preference file is placed, by setting HOME and XDG_DATA_HOME for the
 * length of one test and comparing the path returned.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::test {
namespace {

// Sets an environment variable (or removes it, for an empty optional) and
// restores the previous value when it goes away.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, since setenv may invalidate what getenv returned. A
        // variable that was not set leaves previous_ empty, so the destructor removes it again.
        if (const char* old = std::getenv(name)) previous_ = old;
        apply(value);
    }
    ~EnvironmentVariable() { apply(previous_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        // An empty string is still a value and sets the variable to nothing; only nullopt removes
        // it.
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

struct PathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::string expected;
};

class DefaultPreferenceStorePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPreferenceStorePath, FollowsTheDataHomeConvention) {
    // Both guards must live until the path has been computed.
    EnvironmentVariable home("HOME", "/home/racer");
    EnvironmentVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    EXPECT_EQ(defaultPreferenceStorePath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPreferenceStorePath,
    ::testing::Values(PathCase{"DataHomeSet", "/data/xdg", "/data/xdg/sideways/prefs.sqlite"},
                      PathCase{"DataHomeEmpty", "", "/home/racer/.local/share/sideways/prefs.sqlite"},
                      PathCase{"DataHomeUnset", std::nullopt, "/home/racer/.local/share/sideways/prefs.sqlite"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
