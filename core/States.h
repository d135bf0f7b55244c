#pragma once

#include <cstdint>
#include <string>

namespace Orvel::Core {

enum class States : std::int32_t {
    none = 0,
    MainMenu = 1,
    Pause = 2,
    Finish = 3,
    Shop = 4,
    NewGame = 5,
    ContinueGame = 6,
    RestartGame = 7,
    Game = 8,
    Resume = 9,
    FindGame = 10,
    SelectLevel = 11,
};

// The enumeration name of a state; the number for a value outside the list.
std::string StatesName(States state);

}  // namespace Orvel::Core
