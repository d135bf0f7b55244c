/*
 * Starts SDL, then SDL_ttf, then SDL_image, stopping at the first failure; a flag for each lets
 * the destructor stop just those that started, in reverse order.
 */
#include "frontend/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace ZoneControl::Frontend::Sdl {

SdlRuntime::SdlRuntime(std::uint32_t subsystems) {
    if (SDL_Init(subsystems | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image: ") + IMG_GetError();
        return;
    }
    image_ = true;
}

SdlRuntime::~SdlRuntime() {
    if (image_) {
        IMG_Quit();
    }
    if (ttf_) {
        TTF_Quit();
    }
    if (sdl_) {
        SDL_Quit();
    }
}

// Has to run before SDL starts video or audio, as the drivers are chosen then.
void SdlRuntime::UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace ZoneControl::Frontend::Sdl
