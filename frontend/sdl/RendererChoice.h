#pragma once

#include <string>

struct SDL_Renderer;

namespace ZoneControl::Frontend::Sdl {

// Which of SDL's renderers draws into the window. A GL driver that rasterizes on the processor
// (Mesa's llvmpipe, softpipe or swrast: a virtual display, a machine without a GPU driver)
// costs far more processor time, memory and start-up than SDL's own software renderer drawing
// into the window's surface, and gains nothing; a real GPU is kept.
enum class RendererKind { Auto, Software, Accelerated };

struct RendererProbe {
    // SDL_RENDER_DRIVER names a driver: SDL is left to pick it.
    bool driverNamed = false;
    // The GL stack is told to rasterize in software (LIBGL_ALWAYS_SOFTWARE).
    bool softwareGlAsked = false;
    // The system has no GPU device a GL driver could use (no /dev/dri or /dev/nvidia*). Where
    // that cannot be told (not Linux), false.
    bool noGpuDevice = false;

    // What this process sees; reads the environment and a device folder, loads nothing.
    static RendererProbe OfThisSystem();
};

// Software or Accelerated: what `asked` means on a system like `probe`. Auto is Accelerated
// unless the probe says the GL would be software; a named driver keeps Accelerated (SDL's
// choice).
RendererKind ChooseRenderer(RendererKind asked, const RendererProbe& probe);

// True when `renderer` draws through a GL whose rasterizer runs on the processor.
bool IsSoftwareGl(const std::string& glRendererName);
// The GL_RENDERER of an OpenGL renderer; empty for any other kind or when it cannot be asked.
std::string GlRendererName(SDL_Renderer* renderer);

// "auto", "software", "accelerated" (for options and logs); false for anything else.
bool ParseRendererKind(const std::string& text, RendererKind& kind);
const char* RendererKindName(RendererKind kind);

}  // namespace ZoneControl::Frontend::Sdl
