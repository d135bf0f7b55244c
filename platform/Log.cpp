/*
 * Writes log lines to stderr and passes them to registered sinks, with all settings in one static
 * LogState. The console has a switch and a minimum level, while sinks receive every line.
 * CaptureLog is a sink that registers itself and mutes the console for its lifetime, then puts the
 * earlier console setting back; its queries search the lines it holds.
 */
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Platform {
namespace {

struct LogState {
    // Lines may come from a worker thread (the store's retries). Sinks are called under the
    // lock, so a sink that is removed is never written to afterwards; recursive, since a sink
    // may itself log.
    std::recursive_mutex sinksMutex;
    // Not owned: a sink has to be removed before it is destroyed.
    std::vector<LogSink*> sinks;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Atomic, so AnyAlive can be asked from another thread without taking the sinks' lock.
std::atomic<int> capturesAlive{0};

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // The copy is null-terminated, which the `%s` below needs and a string_view doesn't promise.
    LogLine line{level, std::string(text)};
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    }
    const std::lock_guard lock(state.sinksMutex);
    // A sink may remove itself while writing; iterate over a copy.
    const std::vector<LogSink*> sinks = state.sinks;
    // A sink added during this loop gets its first line from the next Write.
    for (LogSink* sink : sinks) {
        sink->Write(line);
    }
}

void Log::AddSink(LogSink* sink) {
    const std::lock_guard lock(State().sinksMutex);
    auto& sinks = State().sinks;
    // Adding a sink twice has no effect, so it gets each line once.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) {
        sinks.push_back(sink);
    }
}

void Log::RemoveSink(LogSink* sink) {
    const std::lock_guard lock(State().sinksMutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}
bool Log::ConsoleEnabled() {
    return State().consoleEnabled;
}

// The old setting is saved before the body switches the console off. Nested captures must
// therefore end in reverse order, so that the outermost restores the original value last.
CaptureLog::CaptureLog() : consoleWasEnabled_(Log::ConsoleEnabled()) {
    Log::SetConsoleEnabled(false);
    Log::AddSink(this);
    ++capturesAlive;
}

CaptureLog::~CaptureLog() {
    --capturesAlive;
    // Waits for the sinks' lock, so a Write on another thread finishes with this sink first.
    Log::RemoveSink(this);
    Log::SetConsoleEnabled(consoleWasEnabled_);
}

bool CaptureLog::AnyAlive() {
    return capturesAlive.load() > 0;
}

std::vector<std::string> CaptureLog::Texts() const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

std::vector<std::string> CaptureLog::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

// Compares the whole text of a line; a part of it does not match.
bool CaptureLog::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    });
}

std::size_t CaptureLog::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace Platform
