#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/InputScript.h"

namespace ZoneControl::Fuzz {

inline std::string_view ActionWord(Frontend::Sdl::InputScript::Action action) {
    using Action = Frontend::Sdl::InputScript::Action;
    switch (action) {
        case Action::Press:
            return "press";
        case Action::Move:
            return "move";
        case Action::Release:
            return "release";
    }
    return "?";
}

// An event as a script line; the time in its shortest form that reads back exactly.
inline std::string EventLine(const Frontend::Sdl::InputScript::Event& event) {
    char seconds[64];
    const auto written = std::to_chars(seconds, seconds + sizeof seconds, event.seconds);
    return std::string(seconds, written.ptr) + " " + std::string(ActionWord(event.action)) + " " +
           std::to_string(event.x) + " " + std::to_string(event.y);
}

// The input up to its first line break is one line: a parsed event, printed back as a line,
// parses to the same event; a refused line names its number. The whole input as a script
// reports no more bad lines than it promises.
inline std::string InputScriptFault(std::string_view input) {
    using Frontend::Sdl::InputScript;
    const std::string_view line = input.substr(0, input.find('\n'));
    std::string error;
    const std::optional<InputScript::Event> event = InputScript::ParseLine(line, 3, error);
    if (event) {
        if (!error.empty()) {
            return "an event with an error: " + error;
        }
        if (event->line != 3 || !(event->seconds >= 0.0) ||
            event->action < InputScript::Action::Press ||
            event->action > InputScript::Action::Release) {
            return "an event out of range";
        }
        const std::string printed = EventLine(*event);
        std::string again;
        const std::optional<InputScript::Event> reparsed =
            InputScript::ParseLine(printed, 3, again);
        if (!reparsed || *reparsed != *event) {
            return "printed back as \"" + printed + "\" it reads differently: " + again;
        }
    } else if (!error.empty() && error.rfind("line 3: ", 0) != 0) {
        return "an error that does not name its line: " + error;
    }

    std::vector<std::string> errors;
    InputScript::Parse(input, errors);
    if (errors.size() > static_cast<std::size_t>(InputScript::kReportedBadLines) + 1) {
        return "more bad lines reported than promised";
    }
    return {};
}

}  // namespace ZoneControl::Fuzz
