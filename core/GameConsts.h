#pragma once

#include <array>

namespace Orvel::Core {

// The constants of the progress rules.
struct GameConsts {
    static constexpr bool PlayGamesDebugLogsEnabled = true;
    static constexpr int MaxLevel = 1;

    struct Progression {
        static constexpr int MaxLevel = 10;
        // Entry i is the experience at which pilot level i starts.
        static constexpr std::array<int, 11> ExpForLevel = {-1,  0,   25,   50,   100, 200,
                                                            400, 800, 1600, 2400, 3200};
    };
};

}  // namespace Orvel::Core
