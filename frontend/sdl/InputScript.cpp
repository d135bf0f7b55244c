/*
 * Turns script text into a list of pointer events ordered by time, then replays it as SDL mouse
 * events that the event pump reads like a real mouse's. Text reaches ParseLine through
 * ScriptLines, whether it comes from memory (Parse) or from a file (Load), and ScriptLines sorts
 * what was read. During replay PushDue walks that list with growing times, asks a Locate function
 * where a tap's object is, and hands each event to Push. A tap spans two calls: the press goes out
 * in one, and its release is kept for the next.
 */
#include "frontend/sdl/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Selectable.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

// "tap" is missing here because ParseLine takes such lines aside before it asks for an action.
std::optional<InputScript::Action> ParseAction(const std::string& word) {
    if (word == "press") {
        return InputScript::Action::Press;
    }
    if (word == "move") {
        return InputScript::Action::Move;
    }
    if (word == "release") {
        return InputScript::Action::Release;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// The rest of a tap line, after "tap": the object's name, then the point on it if given.
// Empty when it reads, else why not.
std::string ParseTap(std::string_view rest, InputScript::Event& event) {
    // Works on `rest` itself, which shrinks as parts are read. When only blanks remain it drops
    // them all, since remove_prefix must not be given npos.
    const auto skipSpace = [&rest] {
        const auto start = rest.find_first_not_of(" \t");
        rest.remove_prefix(start == std::string_view::npos ? rest.size() : start);
    };
    skipSpace();
    if (!rest.empty() && rest.front() == '"') {
        // The name runs to the next quote with no escapes, so a quoted name cannot itself contain
        // a quote.
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            return "the object's name has no closing quote";
        }
        event.object = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
    } else {
        const auto end = rest.find_first_of(" \t");
        event.object = std::string(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    // Reached by a bare "tap" as well as by an empty quoted name.
    if (event.object.empty()) {
        return "expected <seconds> tap <object> [<across> <down>]";
    }
    std::istringstream fields{std::string(rest)};
    std::string word;
    // With no point given, the event keeps its default fractions of 0.5, the middle of the object.
    if (!(fields >> word)) {
        return {};
    }
    double across = 0.0;
    double down = 0.0;
    // The first fraction gets a stream of its own so that eof() shows the whole word was a number:
    // "0.5x" is refused here. The same slip in the second fraction leaves "x" behind, which is
    // then refused as extra text.
    std::istringstream first(word);
    if (!(first >> across) || !first.eof() || !(fields >> down)) {
        return "expected <seconds> tap <object> [<across> <down>]";
    }
    if (std::string extra; fields >> extra) {
        return "unexpected \"" + extra + "\" after the point on the object";
    }
    // Phrased as "not inside" so that a NaN, for which every comparison is false, is refused too.
    if (!(across >= 0.0 && across <= 1.0 && down >= 0.0 && down <= 1.0)) {
        return "the point on the object is two fractions from 0 to 1";
    }
    event.across = across;
    event.down = down;
    return {};
}

}  // namespace

std::optional<InputScript::Event> InputScript::ParseLine(std::string_view line, int lineNumber,
                                                         std::string& error) {
    // Callers tell a blank line from a bad one by this string, so a message from an earlier line
    // must not linger.
    error.clear();
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    // Checked before the line is copied into a stream, and before comments are recognised, so an
    // overlong comment is an error too.
    if (line.size() > kMaxLineBytes) {
        return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
    }
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
        return std::nullopt;
    }
    std::istringstream fields{std::string(line)};
    double seconds = 0.0;
    std::string word;
    double x = 0.0;
    double y = 0.0;
    std::string rest;
    if (!(fields >> seconds >> word)) {
        return fail("expected <seconds> press|move|release <x> <y>");
    }
    if (word == "tap") {
        Event event{seconds, Action::Tap, 0, 0, lineNumber};
        // The stream holds a copy of the line, so its position is also an offset into `line`: for
        // "2.0 tap Foo" it is 7, leaving " Foo". When "tap" ends the line the stream is at its end
        // and tellg gives -1; ParseTap then gets an empty text and reports what it expected.
        const auto at = fields.tellg();
        const std::string why = ParseTap(
            at < 0 ? std::string_view() : line.substr(static_cast<std::size_t>(at)), event);
        if (!why.empty()) {
            return fail(why);
        }
        if (!std::isfinite(seconds) || seconds < 0.0) {
            return fail("the time must be a number of seconds, not negative");
        }
        return event;
    }
    if (!(fields >> x >> y)) {
        return fail("expected <seconds> press|move|release <x> <y>");
    }
    if (fields >> rest) {
        return fail("unexpected \"" + rest + "\" after the coordinates");
    }
    if (!std::isfinite(seconds) || seconds < 0.0) {
        return fail("the time must be a number of seconds, not negative");
    }
    // Looked up after the coordinates, so "1 foo" is told the expected form while "1 foo 2 3" is
    // told that the action is unknown.
    const auto action = ParseAction(word);
    if (!action) {
        return fail("unknown action \"" + word + "\" (press, move, release or tap)");
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return fail("the coordinates must be numbers");
    }
    // Window coordinates are whole numbers; far-off values are kept within int range and
    // are clamped to the window when replayed.
    const auto coordinate = [](double value) {
        // The clamp must come before the rounding, as a value like 1e300 fits no integer type.
        // Halves round away from zero: 199.5 becomes 200.
        return static_cast<int>(std::lround(std::clamp(value, -1.0e6, 1.0e6)));
    };
    return Event{seconds, *action, coordinate(x), coordinate(y), lineNumber};
}

namespace {

// Gathers the events of a script line by line, keeping only the first few complaints so
// that a file of garbage costs one screen of warnings, not one a line.
class ScriptLines {
public:
    explicit ScriptLines(std::vector<std::string>& errors) : errors_(errors) {}

    void Add(std::string_view line) {
        // Blank and comment lines count as well, so the numbers in messages match the text.
        ++number_;
        std::string error;
        if (auto event = InputScript::ParseLine(line, number_, error)) {
            events_.push_back(*event);
        } else if (!error.empty()) {
            if (reported_ < InputScript::kReportedBadLines) {
                errors_.push_back(std::move(error));
                ++reported_;
            } else {
                ++unreported_;
            }
        }
    }

    int lines() const { return number_; }

    // Call once, after the last Add: the events are moved out. With 8 bad lines the errors end up
    // as 5 messages and "3 more bad lines skipped".
    std::vector<InputScript::Event> Finish() {
        if (unreported_ > 0) {
            errors_.push_back(std::to_string(unreported_) + " more bad " +
                              (unreported_ == 1 ? "line" : "lines") + " skipped");
        }
        // The sort must be stable to keep events of equal time in their listed order, such as a
        // press and a release at the same second.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const InputScript::Event& a, const InputScript::Event& b) {
                             return a.seconds < b.seconds;
                         });
        return std::move(events_);
    }

private:
    std::vector<std::string>& errors_;
    std::vector<InputScript::Event> events_;
    int number_ = 0;
    int reported_ = 0;
    long long unreported_ = 0;
};

