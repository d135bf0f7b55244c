#include "frontend/sdl/Renderer.h"

#include <SDL.h>

#include <utility>

#include "frontend/sdl/DrawHelpers.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

// SDL's software renderer keeps its pixels from one frame to the next.
bool KeepsFrame(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target)
    : target_(target),
      textures_(target),
      texts_(target, fonts_),
      board_(target),
      context_(target, textures_, texts_),
      world_(context_, &board_),
      interface_(context_),
      keepsFrame_(KeepsFrame(target)) {}

void Renderer::cacheBoard(bool on) {
    cacheBoard_ = on;
    world_.cache(on ? &board_ : nullptr);
    board_.Invalidate();
}

void Renderer::Render(const Platform::Scene& scene) {
    Compose(scene);
    context_.frame().Draw(target_);
    Keep();
}

Renderer::Drawn Renderer::RenderChanges(const Platform::Scene& scene) {
    Compose(scene);
    const DrawList& frame = context_.frame();
    const SDL_Rect whole{0, 0, frame.width(), frame.height()};
    // A texture made where a destroyed one was would look like the old one.
    const std::uint64_t discarded = Discarded();
    regions_ = discarded == discarded_ ? DrawList::Difference(drawn_, frame)
                                       : std::vector<SDL_Rect>{whole};
    if (regions_.empty()) {
        return Drawn::Nothing;
    }
    long long area = 0;
    for (const SDL_Rect& region : regions_) {
        area += static_cast<long long>(region.w) * region.h;
    }
    // Past about half the output, one pass over it all costs less than a pass per region.
    Drawn drawn = Drawn::Whole;
    if (keepsFrame_ && area * 2 < static_cast<long long>(whole.w) * whole.h) {
        for (const SDL_Rect& region : regions_) {
            frame.Draw(target_, &region);
        }
        drawn = Drawn::Region;
    } else {
        frame.Draw(target_);
        regions_.assign(1, whole);
    }
    Keep();
    return drawn;
}

void Renderer::Keep() {
    std::swap(drawn_, context_.frame());
    discarded_ = Discarded();
}

std::uint64_t Renderer::Discarded() const {
    return textures_.discarded() + texts_.discarded();
}

void Renderer::Compose(const Platform::Scene& scene) {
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
        context_.list().Clear(background);
    }
    interface_.Paint(scene);
    lastFrame_ = context_.stats();
}

}  // namespace ZoneControl::Frontend::Sdl
