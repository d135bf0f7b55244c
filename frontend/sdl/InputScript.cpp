#include "frontend/sdl/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace ZoneControl::Frontend::Sdl {
namespace {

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

InputScript InputScript::Parse(std::string_view text, std::vector<std::string>& errors) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::istringstream fields(line);
        double seconds = 0.0;
        std::string word;
        double x = 0.0;
        double y = 0.0;
        std::string rest;
        auto fail = [&](const std::string& why) {
            errors.push_back("line " + std::to_string(number) + ": " + why);
        };
        if (!(fields >> seconds >> word >> x >> y)) {
            fail("expected <seconds> press|move|release <x> <y>");
            continue;
        }
        if (fields >> rest) {
            fail("unexpected \"" + rest + "\" after the coordinates");
            continue;
        }
        if (!std::isfinite(seconds) || seconds < 0.0) {
            fail("the time must be a number of seconds, not negative");
            continue;
        }
        const auto action = ParseAction(word);
        if (!action) {
            fail("unknown action \"" + word + "\" (press, move or release)");
            continue;
        }
        // Window coordinates are whole numbers; far-off values are kept within int range and
        // are clamped to the window when replayed.
        const auto coordinate = [](double value) {
            return static_cast<int>(std::lround(std::clamp(value, -1.0e6, 1.0e6)));
        };
        if (!std::isfinite(x) || !std::isfinite(y)) {
            fail("the coordinates must be numbers");
            continue;
        }
        script.events_.push_back({seconds, *action, coordinate(x), coordinate(y), number});
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back("cannot read the script " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), errors);
}

int InputScript::PushDue(double seconds) {
    int pushed = 0;
    while (next_ < events_.size() && events_[next_].seconds <= seconds) {
        const Event& event = events_[next_++];
        SDL_Event sdl{};
        if (event.action == Action::Move) {
            sdl.type = SDL_MOUSEMOTION;
            sdl.motion.which = 0;
            sdl.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
            sdl.motion.x = event.x;
            sdl.motion.y = event.y;
        } else {
            const bool press = event.action == Action::Press;
            sdl.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            sdl.button.which = 0;
            sdl.button.button = SDL_BUTTON_LEFT;
            sdl.button.state = press ? SDL_PRESSED : SDL_RELEASED;
            sdl.button.clicks = 1;
            sdl.button.x = event.x;
            sdl.button.y = event.y;
            held_ = press;
        }
        if (SDL_PushEvent(&sdl) == 1) {
            ++pushed;
        }
        if (event.action != Action::Move) {
            break;
        }
    }
    return pushed;
}

}  // namespace ZoneControl::Frontend::Sdl