// Longer than a script line may be, a Windows line end aside.
bool TooLong(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line.size() > InputScript::kMaxLineBytes;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::vector<std::string>& errors) {
    ScriptLines lines(errors);
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.Add(text.substr(0, end));
        // A line break at the very end adds no empty line after it: the remaining text is then
        // empty and the loop stops.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    InputScript script;
    script.events_ = lines.Finish();
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const std::string name = file.string();
    const auto refuse = [&](const std::string& why) {
        errors.push_back("cannot read the script " + name + (why.empty() ? "" : ": " + why));
        return std::nullopt;
    };
    // The error_code overloads report failure through `ec` instead of throwing, so a bad path ends
    // in refuse().
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        return refuse("");
    }
    if (fs::is_directory(status)) {
        return refuse("it is a folder");
    }
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    if (fs::is_regular_file(status)) {
        // An early way out for files that know their size. If the size cannot be had, the running
        // total below still enforces the limit.
        if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > kMaxFileBytes) {
            return refuse(tooLarge);
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return refuse("");
    }
    // Read in pieces, never more than the bounds allow: devices and pipes have no size to ask
    // in advance, and /dev/zero never ends a line.
    std::vector<std::string> lineErrors;
    // Complaints about lines are gathered apart from `errors` and joined only on success, so a
    // refused file leaves just its one reason there.
    ScriptLines lines(lineErrors);
    const auto longLine = [&lines] {
        // The line in question has not been added yet, hence the + 1.
        return "line " + std::to_string(lines.lines() + 1) + " is longer than " +
               std::to_string(kMaxLineBytes) + " bytes";
    };
    // Holds a line that began in one piece of the file and continues in the next.
    std::string pending;
    std::uintmax_t total = 0;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // still count; gcount tells how many there are.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        total += got;
        if (total > kMaxFileBytes) {
            return refuse(tooLarge);
        }
        std::string_view chunk(buffer.data(), got);
        while (!chunk.empty()) {
            const auto end = chunk.find('\n');
            pending.append(chunk.substr(0, end));
            // One byte of slack for the '\r' of a Windows line end.
            if (pending.size() > kMaxLineBytes + 1 ||
                (end != std::string_view::npos && TooLong(pending))) {
                // Without a line break yet, 4097 bytes are still allowed because the last may be
                // '\r'. Once the break is found, TooLong decides exactly. This also keeps
                // `pending` small when the input never breaks a line.
                return refuse(longLine());
            }
            if (end == std::string_view::npos) {
                break;
            }
            lines.Add(pending);
            pending.clear();
            chunk.remove_prefix(end + 1);
        }
    }
    // The loop ends the same way at the end of the file and on a read error; only bad() marks the
    // latter, and a half-read script must not be replayed.
    if (in.bad()) {
        return refuse("");
    }
    // The last line may lack a line break and is still waiting here.
    if (!pending.empty()) {
        if (TooLong(pending)) {
            return refuse(longLine());
        }
        lines.Add(pending);
    }
    InputScript script;
    script.events_ = lines.Finish();
    errors.insert(errors.end(), std::make_move_iterator(lineErrors.begin()),
                  std::make_move_iterator(lineErrors.end()));
    return script;
}

