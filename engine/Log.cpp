/*
 * Turns each message into a LogLine, echoes it to stderr when echo is on, then passes it to the
 * sinks in the order they were added. The sinks and the echo switch sit in one process-wide state,
 * which LogCapture borrows for its lifetime by adding a sink and putting the echo setting back at
 * the end.
 */
#include "engine/Log.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    bool echo = true;
};

// Built on first use, so code running during static initialisation can log too.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::info(std::string_view text, const SceneObject* context) { write(LogLevel::Info, text, context); }
void Log::warning(std::string_view text, const SceneObject* context) { write(LogLevel::Warning, text, context); }
void Log::error(std::string_view text, const SceneObject* context) { write(LogLevel::Error, text, context); }

void Log::write(LogLevel level, std::string_view text, const SceneObject* context) {
    LogState& s = state();
    const Engine* source = context != nullptr ? &context->engine() : Engine::running();
    LogLine line{level, std::string(text), context ? context->name() : std::string(),
                 source != nullptr ? source->time().frameCount() : 0, source != nullptr ? source->id() : 0};
    if (s.echo) {
        // A string_view need not end in a null byte, so the level name is printed with an explicit
        // length.
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(logLevelName(level).size()), logLevelName(level).data(),
                     line.text.c_str());
    }
    // A sink may add or remove sinks while it runs; iterate over a copy.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) sink(line);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids count up from 1 and are not reused, so removing a stale id leaves later sinks alone.
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

LogCapture::LogCapture(bool silenceStderr) : previousEcho_(state().echo) {
    sinkId_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
    if (silenceStderr) Log::setEchoToStderr(false);
}

// Nested captures unwind in reverse: an inner one that saved false restores false, then the outer
// one restores true.
LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
    Log::setEchoToStderr(previousEcho_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) out.push_back(line.text);
    return out;
}

// Searches line by line, so a fragment spanning two lines is not found.
bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
