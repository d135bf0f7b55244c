/*
 * Checks DrawList::Difference by recording pairs of frames and comparing the rectangles it returns
 * with ones worked out by hand. Each row of a table holds two recorders, one for the frame before
 * and one for the frame after; a single loop resets two lists, runs the recorders on them and
 * compares the outcome. The rows share two textures made on an offscreen renderer, but the lists
 * are not drawn here: only their recorded commands count.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/sdl/DrawList.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/SdlRuntime.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

constexpr SDL_Color kGrey{128, 128, 128, 255};
constexpr SDL_Color kFaint{255, 255, 255, 20};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Compares index by index, so the same rectangles in another order count as different. SDL_Rect is
// a plain C struct without operator==, hence the test of each field.
bool SameRects(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) {
            return false;
        }
    }
    return true;
}

std::string Show(const std::vector<SDL_Rect>& rects) {
    std::string text;
    for (const SDL_Rect& r : rects) {
        text += " (" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) +
                "x" + std::to_string(r.h) + ")";
    }
    return text.empty() ? " none" : text;
}

struct Textures {
    SDL_Texture* picture = nullptr;  // 10 x 10
    SDL_Texture* board = nullptr;    // the output's size
};

struct Case {
    const char* name;
    // Adds to the list of the frame before and of the frame after.
    std::function<void(DrawList&, const Textures&)> before;
    std::function<void(DrawList&, const Textures&)> after;
    std::vector<SDL_Rect> expected;
    // Width of the frame after only; the frame before is always 100 wide, so any other value makes
    // the two outputs differ in size.
    int afterWidth = 100;
};

TEST(DrawListTest, TheDifferenceOfTwoFramesIsWhereTheirPixelsMayDiffer) {
    // Comes before the runtime is built, because SDL picks its drivers when it is initialised.
    SdlRuntime::UseHeadlessDrivers();
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    OffscreenTarget target(100, 100);
    ASSERT_TRUE(target.ok());
    Textures textures;
    textures.picture = SDL_CreateTexture(target.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, 10, 10);
    textures.board = SDL_CreateTexture(target.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, 100, 100);
    ASSERT_NE(textures.picture, nullptr);
    ASSERT_NE(textures.board, nullptr);
    const auto clear = [](DrawList& list, const Textures&) { list.Clear(kGrey); };
    // The inner lambda keeps y by value, as it outlives the call that made it.
    const auto square = [](int y) {
        return [y](DrawList& list, const Textures&) {
            list.Clear(kGrey);
            list.Fill({20, y, 30, 30}, kFaint, SDL_BLENDMODE_BLEND);
        };
    };
    const auto picture = [](int x, int size) {
        return [x, size](DrawList& list, const Textures& t) {
            list.Clear(kGrey);
            const SDL_Rect at{x, 60, size, size};
            list.Copy(t.picture, nullptr, &at, kWhite, SDL_BLENDMODE_BLEND);
        };
    };
    // Records a copy of the whole board texture with its version and the cell changed to reach
    // that version. From 1 to 2 the cell alone tells the difference; from 1 to 3 the changes of
    // version 2 are in neither list, so the whole output is expected.
    const auto board = [](std::uint64_t stamp) {
        return [stamp](DrawList& list, const Textures& t) {
            const SDL_Rect cell{30, 40, 10, 10};
            list.CopyChanging(t.board, stamp, &cell);
        };
    };
    // Worked example for the moved fill: 30 rows from 10 cover 10 to 39, and from 12 they cover 12
    // to 41. Rows 12 to 39 look the same in both, which leaves two strips of two rows.
    const std::vector<Case> cases = {
        {"the same commands", square(10), square(10), {}},
        // A faint square moved down two rows: only the rows it left and the rows it took.
        {"a fill moved", square(10), square(12), {{20, 10, 30, 2}, {20, 40, 30, 2}}},
        // A picture moved: where it was and where it is, one rectangle as they overlap.
        {"a picture moved", picture(10, 10), picture(14, 10), {{10, 60, 14, 10}}},
        // A fill changed under a scaled picture: the region grows to hold the picture whole.
        {"a scaled picture over a change",
         [&](DrawList& list, const Textures& t) {
             picture(10, 30)(list, t);
             // The fill spans 0 to 15 across and 50 to 65 down, the picture 10 to 40 and 60 to 90.
             // They overlap, so the expected region is their union, 40 x 40 from (0, 50).
             list.Fill({0, 50, 15, 15}, kGrey, SDL_BLENDMODE_NONE);
         },
         [&](DrawList& list, const Textures& t) {
             picture(10, 30)(list, t);
             list.Fill({0, 50, 15, 15}, kWhite, SDL_BLENDMODE_NONE);
         },
         {{0, 50, 40, 40}}},
        {"a command more",
         clear,
         [&](DrawList& list, const Textures& t) {
             clear(list, t);
             list.Fill({5, 5, 10, 10}, kWhite, SDL_BLENDMODE_NONE);
         },
         {{5, 5, 10, 10}}},
        // A texture drawn into: where it changed when it is the next version, else all of it.
        {"the next picture of the board", board(1), board(2), {{30, 40, 10, 10}}},
        {"a later picture of the board", board(1), board(3), {{0, 0, 100, 100}}},
        {"another output size", clear, clear, {{0, 0, 120, 100}}, 120},
    };
    for (const Case& c : cases) {
        DrawList before;
        before.Reset(100, 100);
        c.before(before, textures);
        DrawList after;
        after.Reset(c.afterWidth, 100);
        c.after(after, textures);
        const std::vector<SDL_Rect> got = DrawList::Difference(before, after);
        EXPECT_TRUE(SameRects(got, c.expected))
            << c.name << ":" << Show(got) << " instead of" << Show(c.expected);
    }
    // Destroyed while target still holds the renderer, since SDL frees a renderer's textures along
    // with it.
    SDL_DestroyTexture(textures.picture);
    SDL_DestroyTexture(textures.board);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
