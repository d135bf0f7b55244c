#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "board/MapManager.h"
#include "core/themes/ThemeManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/TileLayer.h"
#include "scenes/SceneCatalogue.h"
#include "support/ColourDifference.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using ZoneControl::Testing::Ciede2000;
using ZoneControl::Testing::Lab;
using ZoneControl::Testing::LabFromSrgb;

// Two territories must be told apart at a glance: at the end of a match a board of two close
// looks reads as one colour.
constexpr double kLeastDifference = 20.0;

// Every look a match can be given (the free ones and every shop look, all owned here) on the
// board of a real window, in every theme: each look in turn covers the whole board, and the
// mean of what the window shows of its territory is compared with every other look's.
class LookColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<GameWindow>(540, 960, 3, [](Platform::PreferenceStore& store) {
            store.SetInt("GDPR_Accepted", 1);
            store.SetInt("savedMapSize", 0);
            store.SetInt("LookViolet", 1);
            store.SetInt("LookTeal", 1);
        });
        ASSERT_TRUE(window->ok()) << window->error();
        ASSERT_TRUE(QuickMatchToTheRoll(*window));
    }
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        window.reset();
    }

    // The board covered by `look`'s territory alone, with nothing drawn over it, and the mean
    // of the pixels over whole cells of its inside (away from the interface around it).
    Lab TerritoryMean(const Orvel::Game::ZoneControl::PlayerTemplate& look) {
        Orvel::MultiMap::MapManager& map = *window->game().map;
        for (Platform::TileLayer* layer :
             map.grid->gameObject()->GetComponentsInChildren<Platform::TileLayer>(true)) {
            if (layer != map.layer_map && layer != map.layer_players) {
                layer->ClearAllTiles();
            }
        }
        for (int x = 0; x < map.mapSize.x; ++x) {
            for (int y = 0; y < map.mapSize.y; ++y) {
                map.layer_players->SetTile({x, y, 0}, look.tile);
            }
        }
        window->Frame();
        // From the middle of one cell to the middle of another spans whole cells.
        const GameWindow::Point a = window->CellPoint({2, 2, 0});
        const GameWindow::Point b = window->CellPoint({map.mapSize.x - 2, map.mapSize.y - 2, 0});
        double r = 0.0;
        double g = 0.0;
        double bl = 0.0;
        int count = 0;
        for (int y = std::min(a.y, b.y); y < std::max(a.y, b.y); ++y) {
            for (int x = std::min(a.x, b.x); x < std::max(a.x, b.x); ++x) {
                const Pixel p = window->target().PixelAt(x, y);
                r += p.r;
                g += p.g;
                bl += p.b;
                ++count;
            }
        }
        const double scale = 255.0 * static_cast<double>(count);
        return LabFromSrgb(r / scale, g / scale, bl / scale);
    }

    std::unique_ptr<GameWindow> window;
};

TEST_F(LookColoursTest, EveryTwoLooksDifferAtAGlanceInEveryTheme) {
    const auto& catalogue = window->game().playerManager->playerTemplates;
    ASSERT_EQ(catalogue.size(),
              Scenes::Builders::kLooks.size() + Scenes::Builders::kShopLooks.size())
        << "every look a match can draw is checked";
    auto* themes = Orvel::Core::ThemeSystem::ThemeManager::instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->themes.size(), Scenes::Builders::kThemeLooks.size());
    for (std::size_t theme = 0; theme < themes->themes.size(); ++theme) {
        themes->ApplyTheme(static_cast<int>(theme), false);
        std::vector<Lab> means;
        for (const auto* look : catalogue) {
            means.push_back(TerritoryMean(look->data));
        }
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            for (std::size_t j = i + 1; j < catalogue.size(); ++j) {
                EXPECT_GE(Ciede2000(means[i], means[j]), kLeastDifference)
                    << catalogue[i]->data.name << " against " << catalogue[j]->data.name
                    << " in the " << themes->themes[theme].name << " theme";
            }
        }
    }
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
