/*
 * Finds and loads text, sprites and audio clips under one resource root. A requested path passes
 * through Clean, then FindFile tries the extensions in order or ListFolder scans a folder, and the
 * relative path that results goes to ReadText, SpriteAt or ClipAt. Text is read again on each
 * call, while sprites and clips are kept in caches that own them, so callers hold plain pointers.
 * The root is settled by the first call that needs it and kept until SetRoot changes it. A file
 * that is refused, unreadable or past a bound is logged and left out of the result.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/MediaHeaders.h"
#include "platform/Sprite.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

// The order is the search order of FindFile: with both a.txt and a.csv present, LoadText("a")
// gives a.txt.
constexpr std::array<const char*, 3> kTextExtensions = {".txt", ".csv", ".json"};
constexpr std::array<const char*, 1> kSpriteExtensions = {".png"};
constexpr std::array<const char*, 2> kClipExtensions = {".wav", ".ogg"};

struct ResourceState {
    fs::path root;        // empty: the default, found on first use
    bool chosen = false;  // root was given to SetRoot
    // Keyed by the file's full path, so a changed root never serves another root's files.
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    // The maps own the objects through unique_ptr and nothing erases an entry, so pointers already
    // handed out stay valid as the maps grow and when the root changes.
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

fs::path ThisProgram() {
    std::error_code ec;
    // The error_code overload reports a missing link through ec instead of throwing. The fallback
    // needs a file name at its end because Folders takes the parent path of the program.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without /proc (the browser build), the working folder stands for the program's folder.
    return ec ? fs::current_path(ec) / "zonecontrol" : exe;
}

bool IsFolder(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

// Whether `path` lies inside `folder`, both made absolute with their links resolved.
bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(path, ec);
    // The second call would clear ec if it succeeded, so it is skipped once the first has failed;
    // otherwise that failure would be lost.
    const fs::path outer = ec ? fs::path() : fs::weakly_canonical(folder, ec);
    if (ec || outer.empty()) {
        return false;
    }
    // Compares whole path components. From /b/out, the path /b/out/game is "game" and counts as
    // inside, while /b/out2/game is "../out2/game" and does not, though a plain string prefix test
    // would accept it. The folder itself gives "." and counts as inside.
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

// The root when none was set: the environment's, else the first existing folder of the
// search, else its first folder (which RootFound reports missing).
fs::path DefaultRoot() {
    // A variable set to an empty string counts as unset. The named folder is taken without a look
    // at the disk, so a wrong name shows up in RootFound and does not fall through to the search.
    if (const char* env = std::getenv("ZC_RESOURCES"); env && *env) {
        return fs::path(env);
    }
    const std::vector<fs::path> folders = Resources::Search::OfThisProgram().Folders();
    for (const fs::path& folder : folders) {
        if (IsFolder(folder)) {
            return folder;
        }
    }
    // Folders puts in its first entry unconditionally, so front() has an element to return.
    return folders.front();
}

// The '/'-separated relative path with empty and "." segments dropped, or none (after one
// warning) when it could leave the root: absolute paths, ".." segments, backslashes or NULs.
// Such paths can come from data, so they are refused rather than trusted.
std::optional<std::string> Clean(std::string_view path) {
    const bool bad = (!path.empty() && path.front() == '/') ||
                     path.find('\\') != std::string_view::npos ||
                     path.find('\0') != std::string_view::npos;
    std::string clean;
    std::size_t start = 0;
    bool escapes = bad;
    // The bound is inclusive so that a path ending in '/' gets a last, empty segment, which is
    // dropped like the others. "a//./b/" becomes "a/b", and an empty path gives an empty result,
    // meaning the root itself. The last pass leaves start at size + 1, which ends the loop before
    // substr could throw.
    while (!escapes && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "..") {
            escapes = true;
        } else if (!segment.empty() && segment != ".") {
            if (!clean.empty()) {
                clean += '/';
            }
            clean += segment;
        }
        start = end + 1;
    }
    if (escapes) {
        std::string shown(path);
        // Line breaks and NULs become spaces so that the warning stays on one line.
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; },
            ' ');
        Log::Warning("Resources: refused path outside the resource root: \"" + shown + "\"");
        return std::nullopt;
    }
    return clean;
}

std::string Join(const std::string& folder, const std::string& file) {
    // Without the empty case a file in the root would become "/name", an absolute path, and
    // joining that to the root would discard the root.
    return folder.empty() ? file : folder + "/" + file;
}

template <std::size_t N>
bool HasExtension(const fs::path& file, const std::array<const char*, N>& extensions) {
    // The comparison is case-sensitive, so a file ending in ".PNG" is not listed as a sprite.
    const std::string ext = file.extension().string();
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* e) { return ext == e; });
}

// The first existing file of `path` with one of the extensions, in their order.
template <std::size_t N>
std::optional<std::string> FindFile(const std::string& path,
                                    const std::array<const char*, N>& extensions) {
    // An empty path would otherwise match a file whose whole name is an extension, such as ".txt"
    // in the root.
    if (path.empty()) {
        return std::nullopt;
    }
    const fs::path root = Resources::Root();
    for (const char* ext : extensions) {
        std::error_code ec;
        // The extension is appended, not substituted, so a name with a dot keeps all of it: "v1.2"
        // is looked for as "v1.2.png".
        if (fs::is_regular_file(root / (path + ext), ec)) {
            return path + ext;
        }
    }
    return std::nullopt;
}

// The relative paths of the folder's files with one of the extensions, sorted by file name.
template <std::size_t N>
std::vector<std::string> ListFolder(std::string_view folder,
                                    const std::array<const char*, N>& extensions) {
    const std::optional<std::string> clean = Clean(folder);
    if (!clean) {
        return {};
    }
    const fs::path dir = Resources::Root() / *clean;
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec at once and gives an empty list; an error midway ends the scan and
    // keeps the names found so far. Subfolders are not entered. The entry's own check uses a
    // separate error code, so one unreadable entry does not stop the loop.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && HasExtension(it->path(), extensions)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        paths.push_back(Join(*clean, name));
    }
    return paths;
}

// "16 MB" for whole mebibytes, else the bytes.
std::string Bytes(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMb = 1u << 20;
    // 16777216 gives "16 MB" and 16777217 gives "16777217 bytes", so a size just past a bound does
    // not read the same as the bound.
    return bytes % kMb == 0 ? std::to_string(bytes / kMb) + " MB"
                            : std::to_string(bytes) + " bytes";
}

std::string Over(std::uintmax_t bytes, std::uintmax_t bound) {
    // An empty string means within the bound, and a size equal to the bound passes. 17 MB against
    // 16 MB gives "17 MB, over the bound of 16 MB".
    return bytes > bound ? Bytes(bytes) + ", over the bound of " + Bytes(bound) : "";
}

// The file's size, or 0 when it cannot be told (the reading that follows reports that).
std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A size of 0 passes every bound, so the caller goes on to open the file and reports the real
    // failure there.
    return ec ? 0 : size;
}

std::optional<TextAsset> ReadText(const std::string& relative, const ResourceLimits& limits) {
    const fs::path file = Resources::Root() / relative;
    // Checked before the file is opened, so an oversized file is never pulled into memory.
    if (const std::string over = limits.TextOver(SizeOf(file)); !over.empty()) {
        Log::Warning("Resources: text " + relative + " skipped: " + over);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Resources: cannot read " + relative);
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file sets the fail bit of content, but its string is still empty, so the result is
    // a valid asset with no text.
    content << in.rdbuf();
    std::string text = std::move(content).str();
    // Spreadsheet exports often start with a byte order mark, which is not text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    // For "lang/de.csv" the name is "de" and the path stays "lang/de.csv".
    return TextAsset{fs::path(relative).stem().string(), relative, std::move(text)};
}

const Sprite* SpriteAt(const std::string& relative, const ResourceLimits& limits) {
    const fs::path file = (Resources::Root() / relative).lexically_normal();
    auto& cache = State().sprites;
    // A hit returns before the limits are looked at; they apply only when a file first enters the
    // cache. Failures are not cached, so a later call tries the file again and warns again.
    if (auto it = cache.find(file.string()); it != cache.end()) {
        return it->second.get();
    }
    std::string error;
    const auto size = MediaHeaders::ReadPng(file, error);
    if (!size) {
        Log::Warning("Resources: sprite " + relative + " skipped: " + error);
        return nullptr;
    }
    if (const std::string over = limits.SpriteOver(size->width, size->height); !over.empty()) {
        Log::Warning("Resources: sprite " + relative + " skipped: " + over);
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = fs::path(relative).stem().string();
    sprite->path = relative;
    sprite->width = size->width;
    sprite->height = size->height;
    sprite->file = file;
    // The lookup above found no entry for this key, so emplace inserts and the pointer returned is
    // the new sprite's.
    return cache.emplace(file.string(), std::move(sprite)).first->second.get();
}

const AudioClip* ClipAt(const std::string& relative, const ResourceLimits& limits) {
    const fs::path file = (Resources::Root() / relative).lexically_normal();
    auto& cache = State().clips;
    if (auto it = cache.find(file.string()); it != cache.end()) {
        return it->second.get();
    }
    // The bound is on the file's size in bytes, not on the clip's length, so it can be checked
    // before the header is read.
    if (const std::string over = limits.SoundOver(SizeOf(file)); !over.empty()) {
        Log::Warning("Resources: audio clip " + relative + " skipped: " + over);
        return nullptr;
    }
    std::string error;
    // Whatever is not .wav is read as OGG. That holds because callers pass only files matched
    // against kClipExtensions; another extension added there needs its own branch here.
    const auto info = file.extension() == ".wav" ? MediaHeaders::ReadWav(file, error)
                                                 : MediaHeaders::ReadOgg(file, error);
    if (!info) {
        Log::Warning("Resources: audio clip " + relative + " skipped: " + error);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name = fs::path(relative).stem().string();
    clip->path = relative;
    clip->length = info->length;
    clip->frequency = info->frequency;
    clip->channels = info->channels;
    clip->file = file;
    return cache.emplace(file.string(), std::move(clip)).first->second.get();
}

}  // namespace

std::string ResourceLimits::SpriteOver(int width, int height) const {
    // Both sides must fit: 4096 x 4096 passes by default, while 4097 x 10 is reported though it
    // has far fewer pixels.
    if (width <= spriteSide && height <= spriteSide) {
        return "";
    }
    const std::string side = std::to_string(spriteSide);
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, over the bound of " +
           side + " x " + side;
}

std::string ResourceLimits::TextOver(std::uintmax_t bytes) const {
    return Over(bytes, textBytes);
}

std::string ResourceLimits::SoundOver(std::uintmax_t bytes) const {
    return Over(bytes, soundBytes);
}

fs::path Resources::Root() {
    ResourceState& state = State();
    if (state.root.empty()) {
        // The search result is stored, so a folder or environment variable that changes later goes
        // unnoticed until SetRoot is given an empty path.
        state.root = DefaultRoot();
    }
    return state.root;
}

void Resources::SetRoot(fs::path root) {
    State().root = std::move(root);
    // Taken from the stored path, since the argument has been moved from. An empty path clears the
    // flag too, and the next Root() searches again.
    State().chosen = !State().root.empty();
}

bool Resources::RootFound(std::string* why) {
    const fs::path root = Root();
    if (IsFolder(root)) {
        return true;
    }
    if (why) {
        const char* env = std::getenv("ZC_RESOURCES");
        // Tested before the environment because a root given to SetRoot takes precedence over the
        // variable, which may be set as well.
        if (State().chosen) {
            *why = "no resource folder at " + root.string();
        } else if (env && *env) {
            *why = "no resource folder at " + root.string() + " (named by ZC_RESOURCES)";
        } else {
            std::string places;
            for (const fs::path& folder : Search::OfThisProgram().Folders()) {
                places += (places.empty() ? "" : ", ") + folder.string();
            }
            *why = "no resource folder found (looked in " + places + ")";
        }
    }
    return false;
}

Resources::Search Resources::Search::OfThisProgram() {
    Search search;
    // Where the build defines neither macro, the two build paths stay empty and Folders offers
    // only the places relative to the program.
    search.program = ThisProgram();
#ifdef ZC_RESOURCE_DIR
    search.buildResources = ZC_RESOURCE_DIR;
#endif
#ifdef ZC_BUILD_DIR
    search.buildFolder = ZC_BUILD_DIR;
#endif
    return search;
}

std::vector<fs::path> Resources::Search::Folders() const {
    const fs::path folder = program.parent_path();
    // For /opt/zc/bin/game this is /opt/zc/share/zonecontrol. The ".." is removed textually,
    // without following links.
    std::vector<fs::path> folders = {(folder / ".." / "share" / "zonecontrol").lexically_normal()};
    // With the build folder /src/build, a program at /src/build/bin/game is offered three folders
    // and one at /usr/bin/game only two. IsInside reads the disk, so the cheaper tests come first.
    if (!buildResources.empty() && (buildFolder.empty() || IsInside(program, buildFolder))) {
        folders.push_back(buildResources);
    }
    folders.push_back(folder / "resources");
    return folders;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder,
                                              const ResourceLimits& limits) {
    std::vector<TextAsset> assets;
    for (const std::string& relative : ListFolder(folder, kTextExtensions)) {
        // A file that is skipped does not stop the rest, so the list can be shorter than the
        // folder's.
        if (auto asset = ReadText(relative, limits)) {
            assets.push_back(std::move(*asset));
        }
    }
    return assets;
}

std::optional<TextAsset> Resources::LoadText(std::string_view path, const ResourceLimits& limits) {
    const std::optional<std::string> clean = Clean(path);
    if (!clean) {
        return std::nullopt;
    }
    // The path must come without its extension: "lang/de.csv" would be looked for as
    // "lang/de.csv.txt" and so on. An absent file gives none without a warning.
    const std::optional<std::string> relative = FindFile(*clean, kTextExtensions);
    return relative ? ReadText(*relative, limits) : std::nullopt;
}

const Sprite* Resources::LoadSprite(std::string_view path, const ResourceLimits& limits) {
    const std::optional<std::string> clean = Clean(path);
    if (!clean) {
        return nullptr;
    }
    const std::optional<std::string> relative = FindFile(*clean, kSpriteExtensions);
    // Null covers a refused path, an absent file, an unreadable header and a picture past the
    // bound; only the absent file is not logged.
    return relative ? SpriteAt(*relative, limits) : nullptr;
}

std::vector<const Sprite*> Resources::LoadAllSprites(std::string_view folder,
                                                     const ResourceLimits& limits) {
    std::vector<const Sprite*> sprites;
    for (const std::string& relative : ListFolder(folder, kSpriteExtensions)) {
        // Skipped sprites are left out, so the list holds no null pointers.
        if (const Sprite* sprite = SpriteAt(relative, limits)) {
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

const AudioClip* Resources::LoadAudioClip(std::string_view path, const ResourceLimits& limits) {
    const std::optional<std::string> clean = Clean(path);
    if (!clean) {
        return nullptr;
    }
    const std::optional<std::string> relative = FindFile(*clean, kClipExtensions);
    return relative ? ClipAt(*relative, limits) : nullptr;
}

std::vector<const AudioClip*> Resources::LoadAllAudioClips(std::string_view folder,
                                                           const ResourceLimits& limits) {
    std::vector<const AudioClip*> clips;
    // Unlike LoadAudioClip, which stops at the first match, this takes every file: shot.wav and
    // shot.ogg give two clips, both named "shot".
    for (const std::string& relative : ListFolder(folder, kClipExtensions)) {
        if (const AudioClip* clip = ClipAt(relative, limits)) {
            clips.push_back(clip);
        }
    }
    return clips;
}

}  // namespace Platform
