#pragma once

#include <string_view>

namespace Orvel::Core {

// The player's frame-rate choice, kept in the store: 60 frames a second, or 30 to spare the
// battery. A stored value that is neither reads as 60, with one warning line.
class FrameRateSetting {
public:
    static constexpr std::string_view kKey = "FrameRate";
    static constexpr int kHigh = 60;
    static constexpr int kLow = 30;
    static constexpr int kDefault = kHigh;

    static int Read();
    static void Write(int framesPerSecond);
};

}  // namespace Orvel::Core
