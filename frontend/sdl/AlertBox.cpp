#include "frontend/sdl/AlertBox.h"

#include <SDL.h>

#include <string_view>

namespace ZoneControl::Frontend::Sdl {

bool AlertBox::Show(const std::string& title, const std::string& message) {
    // With the video subsystem not started, SDL asks the environment's driver choice itself.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        driver = SDL_getenv("SDL_VIDEODRIVER");
    }
    const std::string_view name = driver ? driver : "";
    if (name == "dummy" || name == "offscreen") {
        return false;
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace ZoneControl::Frontend::Sdl
