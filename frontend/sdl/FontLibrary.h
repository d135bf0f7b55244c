#pragma once

#include <filesystem>
#include <map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace ZoneControl::Frontend::Sdl {

// The game's fonts (DejaVu Sans, regular and bold, which cover Latin and Cyrillic) opened at
// the pixel sizes asked for. The files are looked for under the resources' "Fonts/" folder
// first, then among the system's fonts. Without a font no text is drawn; that is logged once.
class FontLibrary {
public:
    static constexpr int kMinimumSize = 1;
    static constexpr int kMaximumSize = 512;

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Sizes outside kMinimumSize..kMaximumSize are clamped.
    TTF_Font* Get(int pixelSize, bool bold);

    // The font file to use; empty when none is found.
    static std::filesystem::path FindFontFile(bool bold);

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool warned_[2] = {false, false};
};

}  // namespace ZoneControl::Frontend::Sdl
