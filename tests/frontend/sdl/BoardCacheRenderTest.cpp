/*
 * Compares a renderer that keeps the board picture between frames with one that repaints it in
 * full, pixel by pixel, after many kinds of change. Both draw the same scene to the same SDL
 * output in turn, and the pixels are read back after each. Equal pictures alone would not show
 * that the cache saves work, so other tests count the tiles drawn in a frame. The last test
 * repeats the comparison in a window that changes size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "MatchFixture.h"
#include "SdlTestSupport.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Platform::Color;

// The pixels of a renderer's output, read back the same way for a picture and a window.
std::vector<std::uint32_t> ReadPixels(SDL_Renderer* renderer) {
    // The size comes from the output itself, so the buffer fits after a resize too. A pixel takes
    // four bytes in this format, hence the row length of width * 4.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

// Where two pictures first differ, or success when every pixel is the same.
::testing::AssertionResult SamePixels(const std::vector<std::uint32_t>& cached,
                                      const std::vector<std::uint32_t>& full, int width) {
    if (cached.size() != full.size()) {
        return ::testing::AssertionFailure() << "sizes differ";
    }
    // The width is needed only to turn an index into a position: with 540 pixels a row, index 1085
    // is (5, 2).
    for (std::size_t i = 0; i < cached.size(); ++i) {
        if (cached[i] != full[i]) {
            return ::testing::AssertionFailure()
                   << "first difference at (" << i % static_cast<std::size_t>(width) << ", "
                   << i / static_cast<std::size_t>(width) << "): " << std::hex << cached[i]
                   << " cached, " << full[i] << " repainted";
        }
    }
    return ::testing::AssertionSuccess();
}

// The match stand-in (a full 30 x 30 board of the game's pictures under an interface) drawn
// by a renderer that keeps the board and by one that paints every cell on every frame.
class BoardCacheTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        // The drivers are chosen before the runtime starts, as SDL picks its drivers when it is
        // initialised.
        SdlRuntime::UseHeadlessDrivers();
        runtime = std::make_unique<SdlRuntime>(0);
        ASSERT_TRUE(runtime->ok()) << runtime->error();
        Platform::Time::Reset();
        Platform::Screen::SetSize(kWidth, kHeight);
        target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->ok());
        cached = std::make_unique<Renderer>(target->renderer());
        full = std::make_unique<Renderer>(target->renderer());
        // This switch is the only difference in how the two renderers are set up.
        full->cacheBoard(false);
        match = std::make_unique<MatchScene>();
    }
    void TearDown() override {
        // Users go before what they use: the scene and both renderers first, then the target they
        // draw to, and SDL itself last.
        match.reset();
        cached.reset();
        full.reset();
        target.reset();
        runtime.reset();
    }

    ::testing::AssertionResult CachedEqualsRepaint() {
        // The pixels must be copied before the second renderer draws, because it paints over the
        // same target. For the same reason the cached renderer can't count on finding its own last
        // frame there.
        cached->Render(match->scene);
        const auto fromCache = ReadPixels(target->renderer());
        full->Render(match->scene);
        return SamePixels(fromCache, ReadPixels(target->renderer()), target->width());
    }

    Platform::TileLayer& layer(Layer which) { return match->board.layer(which); }

    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> cached;
    std::unique_ptr<Renderer> full;
    std::unique_ptr<MatchScene> match;
};

// Each change is applied after the last, the cache kept from frame to frame.
TEST_F(BoardCacheTest, AfterEachChangeTheCachedBoardEqualsAFullRepaint) {
    // The tiles are fetched before the changes begin, since later steps empty or clear the cells
    // they come from.
    Platform::TileRef red = layer(Layer::Players).GetTile({0, 0, 0});
    Platform::TileRef blue = layer(Layer::Players).GetTile({29, 0, 0});
    Platform::TileRef back = layer(Layer::Map).GetTile({0, 0, 0});
    Platform::TileRef theme = match->board.MakeTile(
        "Back", {0.6f, 0.8f, 1.0f, 1.0f}, Platform::Resources::LoadSprite("Sprites/Tiles/Back"));
    ASSERT_TRUE(red && blue && back);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a placement over free and taken cells",
         [&] { match->board.Rect(Layer::Players, 10, 10, 4, 3, red); }},
        {"a single captured cell",
         [&] {
             // One cell is changed outside the block above, so the cache has to notice changes
             // that lie apart.
             layer(Layer::Players).SetTile({20, 5, 0}, red);
         }},
        {"a cell emptied",
         [&] {
             // An emptied cell must show the background again, which means the old tile has to be
             // painted over and not just left undrawn.
             layer(Layer::Players).SetTile({0, 0, 0}, nullptr);
         }},
        {"markers moved",
         [&] {
             layer(Layer::Markers).SetTile({3, 11, 0}, nullptr);
             layer(Layer::Markers).SetTile({14, 12, 0}, layer(Layer::Markers).GetTile({4, 11, 0}));
         }},
        {"the territory tinted",
         [&] {
             // The tint changes how every territory cell looks although no tile is set, so
             // watching SetTile alone would miss it.
             layer(Layer::Players).color({1.0f, 0.8f, 0.8f, 1.0f});
         }},
        {"the rectangle moved",
         [&] {
             layer(Layer::Selections).ClearAllTiles();
             match->board.Rect(Layer::Selections, 2, 20, 3, 3, red);
         }},
        {"a theme: another background and camera colour",
         [&] {
             match->board.Fill(Layer::Map, theme);
             match->board.camera().backgroundColor = {0.3f, 0.1f, 0.2f, 1.0f};
         }},
        {"a smaller board, framed again",
         [&] {
             for (Layer which : {Layer::Map, Layer::Players, Layer::Markers}) {
                 layer(which).ClearAllTiles();
             }
             for (int y = 0; y < 20; ++y) {
                 for (int x = 0; x < 20; ++x) {
                     layer(Layer::Map).SetTile({x, y, 0}, back);
                 }
             }
             match->board.Rect(Layer::Players, 0, 0, 5, 5, blue);
             // The camera shrinks by the same 20 / 30 as the board, so each cell changes its size
             // and place on the output and no old cell picture fits.
             match->board.camera().orthographicSize *= 20.0f / 30.0f;
         }},
        {"the rectangle outlined and captioned",
         [&] {
             // No tile changes here, but an outline or a caption moves the layer out of the cache,
             // so its old picture must also go from the kept board.
             layer(Layer::Selections).outline = Platform::TileLayer::Outline::Dashed;
             layer(Layer::Selections).caption = "+9";
         }},
        {"a cell under the outlined rectangle",
         [&] {
             // The rectangle from the earlier step covers columns 2 to 4 and rows 20 to 22, so (3,
             // 21) lies below its middle. The cell must be refreshed in the cache while the
             // rectangle is drawn over it.
             layer(Layer::Players).SetTile({3, 21, 0}, red);
         }},
    };
    for (const Change& change : changes) {
        // A failing step doesn't stop the loop, but later steps keep its change, so the first
        // failure is the one to look at.
        change.apply();
        EXPECT_TRUE(CachedEqualsRepaint()) << "after " << change.what;
    }
}

// What a frame draws follows what changed: no cell when nothing did, the layers of one cell
// when one did.
TEST_F(BoardCacheTest, AFrameDrawsOnlyTheCellsThatChanged) {
    cached->Render(match->scene);
    // The background alone has 30 * 30 = 900 cells, so a first frame that draws everything must go
    // above that.
    EXPECT_GT(cached->lastFrame().tiles, 900);
    cached->Render(match->scene);
    EXPECT_EQ(cached->lastFrame().tiles, 0);
    layer(Layer::Players).SetTile({20, 5, 0}, layer(Layer::Players).GetTile({0, 0, 0}));
    cached->Render(match->scene);
    // The cell is painted again from the bottom layer up, so one changed tile costs two draws.
    EXPECT_EQ(cached->lastFrame().tiles, 2) << "the background and the new territory";
}

// A layer drawn each frame, outlined or captioned stays out of the cache with everything
// drawn after it, so changing it costs no repaint of the board.
TEST_F(BoardCacheTest, LayersDrawnEachFrameStayOutOfTheCache) {
    layer(Layer::Mask).drawnEachFrame = true;
    // This frame fills the cache, so the next one shows only what the two changes cost.
    cached->Render(match->scene);
    layer(Layer::Mask).color({1.0f, 0.0f, 0.0f, 1.0f});
    layer(Layer::Selections).SetTile({0, 0, 0}, layer(Layer::Selections).GetTile({12, 12, 0}));
    cached->Render(match->scene);
    // If either change had reached the cached board, the count would include background cells as
    // well.
    EXPECT_EQ(cached->lastFrame().tiles, 30 + 31) << "the mask and the selection only";
    EXPECT_TRUE(CachedEqualsRepaint());
}

// A window that changes size: the cache follows the new output.
TEST(BoardCacheWindowTest, AfterAResizeTheCachedBoardEqualsAFullRepaint) {
    SdlRuntime::UseHeadlessDrivers();
    auto runtime = std::make_unique<SdlRuntime>(0);
    ASSERT_TRUE(runtime->ok()) << runtime->error();
    SDL_Window* window = SDL_CreateWindow("cache", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    Platform::Time::Reset();
    Platform::Screen::SetSize(540, 960);
    {
        auto match = std::make_unique<MatchScene>();
        Renderer cached(sdl);
        Renderer full(sdl);
        full.cacheBoard(false);
        cached.Render(match->scene);
        // The first size is larger with the same proportions, while the second is smaller and also
        // changes them from 9:16 to 3:5.
        for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{300, 500}}) {
            SDL_SetWindowSize(window, width, height);
            SDL_PumpEvents();
            cached.Render(match->scene);
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(sdl, &w, &h);
            // Without a real change of output size the comparison would pass and prove nothing
            // about resizing.
            ASSERT_EQ(w, width);
            const auto fromCache = ReadPixels(sdl);
            EXPECT_GT(cached.lastFrame().tiles, 900) << "a new size draws the board anew";
            full.Render(match->scene);
            EXPECT_TRUE(SamePixels(fromCache, ReadPixels(sdl), w)) << width << " x " << height;
        }
        // The scene goes before the renderers, which end with this block. They have to be gone
        // before the SDL renderer and the window are destroyed below.
        match.reset();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
