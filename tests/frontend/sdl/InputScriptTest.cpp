#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/sdl/InputScript.h"
#include "frontend/sdl/SdlRuntime.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

using Action = InputScript::Action;
using Event = InputScript::Event;

TEST(InputScriptTest, ReadsEventsSortedByTimeAndSkipsCommentsAndBlankLines) {
    std::vector<std::string> errors;
    const InputScript script = InputScript::Parse(
        "# a tap, then a drag\n"
        "\n"
        "0.5 press 200 300\r\n"
        "  0.6 release 200 300\n"
        "0.55 move 210.4 299.6\n"
        "0.6 press 1 2\n",
        errors);
    EXPECT_TRUE(errors.empty());
    const std::vector<Event> expected = {
        {0.5, Action::Press, 200, 300, 3},
        {0.55, Action::Move, 210, 300, 5},
        {0.6, Action::Release, 200, 300, 4},
        {0.6, Action::Press, 1, 2, 6},
    };
    EXPECT_EQ(script.events(), expected);
}

struct BadLine {
    const char* name;
    const char* text;
    const char* why;
};

class InputScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLineTest, IsReportedWithItsLineNumberAndSkipped) {
    std::vector<std::string> errors;
    const InputScript script =
        InputScript::Parse(std::string("0 press 1 1\n") + GetParam().text + "\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("line 2: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().why), std::string::npos) << errors[0];
    EXPECT_EQ(script.events().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lines, InputScriptBadLineTest,
                         ::testing::Values(BadLine{"UnknownAction", "1 tap 3 4", "unknown action"},
                                           BadLine{"MissingCoordinate", "1 press 3", "expected"},
                                           BadLine{"NegativeTime", "-1 press 3 4", "not negative"},
                                           BadLine{"NotANumber", "soon press 3 4", "expected"},
                                           BadLine{"TrailingWords", "1 press 3 4 5", "unexpected"}),
                         [](const ::testing::TestParamInfo<BadLine>& info) {
                             return std::string(info.param.name);
                         });

TEST(InputScriptTest, MissingFileIsAnError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", errors).has_value());
    EXPECT_EQ(errors.size(), 1u);
}

// Due events reach SDL's queue as mouse events, and every button change waits for a call of
// its own, so a tap within one frame is still a press followed by a release.
TEST(InputScriptTest, PushesDueEventsWithOneButtonChangePerCall) {
    SdlRuntime::UseHeadlessDrivers();
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<std::string> errors;
    InputScript script = InputScript::Parse(
        "0.0 move 5 6\n0.1 press 10 20\n0.1 release 10 20\n0.2 move 1 1\n9 move 2 2\n", errors);

    const auto drain = [] {
        std::vector<std::string> seen;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_MOUSEMOTION) {
                seen.push_back("move " + std::to_string(event.motion.x) + " " +
                               std::to_string(event.motion.y) +
                               (event.motion.state & SDL_BUTTON_LMASK ? " held" : ""));
            } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
                seen.push_back(
                    std::string(event.type == SDL_MOUSEBUTTONDOWN ? "press " : "release ") +
                    std::to_string(event.button.x) + " " + std::to_string(event.button.y));
            }
        }
        return seen;
    };
    EXPECT_EQ(script.PushDue(0.5), 2);
    EXPECT_EQ(drain(), (std::vector<std::string>{"move 5 6", "press 10 20"}));
    EXPECT_EQ(script.PushDue(0.5), 1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"release 10 20"}));
    EXPECT_EQ(script.PushDue(0.5), 1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"move 1 1"}));
    EXPECT_FALSE(script.finished());
    EXPECT_EQ(script.PushDue(9.0), 1);
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl
