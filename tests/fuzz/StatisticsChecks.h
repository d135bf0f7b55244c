#pragma once

#include <string>
#include <string_view>

#include "core/GameStatistic.h"
#include "fuzz/FuzzSupport.h"

namespace ZoneControl::Fuzz {

// Any text gives a record, with at most one error line; the record's own JSON reads back
// without a complaint to a record that writes the same JSON.
inline std::string StatisticsFault(std::string_view json) {
    Platform::CaptureLog log;
    Orvel::Core::GameStatistic first;
    first.SetData(json);
    if (CountLines(log, Platform::LogLevel::Warning) > 1) {
        return "more than one line for one statistics text";
    }
    log.Clear();
    const std::string written = first.GetData();
    Orvel::Core::GameStatistic second;
    second.SetData(written);
    if (!log.lines.empty()) {
        return "its own JSON is refused: " + written;
    }
    if (second.GetData() != written) {
        return "reads back different: " + written;
    }
    return {};
}

}  // namespace ZoneControl::Fuzz
