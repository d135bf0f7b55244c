/*
 * Keeps a bounded queue of log lines and raises a version number on each change, so that views can
 * tell when to redraw.
 */
#include "platform/DebugConsole.h"

namespace Platform {

void DebugConsole::AttachToLog() {
    // The flag keeps the console from being registered twice and so from receiving each line
    // twice.
    if (!attached_) {
        Log::AddSink(this);
        attached_ = true;
    }
}

void DebugConsole::DetachFromLog() {
    if (attached_) {
        Log::RemoveSink(this);
        attached_ = false;
    }
}

void DebugConsole::AddLine(std::string_view text, LogLevel level) {
    lines_.push_back({level, std::string(text)});
    // Trimming after the append means a capacity of 0 drops the new line at once.
    Trim();
    ++version_;
}

void DebugConsole::Clear() {
    lines_.clear();
    ++version_;
}

std::string DebugConsole::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Breaks go between lines only, with none at the end.
        if (i > 0) {
            text += '\n';
        }
        text += lines_[i].text;
    }
    return text;
}

void DebugConsole::SetCapacity(std::size_t capacity) {
    capacity_ = capacity;
    Trim();
    ++version_;
}

void DebugConsole::Trim() {
    while (lines_.size() > capacity_) {
        lines_.pop_front();
    }
}

}  // namespace Platform
