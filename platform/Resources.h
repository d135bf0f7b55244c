#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Sprite;
struct AudioClip;

// A text file among the game's resources.
struct TextAsset {
    std::string name;  // file name without extension
    std::string path;  // relative to the resource root, with extension, '/' separated
    std::string text;
};

// The most the game reads of one resource file. A file past a bound is skipped with one warning
// naming it and the bound, before any of it is decoded or read whole.
struct ResourceLimits {
    int spriteSide = 4096;                  // pixels, each way
    std::uintmax_t textBytes = 16u << 20;   // a text file (a language table)
    std::uintmax_t soundBytes = 32u << 20;  // a sound file

    // The warning's reason when a picture of this size is past the bound, else empty.
    std::string SpriteOver(int width, int height) const;
    // The warning's reason when a text or sound file of `bytes` is past its bound, else empty.
    std::string TextOver(std::uintmax_t bytes) const;
    std::string SoundOver(std::uintmax_t bytes) const;
};

// Loading by path under the resource root (`resources/` in the source tree or next to the
// program). Paths use '/' and name files without their extension, as the game's code does.
// Loaded sprites and clips are cached and live as long as the program.
// Paths may come from data: one that could leave the root (absolute, with a ".." segment or a
// backslash) is refused with one warning line and loads nothing.
class Resources {
public:
    // Where a program looks for its resource folder when none is named: installed, the folder
    // share/zonecontrol beside the program's bin folder; run from the build folder, the
    // source tree's folder; else `resources` next to the program. The build tree's folder is
    // offered only to programs inside the build folder, so an installed copy never picks up a
    // developer's checkout instead of its own files.
    struct Search {
        std::filesystem::path program;         // the running program's file
        std::filesystem::path buildFolder;     // empty: every program counts as inside it
        std::filesystem::path buildResources;  // empty: no build tree to fall back on

        // The running program's search (its path from /proc/self/exe).
        static Search OfThisProgram();
        // The folders to try, in order.
        std::vector<std::filesystem::path> Folders() const;
    };

    // The folder given to SetRoot, else $ZC_RESOURCES when set, else the first existing folder
    // of Search::OfThisProgram(); when none exists, the first of them (see RootFound).
    static std::filesystem::path Root();
    // An empty path goes back to the default.
    static void SetRoot(std::filesystem::path root);
    // Whether Root() is an existing folder. When it is not, `why` (if given) receives one line
    // for the player, naming where the game looked.
    static bool RootFound(std::string* why = nullptr);

    // Every text file (.csv, .txt, .json) of a folder, sorted by file name; none when absent.
    static std::vector<TextAsset> LoadAllText(std::string_view folder,
                                              const ResourceLimits& limits = {});
    static std::optional<TextAsset> LoadText(std::string_view path,
                                             const ResourceLimits& limits = {});

    // Text files are looked for as .txt, .csv, then .json.
    // Sprites are PNG files; clips are WAV or OGG files (WAV first). None when the file is
    // absent; a file whose header cannot be read, or past a bound of `limits`, is skipped with
    // a warning.
    static const Sprite* LoadSprite(std::string_view path, const ResourceLimits& limits = {});
    static std::vector<const Sprite*> LoadAllSprites(std::string_view folder,
                                                     const ResourceLimits& limits = {});
    static const AudioClip* LoadAudioClip(std::string_view path, const ResourceLimits& limits = {});
    static std::vector<const AudioClip*> LoadAllAudioClips(std::string_view folder,
                                                           const ResourceLimits& limits = {});
};

}  // namespace Platform