InputScript::Locate InputScript::ObjectsOf(const Platform::Scene& scene, Platform::IntPair window,
                                           Platform::IntPair pixels) {
    // The scene is held by reference but the two sizes by value, so after a resize a new Locate is
    // needed.
    return [&scene, window, pixels](const std::string& name) -> std::optional<Area> {
        const Platform::GameObject* object = scene.Find(name);
        const auto* rect = object ? object->GetComponent<Platform::RectTransform>() : nullptr;
        // Also covers a name that was not found, so `object` is not null below, and keeps the
        // divisions from dividing by zero.
        if (!rect || pixels.x <= 0 || pixels.y <= 0) {
            return std::nullopt;
        }
        if (const auto* control = object->GetComponent<Platform::Selectable>();
            control && !control->IsUsable()) {
            return std::nullopt;
        }
        // Screen pixels have their origin at the lower left.
        const Platform::Rect box = rect->ScreenRect();
        const double sx = static_cast<double>(window.x) / pixels.x;
        const double sy = static_cast<double>(window.y) / pixels.y;
        // Flips the vertical axis and scales. With an 800x600 window of 1600x1200 pixels, a box at
        // (200, 300) sized 400x100 gets left 100, top (1200 - 300 - 100) * 0.5 = 400, width 200
        // and height 50.
        const Area area{box.x * sx, (pixels.y - box.y - box.height) * sy, box.width * sx,
                        box.height * sy};
        const double middleX = area.left + area.width / 2;
        const double middleY = area.top + area.height / 2;
        // Only the middle has to be inside the window, so an object partly off the screen can
        // still be found.
        if (area.width <= 0 || area.height <= 0 || middleX < 0 || middleY < 0 ||
            middleX >= window.x || middleY >= window.y) {
            return std::nullopt;
        }
        return area;
    };
}

bool InputScript::Push(Action action, int x, int y) {
    SDL_Event sdl{};
    if (action == Action::Move) {
        sdl.type = SDL_MOUSEMOTION;
        // Must differ from SDL_TOUCH_MOUSEID, or EventPump::Handle would skip the event as a copy
        // of a touch.
        sdl.motion.which = 0;
        sdl.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
        sdl.motion.x = x;
        sdl.motion.y = y;
    } else {
        const bool press = action == Action::Press;
        sdl.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.which = 0;
        sdl.button.button = SDL_BUTTON_LEFT;
        sdl.button.state = press ? SDL_PRESSED : SDL_RELEASED;
        sdl.button.clicks = 1;
        sdl.button.x = x;
        sdl.button.y = y;
        held_ = press;
    }
    // SDL gives 1 only when the event was queued; 0 means an event filter dropped it and a
    // negative value is an error.
    return SDL_PushEvent(&sdl) == 1;
}

int InputScript::PushDue(double seconds, const Locate& locate) {
    // A tap's release goes out alone and ahead of anything else due, so no later event can slip
    // between the two halves of the tap.
    if (release_) {
        const Platform::IntPair at = *release_;
        release_.reset();
        return Push(Action::Release, at.x, at.y) ? 1 : 0;
    }
    int pushed = 0;
    while (next_ < events_.size() && events_[next_].seconds <= seconds) {
        const Event& event = events_[next_];
        if (event.action != Action::Tap) {
            // Advanced before the push, so an event SDL does not take is not tried again.
            ++next_;
            pushed += Push(event.action, event.x, event.y) ? 1 : 0;
            // Moves due together all go out in one call; a press or release ends it, and whatever
            // else is due waits for the next call.
            if (event.action != Action::Move) {
                break;
            }
            continue;
        }
        const std::optional<Area> area = locate ? locate(event.object) : std::nullopt;
        if (!area) {
            // The wait runs from the tap's scripted time, not from when its turn came: a tap at
            // 2.0 is given up at the first call with `seconds` at 12.0 or later.
            if (seconds - event.seconds < kTapWaitSeconds) {
                break;  // the object may still come; the rest of the script waits with it
            }
            Platform::Log::Warning("Script line " + std::to_string(event.line) + ": no " +
                                   Platform::LogQuote(event.object) + " to tap within " +
                                   std::to_string(static_cast<int>(kTapWaitSeconds)) +
                                   " s; the tap is skipped");
            ++next_;
            continue;
        }
        ++next_;
        const Platform::IntPair at{
            static_cast<int>(std::floor(area->left + area->width * event.across)),
            static_cast<int>(std::floor(area->top + area->height * event.down))};
        // The far edge of the object is the next one's first pixel.
        const Platform::IntPair inside{
            std::min(at.x, static_cast<int>(std::ceil(area->left + area->width)) - 1),
            std::min(at.y, static_cast<int>(std::ceil(area->top + area->height)) - 1)};
        pushed += Push(Action::Press, inside.x, inside.y) ? 1 : 0;
        // The release reuses the pressed point, so it lands there even if the object moves or
        // disappears in between.
        release_ = inside;
        break;
    }
    return pushed;
}

}  // namespace ZoneControl::Frontend::Sdl
