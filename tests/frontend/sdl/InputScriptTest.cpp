#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/sdl/InputScript.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/Log.h"
#include "support/ScratchFolder.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

namespace fs = std::filesystem;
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

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLineTest,
    ::testing::Values(BadLine{"UnknownAction", "1 hover 3 4", "unknown action"},
                      BadLine{"MissingCoordinate", "1 press 3", "expected"},
                      BadLine{"NegativeTime", "-1 press 3 4", "not negative"},
                      BadLine{"NotANumber", "soon press 3 4", "expected"},
                      BadLine{"TrailingWords", "1 press 3 4 5", "unexpected"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(InputScriptTest, MissingFileIsAnError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", errors).has_value());
    EXPECT_EQ(errors.size(), 1u);
}

Event Tap(double seconds, const std::string& object, double across, double down) {
    Event event{seconds, Action::Tap, 0, 0, 12};
    event.object = object;
    event.across = across;
    event.down = down;
    return event;
}

// One line on its own, as a fuzzer or another reader calls it: nothing for blank lines and
// comments, an event for a good line, and a numbered reason for a bad one.
TEST(InputScriptTest, ParseLineTellsSkippedLinesFromBadOnes) {
    const struct {
        std::string line;
        std::optional<Event> event;
        std::string error;  // its start; empty: no error
    } cases[] = {
        {"", std::nullopt, ""},
        {" \t \r", std::nullopt, ""},
        {"  # 1 press 2 3", std::nullopt, ""},
        {"1.5 release 7 8\r", Event{1.5, Action::Release, 7, 8, 12}, ""},
        {"1 press 1e300 -1e300", Event{1.0, Action::Press, 1000000, -1000000, 12}, ""},
        {"1 hover 7 8", std::nullopt, "line 12: unknown action"},
        // A tap names its object (in quotes when the name has spaces), and maybe the point.
        {"2 tap StartButton", Tap(2.0, "StartButton", 0.5, 0.5), ""},
        {"2 tap \"Slot 1\" 0 1", Tap(2.0, "Slot 1", 0.0, 1.0), ""},
        {"2 tap PlayersSlider 0.98 0.5\r", Tap(2.0, "PlayersSlider", 0.98, 0.5), ""},
        {"2 tap", std::nullopt, "line 12: expected <seconds> tap <object>"},
        {"2 tap \"\"", std::nullopt, "line 12: expected <seconds> tap <object>"},
        {"2 tap \"Slot 1", std::nullopt, "line 12: the object's name has no closing quote"},
        {"2 tap Slot 1", std::nullopt, "line 12: expected <seconds> tap <object>"},
        {"2 tap Slot 1 1.5", std::nullopt, "line 12: the point on the object is two fractions"},
        {"2 tap Slot 1 1 x", std::nullopt, "line 12: unexpected \"x\""},
        {"-2 tap Slot", std::nullopt, "line 12: the time must be"},
        {"nan press 7 8", std::nullopt, "line 12: "},
        {std::string(5000, ' ') + "1 press 1 1", std::nullopt, "line 12: longer than 4096"},
        {std::string("1 press 1 1\0junk", 16), std::nullopt, "line 12: unexpected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        std::string error = "stale";
        EXPECT_EQ(InputScript::ParseLine(c.line, 12, error), c.event);
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

// A file of garbage costs a few warnings and one count, not a warning a line.
TEST(InputScriptTest, OnlyTheFirstBadLinesAreReportedThenCounted) {
    std::string text = "0 press 1 1\n";
    for (int i = 0; i < 20; ++i) {
        text += "garbage\n";
    }
    text += "1 release 1 1";  // the last line has no line break
    std::vector<std::string> errors;
    const InputScript script = InputScript::Parse(text, errors);
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(InputScript::kReportedBadLines) + 1);
    EXPECT_EQ(errors.front().rfind("line 2: ", 0), 0u) << errors.front();
    EXPECT_EQ(errors[4].rfind("line 6: ", 0), 0u) << errors[4];
    EXPECT_EQ(errors.back(), "15 more bad lines skipped");
    EXPECT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events().back().line, 22);

    // Reading the same text from a file gives the same script and complaints.
    ZoneControl::Testing::ScratchFolder folder("input-script");
    folder.Write("garbage.txt", text);
    std::vector<std::string> loadErrors;
    const std::optional<InputScript> loaded =
        InputScript::Load(folder.path() / "garbage.txt", loadErrors);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->events(), script.events());
    EXPECT_EQ(loadErrors, errors);
}

// Files that are no script are refused with one reason and nothing read into memory beyond
// the bounds: a folder, a file over the size bound (sparse, so the test writes little), a
// line over the line bound, and a device that never ends a line.
TEST(InputScriptTest, FilesThatAreNoScriptAreRefusedWithOneReason) {
    ZoneControl::Testing::ScratchFolder folder("input-script");
    fs::create_directories(folder.path() / "a-folder");
    {
        std::ofstream big(folder.path() / "big.txt", std::ios::binary);
        big << "0 press 1 1\n";
    }
    fs::resize_file(folder.path() / "big.txt", InputScript::kMaxFileBytes + 1);
    folder.Write("long-line.txt", "0 press 1 1\n# " + std::string(5000, 'x') + "\n");
    folder.Write("long-last-line.txt", "0 press 1 1\n" + std::string(4097, '#'));

    struct Case {
        fs::path file;
        std::string reason;
    };
    std::vector<Case> cases = {
        {folder.path() / "a-folder", "it is a folder"},
        {folder.path() / "big.txt", "it is larger than 10485760 bytes"},
        {folder.path() / "long-line.txt", "line 2 is longer than 4096 bytes"},
        {folder.path() / "long-last-line.txt", "line 2 is longer than 4096 bytes"},
    };
    if (fs::exists("/dev/zero")) {
        cases.push_back({"/dev/zero", "line 1 is longer than 4096 bytes"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::vector<std::string> errors;
        EXPECT_FALSE(InputScript::Load(c.file, errors).has_value());
        EXPECT_EQ(errors, std::vector<std::string>{"cannot read the script " + c.file.string() +
                                                   ": " + c.reason});
    }

    // At the bounds a script is still read: a line of exactly 4096 bytes, with a Windows end.
    folder.Write("edge.txt", std::string(4096, '#') + "\r\n0 move 3 4\n");
    std::vector<std::string> errors;
    const std::optional<InputScript> edge = InputScript::Load(folder.path() / "edge.txt", errors);
    ASSERT_TRUE(edge.has_value());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(edge->events(), (std::vector<Event>{{0.0, Action::Move, 3, 4, 2}}));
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

// A tap lands wherever its object is when the tap is due: it waits while the object is not
// there (and the events after it wait too), presses on the named point and releases in the
// next call; an object that never comes costs one warning and the tap, not the script.
TEST(InputScriptTest, TapsFindTheirObjectWhenDueOrAreSkippedAfterTheWait) {
    SdlRuntime::UseHeadlessDrivers();
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<std::string> errors;
    InputScript script = InputScript::Parse(
        "1 tap Start\n1 move 9 9\n2 tap Slider 1 0\n3 tap Missing\n4 move 1 2\n", errors);
    ASSERT_TRUE(errors.empty());
    bool shown = false;
    const InputScript::Locate locate = [&shown](const std::string& name) {
        using Area = InputScript::Area;
        if (name == "Start" && shown) {
            return std::optional<Area>(Area{100, 200, 50, 20});
        }
        if (name == "Slider") {
            return std::optional<Area>(Area{10, 40, 200, 10});
        }
        return std::optional<Area>();
    };
    const auto drain = [] {
        std::vector<std::string> seen;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_MOUSEMOTION) {
                seen.push_back("move " + std::to_string(event.motion.x) + " " +
                               std::to_string(event.motion.y));
            } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
                seen.push_back(
                    std::string(event.type == SDL_MOUSEBUTTONDOWN ? "press " : "release ") +
                    std::to_string(event.button.x) + " " + std::to_string(event.button.y));
            }
        }
        return seen;
    };
    using Seen = std::vector<std::string>;
    EXPECT_EQ(script.PushDue(1.5, locate), 0);  // Start is not there yet
    EXPECT_EQ(drain(), Seen{});
    shown = true;
    EXPECT_EQ(script.PushDue(1.6, locate), 1);
    EXPECT_EQ(drain(), (Seen{"press 125 210"}));
    EXPECT_EQ(script.PushDue(1.6, locate), 1);
    EXPECT_EQ(drain(), (Seen{"release 125 210"}));
    // The move waited behind the tap; the far edge is still on the object.
    EXPECT_EQ(script.PushDue(2.0, locate), 2);
    EXPECT_EQ(drain(), (Seen{"move 9 9", "press 209 40"}));
    EXPECT_EQ(script.PushDue(2.0, locate), 1);
    EXPECT_EQ(drain(), (Seen{"release 209 40"}));

    Platform::CaptureLog log;
    EXPECT_EQ(script.PushDue(3.0 + InputScript::kTapWaitSeconds / 2, locate), 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(script.PushDue(3.0 + InputScript::kTapWaitSeconds, locate), 1);
    EXPECT_EQ(drain(), (Seen{"move 1 2"}));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              (Seen{"Script line 4: no Missing to tap within 10 s; the tap is skipped"}));
    EXPECT_TRUE(script.finished());

    // Without a way to find objects, a tap is only ever waited for and skipped.
    InputScript alone = InputScript::Parse("0 tap Start\n", errors);
    EXPECT_EQ(alone.PushDue(0.0), 0);
    EXPECT_FALSE(alone.finished());
    EXPECT_EQ(alone.PushDue(InputScript::kTapWaitSeconds), 0);
    EXPECT_TRUE(alone.finished());
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl
