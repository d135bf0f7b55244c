#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel : std::int32_t { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// Receives every line written to the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The platform log: information, warning, error and exception lines, copied to every sink.
// The console sink (stderr) is built in and can be muted or filtered by level.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // Lines below this level are not printed on stderr (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static const char* LevelName(LogLevel level);
};

// Collects lines while it exists; tests assert the exact lines with it.
// It mutes the console for its lifetime so expected warnings do not clutter test output.
class CaptureLog : public LogSink {
public:
    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    void Write(const LogLine& line) override { lines.push_back(line); }

    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }
    // Whether any capture is collecting now: a test that holds one expects the lines it gets.
    static bool AnyAlive();

    std::vector<LogLine> lines;

private:
    bool consoleWasEnabled_;
};

}  // namespace Platform
