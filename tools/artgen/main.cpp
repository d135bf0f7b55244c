// zc_artgen: draws the game's sprites and synthesises its sounds into a resource folder.
//
//     zc_artgen [--out <resources folder>]
//
// Without --out it writes into the source tree's resources/ folder.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/artgen/SoundSet.h"
#include "tools/artgen/SpriteSet.h"

#ifndef ZC_RESOURCE_DIR
#define ZC_RESOURCE_DIR "resources"
#endif

int main(int argc, char** argv) {
    std::filesystem::path out = ZC_RESOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "usage: zc_artgen [--out <resources folder>]\n"
                "Writes Sprites/**.png and Sounds/*.wav under the folder "
                "(default %s).\n",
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
    const auto sounds = ZoneControl::Tools::Artgen::SoundSet::WriteAll(out / "Sounds", errors);
    IMG_Quit();
    for (const std::string& error : errors) {
        std::fprintf(stderr, "zc_artgen: %s\n", error.c_str());
    }
    std::printf("zc_artgen: %zu pictures and %zu sounds written under %s\n", sprites.size(),
                sounds.size(), out.string().c_str());
    return errors.empty() ? 0 : 1;
}
