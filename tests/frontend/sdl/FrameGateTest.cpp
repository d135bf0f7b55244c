#include <gtest/gtest.h>

#include <string>

#include "frontend/sdl/FrameGate.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// Frames as letters: 'c' the scene changed (or input came), 'd' a quiet frame that draws
// something new if composed, 's' a quiet frame that draws the same. The answer per frame:
// 'C' composed, '-' not composed, and '|' after a frame where the loop may sleep.
std::string Gate(const std::string& frames) {
    FrameGate gate;
    std::string answer;
    for (char frame : frames) {
        const bool composed = gate.Compose(frame != 'c');
        if (composed) {
            gate.Composed(frame != 's');
        }
        answer += composed ? 'C' : '-';
        if (gate.settled()) {
            answer += '|';
        }
    }
    return answer;
}

TEST(FrameGateTest, FramesAfterAChangeComposeUntilOneDrawsNothingNewOrTheyRunOut) {
    struct Case {
        const char* frames;
        const char* answer;
    };
    const Case cases[] = {
        {"csss", "CC|-|-|"},    // one frame to settle
        {"cdss", "CCC|-|"},     // a late change follows in the next frame
        {"cddd", "CCC|-|"},     // at most two frames after a change
        {"csscs", "CC|-|CC|"},  // a change wakes it again
        {"cdcss", "CCCC|-|"},   // a change while settling starts over
        {"sss", "C|-|-|"},      // the first frame of all settles like any other
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gate(c.frames), c.answer) << c.frames;
    }
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
