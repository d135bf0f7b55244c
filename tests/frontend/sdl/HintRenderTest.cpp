#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "board/MapManager.h"
#include "match/PlacementHint.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

namespace ZC = Orvel::Game::ZoneControl;
using Phase = ZC::PlayerManager::TurnPhase;

// The hint as the window draws it: one human against one bot on the 15 x 15 board, the
// human's rolls given by the test.
class HintRenderTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        const WindowCase& c = GetParam();
        window = std::make_unique<GameWindow>(c.width, c.height, 7,
                                              [&c](Platform::PreferenceStore& store) {
                                                  store.SetString("currentLang", c.language);
                                                  store.SetInt("GDPR_Accepted", 1);
                                                  store.SetInt("savedMapSize", 0);
                                                  store.SetInt("savedTotal", 2);
                                                  store.SetInt("savedSplit", 1);
                                                  store.SetInt("configAutoDices", 0);
                                                  store.SetInt("configPlacementHint", 1);
                                                  store.SetInt("configAllowUndo", 1);
                                              });
        ASSERT_TRUE(window->ok()) << window->error();
        window->Frame();
    }
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        window.reset();
    }
    bool HumanRolls(Platform::IntPair roll) {
        ZC::PlayerManager& players = *window->game().playerManager;
        if (!window->FramesUntil(
                [&] {
                    return players.currentID == 0 && players.turnPhase() == Phase::WaitingForRoll;
                },
                600)) {
            return false;
        }
        // The roll button is tapped; the dice land where the test says.
        if (!window->Tap("RollButton") || players.turnPhase() != Phase::Rolling) {
            return false;
        }
        players.GotDices(0, roll);
        window->Frame();
        return true;
    }
    Pixel CellPixel(Platform::CellPos cell) {
        const GameWindow::Point at = window->CellPoint(cell);
        return window->target().PixelAt(at.x, at.y);
    }

    // Pixels across a cell: a 3 x 3 grid of points inside it.
    std::vector<Pixel> CellPixels(Platform::CellPos cell) {
        const GameWindow::Point middle = window->CellPoint(cell);
        const GameWindow::Point next = window->CellPoint({cell.x + 1, cell.y + 1, 0});
        const int step = std::max(1, std::abs(next.x - middle.x) / 3);
        std::vector<Pixel> pixels;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                pixels.push_back(
                    window->target().PixelAt(middle.x + dx * step, middle.y + dy * step));
            }
        }
        return pixels;
    }

    // A walled-in bot's search reports it, then the bot skips.
    Platform::CaptureLog log;
    std::unique_ptr<GameWindow> window;
};

