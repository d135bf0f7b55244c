#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace Platform {

// The on-screen log console: the last lines written to it, oldest first, and whether it is
// open. It receives the platform log while attached, and lines added directly (diagnostic
// copies that components send it).
class DebugConsole : public LogSink {
public:
    static constexpr std::size_t kDefaultCapacity = 200;

    explicit DebugConsole(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
    ~DebugConsole() override { DetachFromLog(); }
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    void AttachToLog();
    void DetachFromLog();
    bool attached() const { return attached_; }

    void Write(const LogLine& line) override { AddLine(line.text, line.level); }
    void AddLine(std::string_view text, LogLevel level = LogLevel::Info);
    void Clear();

    const std::deque<LogLine>& lines() const { return lines_; }
    // The lines joined by line breaks, for a text view.
    std::string Text() const;

    std::size_t capacity() const { return capacity_; }
    // Fewer lines drop the oldest at once; 0 keeps none.
    void SetCapacity(std::size_t capacity);

    bool isOpen() const { return open_; }
    void Open() { open_ = true; }
    void Close() { open_ = false; }
    void Toggle() { open_ = !open_; }

    // Changes whenever the lines change, so a view redraws only then.
    std::uint64_t version() const { return version_; }

private:
    void Trim();

    std::deque<LogLine> lines_;
    std::size_t capacity_;
    std::uint64_t version_ = 0;
    bool open_ = false;
    bool attached_ = false;
};

}  // namespace Platform
