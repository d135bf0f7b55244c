#include <gtest/gtest.h>

#include "FixtureScene.h"
#include "SdlTestSupport.h"
#include "platform/Resources.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Platform::Color;

// A 10 x 10 board in a 200 x 200 picture: cells are 20 pixels, cell (0, 0) at the lower left.
class BoardRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        board = std::make_unique<BoardFixture>(*scene, 10, kWidth, kHeight);
        back = board->MakeTile("back", {0.5f, 0.5f, 0.5f, 1.0f});
        red = board->MakeTile("red", {1.0f, 0.0f, 0.0f, 1.0f});
        blue = board->MakeTile("blue", {0.0f, 0.0f, 1.0f, 1.0f});
        marker = board->MakeTile("marker", {1.0f, 1.0f, 0.0f, 1.0f});
        selection = board->MakeTile("selection", {1.0f, 1.0f, 1.0f, 0.5f});
        diagonals = board->MakeTile("diagonals", {1.0f, 1.0f, 1.0f, 1.0f});
        debug = board->MakeTile("debug", {1.0f, 0.0f, 1.0f, 1.0f});
    }
    void TearDown() override {
        RenderTest::TearDown();
        board.reset();
    }

    // The centre pixel of a cell.
    Pixel Cell(int x, int y) const { return At(x * 20 + 10, y * 20 + 10); }

    std::unique_ptr<BoardFixture> board;
    Platform::TileRef back, red, blue, marker, selection, diagonals, debug;
};

// A board mid-match: each layer is drawn above the ones before it, with its tint.
TEST_F(BoardRenderTest, KnownBoardStateShowsTheExpectedColoursAtChosenCells) {
    board->Fill(Layer::Map, back);
    board->Rect(Layer::Players, 0, 0, 3, 2, red);
    board->Rect(Layer::Players, 7, 7, 3, 3, blue);
    board->layer(Layer::Markers).SetTile({3, 0, 0}, marker);
    board->layer(Layer::Markers).SetTile({1, 1, 0}, marker);  // over red territory
    // The selection over free and blue cells, tinted green as a legal placement.
    board->Rect(Layer::Mask, 5, 5, 3, 3, diagonals);
    board->Rect(Layer::Selections, 5, 5, 3, 3, selection);
    board->layer(Layer::Selections).color({0.0f, 1.0f, 0.0f, 1.0f});
    board->layer(Layer::Mask).color({0.0f, 1.0f, 0.0f, 0.0f});  // the copy shows nothing here
    board->layer(Layer::Debug).SetTile({9, 0, 0}, debug);
    Draw();

    struct Expect {
        int x, y;
        Pixel colour;
        const char* what;
    };
    const Expect cells[] = {
        {4, 4, Rgb(128, 128, 128), "background"},
        {0, 0, Rgb(255, 0, 0), "red territory"},
        {2, 1, Rgb(255, 0, 0), "red territory, last cell"},
        {9, 9, Rgb(0, 0, 255), "blue territory"},
        {3, 0, Rgb(255, 255, 0), "marker on a free cell"},
        {1, 1, Rgb(255, 255, 0), "marker over territory"},
        {5, 5, Rgb(64, 191, 64), "half-clear green selection over the background"},
        {7, 7, Rgb(0, 128, 128), "half-clear green selection over blue"},
        {9, 0, Rgb(255, 0, 255), "debug overlay on top"},
    };
    for (const Expect& e : cells) {
        EXPECT_TRUE(Near(Cell(e.x, e.y), e.colour))
            << e.what << " at (" << e.x << ", " << e.y << ")";
    }
}

// Cells under an opaque tile of a later layer are not copied at all; anything see-through
// above them (a clear tint, a half-clear tile) still lets them show.
TEST_F(BoardRenderTest, CellsUnderOpaqueTilesAreSkippedButShowThroughClearOnes) {
    board->Fill(Layer::Map, back);
    board->Rect(Layer::Players, 0, 0, 10, 5, red);        // hides half the background
    board->Rect(Layer::Markers, 0, 5, 10, 1, selection);  // half-clear: hides nothing
    board->Rect(Layer::Mask, 0, 6, 10, 1, diagonals);     // opaque tile, clear tint
    board->layer(Layer::Mask).color({1.0f, 1.0f, 1.0f, 0.5f});
    Draw();

    EXPECT_EQ(renderer->lastFrame().tiles, 100 + 50 + 10 + 10 - 50);
    EXPECT_TRUE(Near(Cell(4, 2), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(Cell(4, 5), Rgb(191, 191, 191)));  // white at half over grey
    EXPECT_TRUE(Near(Cell(4, 6), Rgb(191, 191, 191)));
    EXPECT_TRUE(Near(Cell(4, 8), Rgb(128, 128, 128)));
}

TEST_F(BoardRenderTest, LayerTintMultipliesItsTilesAndNeighbouringCellsLeaveNoSeam) {
    board->Fill(Layer::Map, back);
    board->Fill(Layer::Players, red);
    board->layer(Layer::Players).color({0.5f, 1.0f, 1.0f, 1.0f});
    Draw();
    EXPECT_TRUE(Near(Cell(3, 3), Rgb(128, 0, 0)));
    // The last pixel of one cell and the first of the next are both territory.
    EXPECT_TRUE(Near(At(19, 10), Rgb(128, 0, 0)));
    EXPECT_TRUE(Near(At(20, 10), Rgb(128, 0, 0)));
}

TEST_F(BoardRenderTest, OnlyWhatTheCameraSeesIsDrawnOverItsBackgroundColour) {
    board->camera().backgroundColor = {0.0f, 0.2f, 0.4f, 1.0f};
    board->Rect(Layer::Players, 0, 0, 1, 1, red);
    // Half as many world units on screen: cell (0, 0) now covers 40 x 40 pixels.
    board->camera().orthographicSize = 2.5f;
    board->camera().gameObject()->localPosition = {2.5f, 2.5f, -10.0f};
    Draw();
    EXPECT_TRUE(Near(At(30, 30), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(50, 30), Rgb(0, 51, 102)));
    EXPECT_EQ(renderer->lastFrame().tiles, 1);
}

TEST_F(BoardRenderTest, SpriteTilesDrawTheirPictureTintedByTileAndLayer) {
    // The generated territory tiles have a dark frame and the player's colour inside.
    const Platform::Sprite* sprite = Platform::Resources::LoadSprite("Sprites/Players/Tiles/Blue");
    ASSERT_NE(sprite, nullptr) << "run zc_artgen to make the game's pictures";
    board->Fill(Layer::Players, board->MakeTile("blue", Color::White(), sprite));
    Draw();
    const Pixel inside = At(2 * 20 + 2, 2 * 20 + 10);  // left part of a cell, off the symbol
    const Pixel edge = At(2 * 20, 2 * 20 + 10);
    EXPECT_GT(inside.b, 150) << inside;
    EXPECT_LT(edge.b + edge.g + edge.r, inside.b + inside.g + inside.r) << edge;

    board->layer(Layer::Players).color({1.0f, 1.0f, 1.0f, 0.0f});
    Draw();
    EXPECT_TRUE(Near(Cell(2, 2), Rgb(0, 0, 0))) << "a clear layer tint hides the layer";
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
