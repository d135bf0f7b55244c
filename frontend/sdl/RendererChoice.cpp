/*
 * Settles whether SDL draws in software or through an accelerated driver, and tells what GL stands
 * behind an existing renderer. OfThisSystem collects the facts into a probe; ChooseRenderer
 * decides from its arguments alone, so it can be run on a made-up probe. GlRendererName reads a
 * name in the form IsSoftwareGl examines.
 */
#include "frontend/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ZoneControl::Frontend::Sdl {
namespace {

// Unset, empty and exactly "0" count as off; other values count as on, even "false".
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
bool HasGpuDevice() {
    std::error_code error;
    // With the error_code a missing folder gives an empty loop instead of an exception, and the
    // check below still runs.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 tests the beginning only: "card0" and "renderD128" match, "by-path"
        // does not.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) {
            return true;
        }
    }
    // The proprietary NVIDIA driver may come without a DRM node.
    return std::filesystem::exists("/dev/nvidia0", error);
}
#endif

}  // namespace

RendererProbe RendererProbe::OfThisSystem() {
    RendererProbe probe;
    probe.driverNamed = Set("SDL_RENDER_DRIVER");
    probe.softwareGlAsked = Set("LIBGL_ALWAYS_SOFTWARE");
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    probe.noGpuDevice = !HasGpuDevice();
#endif
    return probe;
}

RendererKind ChooseRenderer(RendererKind asked, const RendererProbe& probe) {
    if (asked != RendererKind::Auto) {
        return asked;
    }
#ifdef __EMSCRIPTEN__
    // The browser's WebGL is the page's GPU.
    return RendererKind::Accelerated;
#else
    // Tested before the two software signs, so a named driver wins over both.
    if (probe.driverNamed) {
        return RendererKind::Accelerated;
    }
    return probe.softwareGlAsked || probe.noGpuDevice ? RendererKind::Software
                                                      : RendererKind::Accelerated;
#endif
}

bool IsSoftwareGl(const std::string& glRendererName) {
    std::string name = glRendererName;
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Six characters let "opengles2" through as well as "opengl".
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so this code needs no link to a GL library; a failed lookup ends in
    // an empty name.
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool ParseRendererKind(const std::string& text, RendererKind& kind) {
    for (RendererKind candidate :
         {RendererKind::Auto, RendererKind::Software, RendererKind::Accelerated}) {
        // Comparing with RendererKindName keeps the words in one place. Case matters, and `kind`
        // is left alone when nothing matches.
        if (text == RendererKindName(candidate)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

const char* RendererKindName(RendererKind kind) {
    switch (kind) {
        case RendererKind::Software:
            return "software";
        case RendererKind::Accelerated:
            return "accelerated";
        default:
            return "auto";
    }
}

}  // namespace ZoneControl::Frontend::Sdl
