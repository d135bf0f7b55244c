#pragma once

#include <filesystem>

typedef struct _TTF_Font TTF_Font;

namespace ZoneControl::Frontend::Sdl {

// The game's fonts (DejaVu Sans, regular and bold, which cover Latin and Cyrillic) at the
// pixel sizes asked for. Each file is opened once and set to the size of each call: a font
// opened per size would keep its own copy of the font's tables, about half a megabyte each.
// The files are looked for under the resources' "Fonts/" folder first, then among the
// system's fonts. Without a font no text is drawn; that is logged once.
class FontLibrary {
public:
    static constexpr int kMinimumSize = 1;
    static constexpr int kMaximumSize = 512;

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Sizes outside kMinimumSize..kMaximumSize are clamped. The font is at that size until
    // the next call.
    TTF_Font* Get(int pixelSize, bool bold);

    // The font file to use; empty when none is found.
    static std::filesystem::path FindFontFile(bool bold);

private:
    struct Opened {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    Opened fonts_[2];  // regular, bold
    bool warned_[2] = {false, false};
};

}  // namespace ZoneControl::Frontend::Sdl
