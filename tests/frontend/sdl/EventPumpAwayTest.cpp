#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontend/sdl/EventPump.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// An event as the system sends it: a window event, or an application event of a phone.
struct Sent {
    SDL_EventType type = SDL_WINDOWEVENT;
    SDL_WindowEventID window = SDL_WINDOWEVENT_NONE;
};

Sent Window(SDL_WindowEventID event) {
    return {SDL_WINDOWEVENT, event};
}
Sent App(SDL_EventType type) {
    return {type, SDL_WINDOWEVENT_NONE};
}

struct AwayCase {
    const char* name;
    std::vector<Sent> events;
    // What TakeAwayChanges gives after them: true went away, false came back.
    std::vector<bool> changes;
};

[[maybe_unused]] void PrintTo(const AwayCase& c, std::ostream* out) {
    *out << c.name;
}

class EventPumpAwayTest : public ::testing::TestWithParam<AwayCase> {};

// The window goes out of sight when it is minimised, hidden (a hidden browser tab) or its app
// sent to the background, and comes back only once nothing of that holds; a window with the
// focus is in sight whatever came before. Repeats are not changes.
TEST_P(EventPumpAwayTest, TheWindowGoesAwayAndComesBackOnce) {
    const AwayCase& c = GetParam();
    EventPump pump;
    for (const Sent& sent : c.events) {
        SDL_Event event{};
        event.type = sent.type;
        event.window.event = static_cast<Uint8>(sent.window);
        pump.Handle(event);
    }
    EXPECT_EQ(pump.TakeAwayChanges(), c.changes);
    EXPECT_TRUE(pump.TakeAwayChanges().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventPumpAwayTest,
    ::testing::Values(
        AwayCase{"MinimisedThenRestored",
                 {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
                 {true, false}},
        // A hidden tab's frames stop: both notes come in the frame of the return.
        AwayCase{"TabHiddenThenShown",
                 {Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN)},
                 {true, false}},
        AwayCase{"StillMinimisedWhenShown",
                 {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN),
                  Window(SDL_WINDOWEVENT_SHOWN)},
                 {true}},
        AwayCase{"FocusMeansInSight",
                 {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN),
                  Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                 {true, false}},
        AwayCase{"RepeatsAreNoChange",
                 {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED),
                  Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_RESTORED)},
                 {true, false}},
        AwayCase{"ShownWithoutHidingIsNoChange",
                 {Window(SDL_WINDOWEVENT_SHOWN), Window(SDL_WINDOWEVENT_EXPOSED),
                  Window(SDL_WINDOWEVENT_FOCUS_LOST)},
                 {}},
        AwayCase{"PhoneAppInTheBackground",
                 {App(SDL_APP_DIDENTERBACKGROUND), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                  App(SDL_APP_WILLENTERFOREGROUND)},
                 {true, false}}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
