// The software centre's picture of the game is a match in play: the committed screenshot, and
// the one the `screenshot` target takes (retaken here into a scratch folder, about a minute
// under Xvfb), which drives the game through its menus by the names of their buttons.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// How many rows of the picture cross a board: a row in which at least ten runs of one colour
// have one length (within a pixel) of at least 8 pixels, as a row of equal cells between grid
// lines does. A menu's buttons, text and background have no such rows.
int BoardRows(const fs::path& png, std::string& error) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return -1;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = SDL_GetError();
        return -1;
    }
    int rows = 0;
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        const auto colour = [row](int x) {
            return (row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
        };
        std::map<std::pair<int, int>, int> runs;  // (colour, length) -> how many
        for (int x = 0; x < rgb->w;) {
            int end = x;
            while (end < rgb->w && colour(end) == colour(x)) {
                ++end;
            }
            if (end - x >= 8) {
                ++runs[{colour(x), end - x}];
            }
            x = end;
        }
        int most = 0;
        for (const auto& [run, count] : runs) {
            const auto longer = runs.find({run.first, run.second + 1});
            most = std::max(most, count + (longer == runs.end() ? 0 : longer->second));
        }
        rows += most >= 10 ? 1 : 0;
    }
    SDL_FreeSurface(rgb);
    return rows;
}

constexpr int kBoardRows = 100;

TEST(ScreenshotTest, TheCommittedScreenshotShowsAMatchBoard) {
    std::string error;
    const int rows =
        BoardRows(fs::path(ZC_INSTALL_SOURCE_DIR) / "packaging/screenshots/match.png", error);
    EXPECT_GE(rows, kBoardRows) << error;
}

TEST(ScreenshotTest, TheScreenshotTargetTakesOneOfAMatchBoard) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run (xvfb) is not installed";
    }
    std::string folder = (fs::temp_directory_path() / "zonecontrol-screenshot-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const fs::path shot = fs::path(folder) / "match.png";
    const std::string command =
        Quote(ZC_CMAKE) + " -DZC_GAME=" + Quote(ZC_GAME_PROGRAM) +
        " -DZC_SHOT=" + Quote(shot.string()) + " -DZC_DATA=" + Quote(folder + "/data") +
        " -DZC_RESOURCES=" + Quote(ZC_RESOURCE_DIR) + " -P " +
        Quote(std::string(ZC_INSTALL_SOURCE_DIR) + "/packaging/TakeScreenshot.cmake") + " >" +
        Quote(folder + "/log.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    std::string error;
    const int rows = status == 0 ? BoardRows(shot, error) : -1;
    EXPECT_EQ(status, 0) << command;
    EXPECT_GE(rows, kBoardRows) << error << " (the picture is kept in " << folder << ")";
    if (!HasFailure()) {
        fs::remove_all(folder);
    }
}

}  // namespace
