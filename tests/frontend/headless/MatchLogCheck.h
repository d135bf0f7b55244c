#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace ZoneControl::Frontend::Headless::Testing {

// Bot matches write the bot search's walled-in report ("markerPlaces.Count = 0") on the error
// level; in a match it is an ordinary skip. A test that plays matches holds one of these for
// its lifetime: those lines are expected, any other error or exception line fails the test.
class MatchLogCheck {
public:
    MatchLogCheck() = default;
    ~MatchLogCheck() {
        for (const Platform::LogLine& line : capture.lines) {
            if (line.level >= Platform::LogLevel::Error) {
                EXPECT_EQ(line.text.rfind("markerPlaces.Count = ", 0), 0u)
                    << Platform::Log::LevelName(line.level) << ": " << line.text;
            }
        }
    }
    MatchLogCheck(const MatchLogCheck&) = delete;
    MatchLogCheck& operator=(const MatchLogCheck&) = delete;

    Platform::CaptureLog capture;
};

}  // namespace ZoneControl::Frontend::Headless::Testing
