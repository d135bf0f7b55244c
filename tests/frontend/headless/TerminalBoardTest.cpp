/*
 * Checks the text drawing of a small board, plain and coloured.
 */
#include <gtest/gtest.h>

#include "frontend/headless/TerminalBoard.h"
#include "platform/Scene.h"
#include "platform/TileLayer.h"

using namespace ZoneControl::Frontend::Headless;

TEST(TerminalBoardTest, DrawsTheTopRowFirstWithOneLetterPerOwner) {
    Platform::Scene scene;
    auto* layer = scene.CreateObject("players")->AddComponent<Platform::TileLayer>();
    const Platform::Tile red{"red"}, blue{"blue"}, stray{"stray"};
    layer->SetTile({0, 0, 0}, &red);
    layer->SetTile({2, 1, 0}, &blue);
    layer->SetTile({1, 1, 0}, &stray);
    const std::vector<PlayerGlyph> players = {TerminalBoard::GlyphFor(0, &red),
                                              TerminalBoard::GlyphFor(1, &blue)};

    // Row y = 1 is printed first. The stray tile at (1, 1) belongs to no listed player and shows
    // as #, an empty cell as a dot.
    EXPECT_EQ(TerminalBoard::Render(*layer, {3, 2}, players, false), ". # B\nA . .\n");
    // A size of 1 x 1 cuts the picture down to cell (0, 0).
    EXPECT_EQ(TerminalBoard::Render(*layer, {1, 1}, players, true), "\x1b[91mA\x1b[0m\n");
}
