#include "frontend/sdl/Renderer.h"

#include <SDL.h>

#include "frontend/sdl/DrawHelpers.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace ZoneControl::Frontend::Sdl {

Renderer::Renderer(SDL_Renderer* target)
    : target_(target),
      textures_(target),
      texts_(target, fonts_),
      board_(target),
      context_(target, textures_, texts_),
      world_(context_, &board_),
      interface_(context_) {}

void Renderer::cacheBoard(bool on) {
    cacheBoard_ = on;
    world_.cache(on ? &board_ : nullptr);
    board_.Invalidate();
}

void Renderer::Render(const Platform::Scene& scene) {
    context_.BeginFrame();
    if (context_.outputWidth() > 0 && context_.outputHeight() > 0) {
        Platform::Screen::SetSize(context_.outputWidth(), context_.outputHeight());
    }
    // Camera::main looks in the active scene; the scene drawn here is the one asked for.
    const Platform::Camera* camera = nullptr;
    for (const Platform::Camera* candidate : scene.FindAll<Platform::Camera>()) {
        if (candidate->gameObject()->CompareTag("MainCamera")) {
            camera = candidate;
            break;
        }
        if (!camera) {
            camera = candidate;
        }
    }
    const SDL_Color background =
        ToSdlColor(camera ? camera->backgroundColor : Platform::Color::Black());
    if (camera) {
        world_.Paint(scene, *camera, background);
    } else {
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, background.r, background.g, background.b, 255);
        SDL_RenderClear(target_);
    }
    interface_.Paint(scene);
    lastFrame_ = context_.stats();
}

}  // namespace ZoneControl::Frontend::Sdl
