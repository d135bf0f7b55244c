#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "board/MapManager.h"
#include "core/themes/ThemeManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/Log.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
using Platform::CellPos;

double Luminance(const Pixel& p) {
    return (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0;
}

struct Shape {
    int width;
    int height;
};

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.width << "x" << shape.height;
}

// The real match scene at a window shape, a human placing a 3 x 3 rectangle laid over a
// block of one template's territory; the picture of a failed case is kept.
class SelectionRender : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        window = std::make_unique<GameWindow>(
            GetParam().width, GetParam().height, 5,
            [](Platform::PreferenceStore& store) { store.SetInt("GDPR_Accepted", 1); });
        ASSERT_TRUE(window->ok()) << window->error();
        auto& game = window->game();
        game.playerManager->configAutoDices(false);
        window->Frame();
        ASSERT_TRUE(window->Tap("FastGameButton"));
        ASSERT_TRUE(window->FramesUntil(
            [&] { return game.playerManager->turnPhase() == Phase::WaitingForRoll; }, 120));
        game.playerManager->PlayerDices();
        ASSERT_TRUE(window->FramesUntil(
            [&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));
        // The match screen has come up over the menu by then.
        for (int i = 0; i < 60; ++i) {
            window->Frame();
        }
        ASSERT_EQ(game.playerManager->turnPhase(), Phase::Placing);
    }

    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            std::replace(name.begin(), name.end(), '/', '_');
            const auto file = FailureFolder() / (name + ".png");
            std::string error;
            std::filesystem::create_directories(file.parent_path());
            if (window->target().SavePng(file, error)) {
                std::cout << "The failed picture is " << file.string() << "\n";
            }
        }
        window.reset();
    }

    Platform::TileRef TileOf(const std::string& name) {
        for (const auto* entry : window->game().playerManager->playerTemplates) {
            if (entry->data.name == name || entry->name == name) {
                return entry->data.tile;
            }
        }
        return nullptr;
    }

    // A 3 x 3 selection from `at` over a 7 x 7 block of `territory` (none: the free board).
    void Lay(Platform::TileRef territory, bool legal, bool gain, CellPos at = {4, 4, 0}) {
        auto* map = window->game().map;
        map->ClearSelection();
        for (int y = std::max(at.y - 2, 0); y < std::min(at.y + 5, map->mapSize.y); ++y) {
            for (int x = std::max(at.x - 2, 0); x < std::min(at.x + 5, map->mapSize.x); ++x) {
                map->layer_players->SetTile({x, y, 0}, territory);
            }
        }
        map->AddSelection(at, {1, 1}, {3, 3});
        map->SetSelectionLegal(legal);
        map->ShowSelectionGain(gain, 9);
        window->Frame();
    }

    // Window pixel (top-left origin) of a world point.
    GameWindow::Point PixelOf(float x, float y) const {
        const Platform::Vec3 s = window->game().camera->WorldToScreenPoint({x, y, 0.0f});
        return window->FromScreen(s.x, s.y);
    }
    Pixel At(GameWindow::Point p) const { return window->target().PixelAt(p.x, p.y); }

    // The largest luminance step between the territory just outside the selection's right
    // edge and the pixels of the selection's outer band, over the middle cell of that side.
    double EdgeContrast() const {
        const double ground = Luminance(At(PixelOf(7.5f, 5.5f)));
        const GameWindow::Point inside = PixelOf(6.5f, 5.9f);
        const GameWindow::Point edge = PixelOf(7.0f, 5.1f);
        double best = 0.0;
        for (int y = inside.y; y <= edge.y; ++y) {
            for (int x = inside.x; x <= edge.x + 1; ++x) {
                best = std::max(best, std::fabs(Luminance(At({x, y})) - ground));
            }
        }
        return best;
    }

    // Whether some column along the selection's right side, away from its corners,
    // alternates dark and light (the dashes), rather than each being one even band.
    bool EdgeAlternates() const {
        const GameWindow::Point top = PixelOf(6.75f, 6.65f);
        const GameWindow::Point bottom = PixelOf(7.0f, 4.35f);
        for (int x = top.x; x <= bottom.x; ++x) {
            double low = 1.0;
            double high = 0.0;
            for (int y = top.y; y <= bottom.y; ++y) {
                const double l = Luminance(At({x, y}));
                low = std::min(low, l);
                high = std::max(high, l);
            }
            if (low < 0.15 && high > 0.85) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<GameWindow> window;
};

// Legality is readable without telling red from green: over the vermilion and the green
// territory the outline stands out from the cells under it, legal and illegal alike, and the
// two differ in shape (an even band against dashes).
TEST_P(SelectionRender, LegalityOutlineStandsOutOverRedAndGreenTerritory) {
    for (const char* name : {"Red", "Green"}) {
        const Platform::TileRef territory = TileOf(name);
        ASSERT_NE(territory, nullptr) << name;
        for (bool legal : {true, false}) {
            SCOPED_TRACE(std::string(name) + (legal ? " legal" : " illegal"));
            Lay(territory, legal, false);
            EXPECT_GT(EdgeContrast(), 0.45);
            EXPECT_EQ(EdgeAlternates(), !legal);
        }
    }
}

// The same over the free board of every theme.
TEST_P(SelectionRender, LegalityOutlineStandsOutOverEveryThemesBoard) {
    auto* themes = Orvel::Core::ThemeSystem::ThemeManager::instance();
    ASSERT_NE(themes, nullptr);
    for (int theme = 0; theme < 3; ++theme) {
        themes->ApplyTheme(theme, false);
        for (bool legal : {true, false}) {
            SCOPED_TRACE("theme " + std::to_string(theme) + (legal ? " legal" : " illegal"));
            Lay(nullptr, legal, false);
            EXPECT_GT(EdgeContrast(), 0.45);
        }
    }
}

// A box of window pixels, right and bottom exclusive.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Overlaps(const PixelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(const PixelBox& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

void PrintTo(const PixelBox& box, std::ostream* os) {
    *os << "[" << box.left << ", " << box.top << " .. " << box.right << ", " << box.bottom << "]";
}

// The gain caption stands on a dark plate beside the rectangle, level with its middle row,
// inside the board wherever the rectangle lies, never over the rectangle, and goes with it.
TEST_P(SelectionRender, GainCaptionStandsBesideTheRectangleInsideTheBoard) {
    auto* map = window->game().map;
    const int last = map->mapSize.x - 3;
    const int middle = map->mapSize.y / 2 - 1;
    const auto boxOf = [&](float x0, float y0, float x1, float y1) {
        const GameWindow::Point a = PixelOf(x0, y1);
        const GameWindow::Point b = PixelOf(x1, y0);
        return PixelBox{a.x, a.y, b.x, b.y};
    };
    const PixelBox board =
        boxOf(0, 0, static_cast<float>(map->mapSize.x), static_cast<float>(map->mapSize.y));
    struct Case {
        const char* name;
        CellPos at;
        bool beside;  // level with the middle row (a corner may go above or below instead)
    };
    const Case cases[] = {{"left edge", {0, middle, 0}, true},
                          {"right edge", {last, middle, 0}, true},
                          {"top left corner", {0, map->mapSize.y - 3, 0}, false},
                          {"bottom right corner", {last, 0, 0}, false},
                          {"middle", {middle, middle, 0}, true}};
    // Where the plate may land, and some room around the board to see it leave the board.
    const int width = window->target().width();
    const int height = window->target().height();
    const PixelBox search{std::max(board.left - 24, 0), std::max(board.top - 24, 0),
                          std::min(board.right + 24, width), std::min(board.bottom + 24, height)};
    // The drifting backdrop beside the board stands still, so only the caption changes.
    Platform::Time::timeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(nullptr, true, false, c.at);
        std::vector<Pixel> bare;
        for (int y = search.top; y < search.bottom; ++y) {
            for (int x = search.left; x < search.right; ++x) {
                bare.push_back(At({x, y}));
            }
        }
        Lay(nullptr, true, true, c.at);
        PixelBox plate{width, height, 0, 0};
        int changed = 0;
        std::size_t i = 0;
        for (int y = search.top; y < search.bottom; ++y) {
            for (int x = search.left; x < search.right; ++x, ++i) {
                const Pixel now = At({x, y});
                if (std::fabs(Luminance(now) - Luminance(bare[i])) < 0.05) {
                    continue;
                }
                ++changed;
                plate = {std::min(plate.left, x), std::min(plate.top, y),
                         std::max(plate.right, x + 1), std::max(plate.bottom, y + 1)};
            }
        }
        const PixelBox cells =
            boxOf(static_cast<float>(c.at.x), static_cast<float>(c.at.y),
                  static_cast<float>(c.at.x + 3), static_cast<float>(c.at.y + 3));
        ASSERT_GT(changed, 60) << "no plate drawn";
        EXPECT_TRUE(plate.Inside(board))
            << ::testing::PrintToString(plate) << " board " << ::testing::PrintToString(board);
        EXPECT_FALSE(plate.Overlaps(cells))
            << ::testing::PrintToString(plate) << " cells " << ::testing::PrintToString(cells);
        if (c.beside) {
            const int middleRow = (cells.top + cells.bottom) / 2;
            EXPECT_LE(plate.top, middleRow);
            EXPECT_GE(plate.bottom, middleRow);
        }
    }
    Platform::Time::timeScale(1.0f);
    map->FillPlayerSelection(TileOf("Red"), false, false);
    window->Frame();
    EXPECT_EQ(map->layer_selections->caption, "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectionRender,
                         ::testing::Values(Shape{540, 960}, Shape{720, 1280}, Shape{1080, 2400},
                                           Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
