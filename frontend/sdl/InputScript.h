#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Platform {
class Scene;
}

namespace ZoneControl::Frontend::Sdl {

// A timed list of pointer events replayed as if a mouse made them: for automation and for
// anyone checking the game by script. The text has one event per line:
//
//     <seconds> press|move|release <x> <y>
//     <seconds> tap <object> [<across> <down>]
//
// `seconds` is the time since the first frame (a decimal, not negative); `x` and `y` are
// window coordinates with the origin at the upper-left corner, as people think of windows.
// A tap is a press and a release on the named object (a name with spaces in double quotes),
// wherever the screen's layout put it when the tap is due: at its middle, or at the fractions
// `across` and `down` of its width and height from its upper-left corner (0 to 1). A tap
// whose object is not on the screen yet, or cannot be used yet, waits for it up to
// kTapWaitSeconds (the events after it wait too), then is skipped with a warning.
// Blank lines and lines starting with '#' are skipped. Events may be listed in any order;
// they are replayed by time, and events of equal time in their listed order.
//
// Example, a tap at (200, 300), a drag from there to (400, 300), then a tap on the right end
// of the slider named PlayersSlider:
//
//     0.5 press 200 300
//     0.6 release 200 300
//     1.0 press 200 300
//     1.2 move 300 300
//     1.4 move 400 300
//     1.5 release 400 300
//     2.0 tap PlayersSlider 0.98 0.5
class InputScript {
public:
    enum class Action : std::int32_t { Press = 0, Move = 1, Release = 2, Tap = 3 };

    struct Event {
        double seconds = 0.0;
        Action action = Action::Move;
        int x = 0;
        int y = 0;
        int line = 0;  // in the script text, from 1
        // A tap's object and the point on it, as fractions of its size from its upper left.
        std::string object{};
        double across = 0.5;
        double down = 0.5;

        bool operator==(const Event&) const = default;
    };

    // An object's rectangle in window coordinates (origin at the upper left).
    struct Area {
        double left = 0.0;
        double top = 0.0;
        double width = 0.0;
        double height = 0.0;
    };
    // Where the named object is now; none while it is not on the screen or cannot be used.
    using Locate = std::function<std::optional<Area>(const std::string& name)>;
    // The objects of `scene` as the window shows them: an active object with a rectangle
    // that lies on the screen and, if it is a control, is usable. `window` is the window's
    // size, `pixels` its drawable size (they differ on high-density screens). It asks the
    // scene each time, so it serves while the scene lives.
    static Locate ObjectsOf(const Platform::Scene& scene, Platform::IntPair window,
                            Platform::IntPair pixels);

    // How long a tap waits for its object.
    static constexpr double kTapWaitSeconds = 10.0;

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
    bool finished() const { return next_ >= events_.size() && !release_; }

    // Pushes SDL mouse events for the events due at `seconds` onto SDL's queue; `locate` finds
    // the objects of taps (without it a tap never finds its object). It stops after a press
    // or a release, so each button change reaches the game in a frame of its own and a quick
    // tap is still a press followed by a release.
    int PushDue(double seconds, const Locate& locate = {});

private:
    bool Push(Action action, int x, int y);

    std::vector<Event> events_;
    std::size_t next_ = 0;
    bool held_ = false;
    // A tap's release, due at the next call.
    std::optional<Platform::IntPair> release_;
};

}  // namespace ZoneControl::Frontend::Sdl
