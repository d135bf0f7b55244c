/*
 * Gives log messages a readable form of a state, with a number as the fallback.
 */
#include "core/States.h"

namespace Orvel::Core {

// The switch has no default case, which lets a compiler warn when a new enumerator has no name
// here.
std::string StatesName(States state) {
    switch (state) {
        case States::none:
            return "none";
        case States::MainMenu:
            return "MainMenu";
        case States::Pause:
            return "Pause";
        case States::Finish:
            return "Finish";
        case States::Shop:
            return "Shop";
        case States::NewGame:
            return "NewGame";
        case States::ContinueGame:
            return "ContinueGame";
        case States::RestartGame:
            return "RestartGame";
        case States::Game:
            return "Game";
        case States::Resume:
            return "Resume";
        case States::FindGame:
            return "FindGame";
        case States::SelectLevel:
            return "SelectLevel";
    }
    // Reached only by a value cast from outside the enumeration: 12 gives "12".
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace Orvel::Core
