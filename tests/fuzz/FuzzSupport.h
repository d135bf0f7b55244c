#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace ZoneControl::Fuzz {

// How many lines of at least `level` a capture holds.
inline std::size_t CountLines(const Platform::CaptureLog& log, Platform::LogLevel level) {
    std::size_t count = 0;
    for (const Platform::LogLine& line : log.lines) {
        count += line.level >= level;
    }
    return count;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The fuzzer's verdict on one input: a broken property stops the run with the reason.
inline int Verdict(const std::string& fault) {
    if (!fault.empty()) {
        std::fprintf(stderr, "property broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

// The fuzzers turn the console off once: thousands of damaged inputs a second would
// otherwise spend their time printing.
inline void QuietConsole() {
    static const bool once = (Platform::Log::SetConsoleEnabled(false), true);
    (void)once;
}

}  // namespace ZoneControl::Fuzz
