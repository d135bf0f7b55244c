/*
 * Finds and opens the regular and bold fonts on first use and hands out one shared handle for
 * each, resized on demand. Get tries each file once and remembers the outcome, so a failure is not
 * repeated for every text drawn. The handles belong to the library, and callers must not close
 * them.
 */
#include "frontend/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace ZoneControl::Frontend::Sdl {

FontLibrary::~FontLibrary() {
    // NOTE: fonts must be closed before TTF_Quit, so the library goes before the SdlRuntime.
    for (Opened& opened : fonts_) {
        if (opened.font) {
            TTF_CloseFont(opened.font);
        }
    }
}

std::filesystem::path FontLibrary::FindFontFile(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::filesystem::path candidates[] = {
        Platform::Resources::Root() / "Fonts" / name,
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name,
        std::filesystem::path("/usr/share/fonts/TTF") / name,
        std::filesystem::path("/usr/share/fonts/dejavu") / name,
        std::filesystem::path("/usr/local/share/fonts") / name,
    };
    // The first existing file wins; an empty path means none was found.
    for (const auto& candidate : candidates) {
        // With an error code, an unreadable path counts as absent instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) {
            return candidate;
        }
    }
    return {};
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    const int size = std::clamp(pixelSize, kMinimumSize, kMaximumSize);
    Opened& opened = fonts_[bold ? 1 : 0];
    if (!opened.tried) {
        // Set before the attempt, so a missing or broken file also counts as tried.
        opened.tried = true;
        const std::filesystem::path file = FindFontFile(bold);
        if (!file.empty()) {
            opened.font = TTF_OpenFont(file.string().c_str(), size);
            opened.size = size;
        }
        if (!opened.font && !warned_[bold ? 1 : 0]) {
            warned_[bold ? 1 : 0] = true;
            Platform::Log::Warning(
                std::string("No ") + (bold ? "bold " : "") + "font to draw texts with" +
                (file.empty() ? " (DejaVu Sans not found)" : ": " + std::string(TTF_GetError())));
        }
    }
    // Asking for 24 and then 32 resizes the open font; asking for 32 again skips this.
    if (opened.font && opened.size != size) {
        if (TTF_SetFontSize(opened.font, size) != 0) {
            // The recorded size stays unchanged here, so the next call for this size tries again.
            return nullptr;
        }
        opened.size = size;
    }
    return opened.font;
}

}  // namespace ZoneControl::Frontend::Sdl