// A shaded free cell is drawn unlike an unshaded one, the growth markers still show over the
// shade, and the line under the board tells of a roll that fits nowhere, drawn whole, as is the
// undo button.
TEST_P(HintRenderTest, TheShadeIsDrawnAndTheNoPlaceLineFits) {
    auto& game = window->game();
    ASSERT_TRUE(window->Tap("CustomGameButton"));
    ASSERT_TRUE(ScreenShown(*window, "ConfigScreen"));
    ASSERT_TRUE(window->Tap("StartButton"));
    ASSERT_TRUE(ScreenShown(*window, "MatchScreen"));
    ASSERT_TRUE(HumanRolls({3, 2}));
    ASSERT_TRUE(window->Tap("ConfirmButton"));
    ASSERT_TRUE(HumanRolls({3, 3}));  // legal where it lies: it reaches past the first
    // The undo button beside the history, shown with its setting, keeps its word whole.
    Platform::GameObject* undo = window->scene().Find("UndoButton");
    ASSERT_TRUE(undo && undo->activeInHierarchy());
    ExpectTextsDrawnWhole(*window, *undo);
    ASSERT_EQ(game.playerManager->turnPhase(), Phase::Placing);
    window->Frame();

    // A free cell without a marker, under the shade or not, away from the rectangle.
    const auto* hint = window->scene().FindFirst<ZC::PlacementHint>();
    const Platform::TileLayer& markers = *game.map->layer_markers;
    const Platform::TileLayer& territory = *game.map->layer_players;
    auto plain = [&](Platform::CellPos cell) {
        return !markers.HasTile(cell) && !territory.HasTile(cell) &&
               !game.map->layer_selections->HasTile(cell);
    };
    std::optional<Platform::CellPos> shaded;
    for (const auto& cell : hint->Shaded()) {
        if (plain({cell.x, cell.y, 0})) {
            shaded = Platform::CellPos{cell.x, cell.y, 0};
            break;
        }
    }
    ASSERT_TRUE(shaded.has_value());
    const Platform::CellPos unshaded{game.map->mapSize.x / 2 + 3, game.map->mapSize.y / 2, 0};
    ASSERT_TRUE(plain(unshaded));
    for (const auto& cell : hint->Shaded()) {
        ASSERT_FALSE(cell.x == unshaded.x && cell.y == unshaded.y);
    }
    EXPECT_FALSE(Near(CellPixel(*shaded), CellPixel(unshaded), 8)) << "the shade is not drawn";

    ASSERT_TRUE(window->Tap("ConfirmButton"));
    ASSERT_TRUE(window->FramesUntil(
        [&] {
            return game.playerManager->currentID == 0 &&
                   game.playerManager->turnPhase() == Phase::WaitingForRoll;
        },
        600));
    game.map->FillPlayerRect(game.playerManager->playerInfos[1]->playerTemplate->data.tile,
                             {0, 0, game.map->mapSize.x, game.map->mapSize.y}, false, false);
    ASSERT_TRUE(HumanRolls({1, 3}));
    window->Frame();
    Platform::GameObject* line = window->scene().Find("TurnCue");
    ASSERT_NE(line, nullptr);
    const std::string text = line->GetComponent<Platform::Text>()->text;
    EXPECT_NE(text.find("1 x 3"), std::string::npos) << text;
    ExpectTextsDrawnWhole(*window, *line);
    for (const std::string& error : log.Texts(Platform::LogLevel::Error)) {
        EXPECT_EQ(error, "markerPlaces.Count = 0");
    }
}

// A taken cell in reach of the roll keeps its owner's colour: only thin stripes lie over it,
// while a free cell the roll can gain is shaded.
TEST_P(HintRenderTest, TakenCellsInReachKeepTheirColour) {
    auto& game = window->game();
    ASSERT_TRUE(window->Tap("CustomGameButton"));
    ASSERT_TRUE(ScreenShown(*window, "ConfigScreen"));
    ASSERT_TRUE(window->Tap("StartButton"));
    ASSERT_TRUE(ScreenShown(*window, "MatchScreen"));
    ASSERT_TRUE(HumanRolls({3, 2}));
    ASSERT_TRUE(window->Tap("ConfirmButton"));
    ASSERT_TRUE(window->FramesUntil(
        [&] {
            return game.playerManager->currentID == 0 &&
                   game.playerManager->turnPhase() == Phase::WaitingForRoll;
        },
        600));
    window->Frame();
    // Every cell of the human's as drawn before the roll.
    const Platform::TileRef human = game.playerManager->playerInfos[0]->playerTemplate->data.tile;
    std::map<std::pair<int, int>, std::vector<Pixel>> before;
    game.map->layer_players->ForEachTile([&](Platform::CellPos cell, Platform::TileRef tile) {
        if (tile == human) {
            before[{cell.x, cell.y}] = CellPixels(cell);
        }
    });
    ASSERT_EQ(before.size(), 6u);

    ASSERT_TRUE(HumanRolls({4, 1}));
    window->Frame();
    const auto* hint = window->scene().FindFirst<ZC::PlacementHint>();
    // An owned cell in reach and outside the rectangle lying at the corner.
    std::optional<Platform::CellPos> owned;
    for (const auto& cell : hint->Reached()) {
        const Platform::CellPos at{cell.x, cell.y, 0};
        if (before.count({cell.x, cell.y}) && !game.map->layer_selections->HasTile(at)) {
            owned = at;
            break;
        }
    }
    ASSERT_TRUE(owned.has_value());
    const std::vector<Pixel>& was = before[{owned->x, owned->y}];
    const std::vector<Pixel> after = CellPixels(*owned);
    int kept = 0;
    for (std::size_t i = 0; i < was.size(); ++i) {
        kept += Near(after[i], was[i], 8) ? 1 : 0;
    }
    EXPECT_GE(kept, 3) << "the owner's colour is hidden under the hint";
}

INSTANTIATE_TEST_SUITE_P(Windows, HintRenderTest, WindowCases(), WindowCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
