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
        case Action::Tap:
            return "tap";
    }
    return "?";
}

// An event as a script line; each number in its shortest form that reads back exactly, a
// tap's object in quotes when its name would not read back bare.
inline std::string EventLine(const Frontend::Sdl::InputScript::Event& event) {
    const auto number = [](double value) {
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, value);
        return std::string(text, written.ptr);
    };
    const std::string start = number(event.seconds) + " " + std::string(ActionWord(event.action));
    if (event.action == Frontend::Sdl::InputScript::Action::Tap) {
        const bool quoted = event.object.find_first_of(" \t") != std::string::npos ||
                            (!event.object.empty() && event.object.front() == '"');
        return start + " " + (quoted ? "\"" + event.object + "\"" : event.object) + " " +
               number(event.across) + " " + number(event.down);
    }
    return start + " " + std::to_string(event.x) + " " + std::to_string(event.y);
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
            event->action > InputScript::Action::Tap) {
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
