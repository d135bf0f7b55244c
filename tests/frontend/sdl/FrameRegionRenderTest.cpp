#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GameWindowFixture.h"
#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplate.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The game drawn as the window draws it (only what changed, into the frame it kept) next to
// a full repaint of the same scene by a renderer of its own: after every frame both pictures
// must be the same, pixel for pixel.
class FrameRegion : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<GameWindow>(kWidth, kHeight, 7, [](Platform::PreferenceStore& s) {
            s.SetInt("GDPR_Accepted", 1);
            s.SetInt("savedMapSize", 1);
        });
        ASSERT_TRUE(window->ok()) << window->error();
        window->drawChangesOnly = true;
        repainted = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        full = std::make_unique<Renderer>(repainted->renderer());
    }

    ::testing::AssertionResult SameAfterFrame() {
        window->Frame();
        return Same();
    }

    // False, with where, when the kept picture is not the repainted one.
    ::testing::AssertionResult Same() {
        ++counts[static_cast<int>(window->lastDrawn())];
        full->Render(window->scene());
        SDL_Surface* kept = window->target().surface();
        SDL_Surface* whole = repainted->surface();
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = static_cast<const std::uint8_t*>(kept->pixels) + y * kept->pitch;
            const auto* b = static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch;
            if (std::memcmp(a, b, static_cast<std::size_t>(kWidth) * 4) != 0) {
                int x = 0;
                while (std::memcmp(a + x * 4, b + x * 4, 4) == 0) {
                    ++x;
                }
                std::uint32_t pa = 0, pb = 0;
                std::memcpy(&pa, a + x * 4, 4);
                std::memcpy(&pb, b + x * 4, 4);
                return ::testing::AssertionFailure()
                       << std::hex << pa << " vs " << pb << std::dec << " first difference at ("
                       << x << ", " << y << ") after frame " << frames;
            }
        }
        ++frames;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult SameForFrames(int count) {
        for (int i = 0; i < count; ++i) {
            if (auto same = SameAfterFrame(); !same) {
                return same;
            }
        }
        return ::testing::AssertionSuccess();
    }

    Scenes::GameScene& game() { return window->game(); }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<OffscreenTarget> repainted;
    std::unique_ptr<Renderer> full;
    int frames = 0;
    int counts[3] = {0, 0, 0};  // by Renderer::Drawn
};

// The menu's drifting squares, a tap into a match, the board and its rectangle moved by taps,
// and captured cells: every frame drawn by regions equals the full repaint, and the regions
// and the skipped frames both happened.
TEST_F(FrameRegion, KeptFrameDrawnWhereItChangedEqualsAFullRepaint) {
    ASSERT_TRUE(SameForFrames(60));  // a second of the menu
    EXPECT_GT(counts[static_cast<int>(Renderer::Drawn::Region)], 0);
    EXPECT_GT(counts[static_cast<int>(Renderer::Drawn::Nothing)], 0);

    game().playerManager->configAutoDices(false);
    ASSERT_TRUE(window->Tap("FastGameButton"));
    for (int i = 0; i < 200 && game().playerManager->turnPhase() != Phase::WaitingForRoll; ++i) {
        ASSERT_TRUE(SameAfterFrame());
    }
    ASSERT_EQ(game().playerManager->turnPhase(), Phase::WaitingForRoll);
    ASSERT_TRUE(SameForFrames(30));
    game().playerManager->PlayerDices();
    for (int i = 0; i < 600 && game().playerManager->turnPhase() != Phase::Placing; ++i) {
        ASSERT_TRUE(SameAfterFrame());
    }
    ASSERT_EQ(game().playerManager->turnPhase(), Phase::Placing);

    auto* map = game().map;
    map->moveSelectionByTile = false;
    map->moveSelectionToPress = true;
    for (const Platform::CellPos cell : {Platform::CellPos{5, 5, 0}, Platform::CellPos{9, 3, 0}}) {
        window->Press(window->CellPoint(cell));
        ASSERT_TRUE(Same());
        window->Release(window->CellPoint(cell));
        ASSERT_TRUE(Same());
        ASSERT_TRUE(SameForFrames(3));
    }
    for (int x = 0; x < 4; ++x) {
        const auto player = static_cast<std::size_t>(x % 2);
        map->layer_players->SetTile(
            {x, x, 0}, game().playerManager->playerInfos[player]->playerTemplate->data.tile);
        ASSERT_TRUE(SameForFrames(2));
    }
    EXPECT_GT(counts[static_cast<int>(Renderer::Drawn::Region)], 10);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
