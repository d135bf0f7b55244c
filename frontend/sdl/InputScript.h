#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZoneControl::Frontend::Sdl {

// A timed list of pointer events replayed as if a mouse made them: for automation and for
// anyone checking the game by script. The text has one event per line:
//
//     <seconds> press|move|release <x> <y>
//
// `seconds` is the time since the first frame (a decimal, not negative); `x` and `y` are
// window coordinates with the origin at the upper-left corner, as people think of windows.
// Blank lines and lines starting with '#' are skipped. Events may be listed in any order;
// they are replayed by time, and events of equal time in their listed order.
//
// Example, a tap at (200, 300) and a drag from there to (400, 300):
//
//     0.5 press 200 300
//     0.6 release 200 300
//     1.0 press 200 300
//     1.2 move 300 300
//     1.4 move 400 300
//     1.5 release 400 300
class InputScript {
public:
    enum class Action : std::int32_t { Press = 0, Move = 1, Release = 2 };

    struct Event {
        double seconds = 0.0;
        Action action = Action::Move;
        int x = 0;
        int y = 0;
        int line = 0;  // in the script text, from 1

        bool operator==(const Event&) const = default;
    };

    // Bounds on a script file: anything larger is not a script someone wrote.
    static constexpr std::uintmax_t kMaxFileBytes = 10 * 1024 * 1024;
    static constexpr std::size_t kMaxLineBytes = 4096;
    // Bad lines reported one by one; the rest are only counted.
    static constexpr int kReportedBadLines = 5;

    // One line of a script (without its line break; a trailing '\r' is dropped). None with
    // `error` empty for a blank or comment line; none with `error` set to "line N: why" for a
    // line that cannot be read.
    static std::optional<Event> ParseLine(std::string_view line, int lineNumber,
                                          std::string& error);

    // Reads a script; a line it cannot read is skipped. The first kReportedBadLines of them go
    // to `errors` as "line N: why", then one entry counts the others.
    static InputScript Parse(std::string_view text, std::vector<std::string>& errors);
    // None, with the one reason in `errors`, when the file cannot be read: missing, a folder,
    // larger than kMaxFileBytes or with a line longer than kMaxLineBytes.
    static std::optional<InputScript> Load(const std::filesystem::path& file,
                                           std::vector<std::string>& errors);

    const std::vector<Event>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }

    // Pushes SDL mouse events for the events due at `seconds` onto SDL's queue. It stops after
    // a press or a release, so each button change reaches the game in a frame of its own and
    // a quick tap is still a press followed by a release.
    int PushDue(double seconds);

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    bool held_ = false;
};

}  // namespace ZoneControl::Frontend::Sdl
