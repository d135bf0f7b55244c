#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "SceneSteps.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using SceneSteps::Press;
using SceneSteps::StepUntilShown;

namespace {

// The drawn looks of every way a match is started: the "?" slots of the configuration screen
// (one human, three bots), a quick match and a match of bots only. Each is drawn from the
// scene's catalogue of looks (the one whose every two looks are checked to differ at a glance),
// no two players of one match share a look, and over a few seeds every look of the catalogue
// is drawn, the shop's owned looks too: none is drawn from outside the checked list.
TEST(LookDistinctionTest, EveryDrawnLookComesFromTheCheckedCatalogue) {
    struct Start {
        const char* name;
        int total;
        int split;
        bool quick;
    };
    const Start starts[] = {
        {"\"?\" slots", 4, 1, false},
        {"quick match", 4, 1, true},
        {"bots only", 4, 0, false},
    };
    for (const Start& start : starts) {
        // By name: every run builds its own scene with its own catalogue.
        std::set<std::string> drawn;
        std::size_t catalogueSize = 0;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            SceneSteps::ForgetStore forget;
            Platform::MemoryPreferenceStore store;
            store.SetInt("GDPR_Accepted", 1);
            store.SetInt("savedTotal", start.total);
            store.SetInt("savedSplit", start.split);
            store.SetInt("LookViolet", 1);
            store.SetInt("LookTeal", 1);
            Platform::Time::Reset();
            Platform::Random::Seed(seed);
            Platform::Scene scene;
            GameScene game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
            Platform::HeadlessDriver driver{scene, 0.1f};
            driver.Step(1);
            if (start.quick) {
                Press(scene, "FastGameButton");
            } else {
                Press(scene, "CustomGameButton");
                ASSERT_TRUE(StepUntilShown(driver, game, "ConfigScreen")) << start.name;
                Press(scene, "StartButton");
            }
            ASSERT_TRUE(StepUntilShown(driver, game, "MatchScreen")) << start.name;
            const auto& catalogue = game.playerManager->playerTemplates;
            catalogueSize = catalogue.size();
            std::set<const Orvel::Game::ZoneControl::PlayerTemplateScriptable*> match;
            for (const auto& player : game.playerManager->playerInfos) {
                if (player->type == Orvel::Game::ZoneControl::PlayerInfo::Type::None) {
                    continue;
                }
                const auto* look = player->playerTemplate;
                EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), look), catalogue.end())
                    << start.name << ", seed " << seed << ": " << player->name;
                EXPECT_TRUE(match.insert(look).second)
                    << start.name << ", seed " << seed << ": a look drawn twice";
            }
            for (const auto* look : match) {
                drawn.insert(look ? look->data.name : std::string());
            }
        }
        EXPECT_EQ(drawn.size(), catalogueSize) << start.name;
    }
}

}  // namespace
