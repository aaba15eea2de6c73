#pragma once
// The log: three levels, an optional context object, UTF-8 text kept byte
// for byte. Lines go to stderr ("[info] text") and to any capture that a test
// or the scenario runner installs.
//
// The log is one channel for the whole process, like stderr behind it: a
// capture sees every line written while it lives, including those of an
// engine nested inside the one a test set up (a test that builds a second
// engine to load a broken file reads the complaint from its own capture).
// Nothing in it belongs to an engine: each line names the engine it came
// from and carries that engine's frame number, so two engines never stamp
// each other's lines. A line's engine is its context object's; without a
// context, the newest engine running a frame, else the newest live engine.

#include "engine/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the context object, empty when none
    std::uint64_t frame = 0;  // the frame count of the line's engine; 0 without one
    EngineId engine = 0;      // the engine the line came from; 0 when none lives
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text, const SceneObject* context = nullptr);
    static void warning(std::string_view text, const SceneObject* context = nullptr);
    static void error(std::string_view text, const SceneObject* context = nullptr);
    static void write(LogLevel level, std::string_view text, const SceneObject* context = nullptr);

    // Adds a sink that sees every line; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Stderr echo is on by default; tests that capture lines may silence it.
    static void setEchoToStderr(bool echo);
};

// Collects every line written while it lives; the usual test and runner tool.
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_ = 0;
    bool previousEcho_ = true;
};

}  // namespace engine
