// zc_artgen: draws the game's sprites and synthesises its sounds and music into a resource
// folder.
//
//     zc_artgen [--out <resources folder>] [--icons <folder>] [--sheet <file.png>]
//
// Without --out it writes into the source tree's resources/ folder. --icons also writes the
// program's desktop icon at every size, as <folder>/<size>x<size>/zonecontrol.png, and the
// browser page's icons in <folder>/web/. --sheet also writes every picture side by side on one
// PNG, for looking the set over.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/artgen/AppIcon.h"
#include "tools/artgen/MusicSet.h"
#include "tools/artgen/SoundSet.h"
#include "tools/artgen/SpriteSet.h"

#ifndef ZC_RESOURCE_DIR
#define ZC_RESOURCE_DIR "resources"
#endif

namespace {

// Every picture in a grid of 136-pixel cells on a mid-grey ground (so white and clear parts
// both show), each scaled to fit its cell.
bool WriteSheet(const std::vector<std::filesystem::path>& pictures,
                const std::filesystem::path& file) {
    constexpr int kCell = 136;
    constexpr int kColumns = 10;
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kColumns * kCell, std::max(rows, 1) * kCell, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        return false;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 128, 128, 128, 255));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* picture = IMG_Load(pictures[i].string().c_str());
        if (!picture) {
            continue;
        }
        const float scale = std::min(128.0f / static_cast<float>(picture->w),
                                     128.0f / static_cast<float>(picture->h));
        const int w = static_cast<int>(static_cast<float>(picture->w) * scale);
        const int h = static_cast<int>(static_cast<float>(picture->h) * scale);
        SDL_Rect place{static_cast<int>(i % kColumns) * kCell + (kCell - w) / 2,
                       static_cast<int>(i / kColumns) * kCell + (kCell - h) / 2, w, h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, sheet, &place);
        SDL_FreeSurface(picture);
    }
    const bool written = IMG_SavePNG(sheet, file.string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = ZC_RESOURCE_DIR;
    std::filesystem::path sheet;
    std::filesystem::path icons;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc) {
            icons = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "usage: zc_artgen [--out <resources folder>] [--icons <folder>] "
                "[--sheet <file.png>]\n"
                "Writes Sprites/**.png and Sounds/*.wav under the folder "
                "(default %s);\n--icons also writes <size>x<size>/zonecontrol.png and the page's "
                "icons in web/ under its folder;\n--sheet also puts every picture on one PNG.\n",
                ZC_RESOURCE_DIR);
            return 0;
        } else {
            std::fprintf(stderr, "zc_artgen: unknown argument %s (try --help)\n", argv[i]);
            return 2;
        }
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "zc_artgen: SDL_image cannot write PNG: %s\n", IMG_GetError());
        return 1;
    }
    std::vector<std::string> errors;
    const auto sprites = ZoneControl::Tools::Artgen::SpriteSet::WriteAll(out / "Sprites", errors);
    auto sounds = ZoneControl::Tools::Artgen::SoundSet::WriteAll(out / "Sounds", errors);
    const auto music = ZoneControl::Tools::Artgen::MusicSet::WriteAll(out / "Sounds", errors);
    sounds.insert(sounds.end(), music.begin(), music.end());
    if (!icons.empty()) {
        ZoneControl::Tools::Artgen::AppIcon::WriteAll(icons, "zonecontrol", errors);
        ZoneControl::Tools::Artgen::AppIcon::WriteWeb(icons / "web", "zonecontrol", errors);
    }
    if (!sheet.empty() && !WriteSheet(sprites, sheet)) {
        errors.push_back("cannot write the sheet " + sheet.string() + ": " + IMG_GetError());
    }
    IMG_Quit();
    for (const std::string& error : errors) {
        std::fprintf(stderr, "zc_artgen: %s\n", error.c_str());
    }
    std::printf("zc_artgen: %zu pictures and %zu sounds written under %s\n", sprites.size(),
                sounds.size(), out.string().c_str());
    return errors.empty() ? 0 : 1;
}
