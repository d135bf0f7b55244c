/*
 * Plays matches in a headless game scene and checks what they leave on the board, in the history
 * and in the store. BotMatch builds a seeded scene with bots only, steps it to its finish and
 * copies the outcome into a Played, so that separate runs can be compared. The remaining tests
 * press the menu and configuration controls as a player would, or load the scene through
 * SceneManager. Time and Random are shared by the whole process, so a test that plays a match
 * resets both before it builds the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SceneSteps.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

using namespace ZoneControl::Scenes;
using Orvel::Game::ZoneControl::PlayerInfo;

namespace {

// Holds copies only, so an outcome can still be compared after its scene is gone.
struct Played {
    bool finished = false;
    std::vector<std::string> territory;  // tile name per board cell, row order
    std::vector<std::string> history;    // key and values of every entry
    std::vector<int> ranking;
};

// Walks the players layer with x running fastest, so cell (x, y) lands at index y * mapSize.x + x:
// on a 15 by 15 board, (2, 1) is entry 17. A cell without a tile becomes ".", which keeps the
// indexes aligned with the board.
std::vector<std::string> Territory(const GameScene& game) {
    std::vector<std::string> cells;
    const auto* layer = game.map->layer_players;
    for (int y = 0; y < game.map->mapSize.y; ++y) {
        for (int x = 0; x < game.map->mapSize.x; ++x) {
            const Platform::TileRef tile = layer->GetTile({x, y, 0});
            cells.push_back(tile ? tile->name : ".");
        }
    }
    return cells;
}

using SceneSteps::ForgetStore;

// A seeded match of `players` bots on the board size `sizeId`, played through the frame loop.
class BotMatch {
public:
    BotMatch(std::uint64_t seed, int players, int sizeId, bool interface = false) {
        // Clock and seed come before Build, so that random numbers drawn while building repeat as
        // well.
        Platform::Time::Reset();
        Platform::Random::Seed(seed);
        GameSceneOptions options(store);
        options.fast = true;
        options.buildInterface = interface;
        game = GameSceneBuilder::Build(scene, options);
        game.map->SetMapSize(sizeId);
        game.playerManager->savedTotal(players);
        // A split of 0 leaves every taken slot to a bot, so the match needs no input.
        game.playerManager->savedSplit(0);
        // The listener keeps this pointer, so a BotMatch has to stay where it was constructed.
        game.playerManager->onFinish.AddListener([this] { ++finishes; });
    }

    // Gives true once onFinish has been counted. The step limit turns a match that never ends into
    // false, and so into a failed test rather than a hang.
    bool Run() {
        Platform::HeadlessDriver driver(scene);
        driver.Step(1);
        game.playerManager->fast(false);
        game.flow->RestartMatch();
        return driver.StepUntil([this] { return finishes > 0; }, 20000);
    }

    Played Result() const {
        Played played;
        played.finished = finishes > 0;
        played.territory = Territory(game);
        for (const auto& entry : game.history->entries()) {
            std::string line = entry.key;
            // An entry may come without values and is then its key alone; with the value "2", a
            // skip reads "Plotora/BotSkip 2".
            for (const std::string& value : entry.values.value_or(std::vector<std::string>{})) {
                line += " " + value;
            }
            played.history.push_back(line);
        }
        played.ranking = game.flow->FinishRanking();
        return played;
    }

    // Members are destroyed in reverse order, so the scene goes while the store it was built over
    // still exists, and forget goes last.
    ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    // A count rather than a flag, so that a finish raised twice is noticed.
    int finishes = 0;
};

}  // namespace

TEST(GameSceneTest, SeededBotMatchPlaysToItsFinishWithHonestScoresAndLives) {
    BotMatch match(2024, 4, 1);
    ASSERT_TRUE(match.Run());
    EXPECT_EQ(match.finishes, 1);

    const auto& players = match.game.playerManager->playerInfos;
    const std::vector<std::string> cells = Territory(match.game);
    std::map<int, int> skips;
    for (const auto& entry : match.game.history->entries()) {
        if (entry.key == "Plotora/BotSkip") {
            // The history numbers players from one and the slots count from zero: the value "2"
            // belongs to slot 1.
            ++skips[std::stoi(entry.values->front()) - 1];
        }
    }
    int outOfLives = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const PlayerInfo& player = *players[static_cast<std::size_t>(slot)];
        EXPECT_EQ(player.type, PlayerInfo::Type::Bot);
        const auto owned =
            std::count(cells.begin(), cells.end(), player.playerTemplate->data.tile->name);
        // The score is kept by the match and the owned cells are counted afresh from the board, so
        // a capture that updates only one of the two fails here.
        EXPECT_EQ(player.Score(), owned) << "slot " << slot;
        // A match starts with three lives and a skip costs one, so a player left with 1 life must
        // have two skips in the history.
        EXPECT_EQ(3 - player.Life(), skips[slot]) << "slot " << slot;
        outOfLives += player.Life() == 0 ? 1 : 0;
    }
    EXPECT_EQ(outOfLives, 1);

    // The finish screen shows and ranks by score, then lives.
    const std::vector<int> ranking = match.game.flow->FinishRanking();
    ASSERT_EQ(ranking.size(), 4u);
    // Written as k + 1 < size because size() - 1 would wrap around on an empty ranking.
    for (std::size_t k = 0; k + 1 < ranking.size(); ++k) {
        const PlayerInfo& a = *players[static_cast<std::size_t>(ranking[k])];
        const PlayerInfo& b = *players[static_cast<std::size_t>(ranking[k + 1])];
        // Pairs compare by their first part and then by the second: (60, 2) may stand before (60,
        // 0) but not before (61, 0). Full ties may stand in either order.
        EXPECT_GE(std::pair(a.Score(), a.Life()), std::pair(b.Score(), b.Life()));
    }
    EXPECT_TRUE(match.log.Texts(Platform::LogLevel::Warning).empty());
}

// One game scene at a time: the single components (dice, history) are looked up once and kept.
Played PlayOnce(std::uint64_t seed) {
    // The match is destroyed on return, after Result has copied from it, so successive calls never
    // have two scenes alive.
    BotMatch match(seed, 3, 0);
    EXPECT_TRUE(match.Run());
    return match.Result();
}

TEST(GameSceneTest, TheSameSeedPlaysTheSameMatch) {
    const Played a = PlayOnce(77);
    const Played b = PlayOnce(77);
    EXPECT_EQ(a.territory, b.territory);
    EXPECT_EQ(a.history, b.history);
    EXPECT_EQ(a.ranking, b.ranking);
    // A different seed has to give a different history; otherwise the equalities above would also
    // hold if the seed had no effect.
    EXPECT_NE(a.history, PlayOnce(78).history);
}

using SceneSteps::Press;
using SceneSteps::StepUntilShown;

TEST(GameSceneTest, TheMenuStartsAFastMatchAndItsHumanPlacesWithTheConfirmButton) {
    ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    // Stored before Build, so the scene starts with a remembered size that differs from the first
    // one.
    store.SetInt("savedMapSize", 3);
    Platform::Time::Reset();
    Platform::Random::Seed(5);
    Platform::Scene scene;
    GameScene game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);

    Press(scene, "FastGameButton");
    const auto& players = game.playerManager->playerInfos;
    EXPECT_EQ(players[0]->type, PlayerInfo::Type::Player);
    EXPECT_EQ(players[1]->type, PlayerInfo::Type::Bot);
    // A fast match keeps the remembered board size rather than storing the first one.
    EXPECT_EQ(game.map->mapSize, (Platform::IntPair{30, 30}));
    // The fallback of -1 tells a missing entry apart from a stored size.
    EXPECT_EQ(store.GetInt("savedMapSize", -1), 3);

    // Rolling is automatic by default; the first rectangle lies on the spawn marker.
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            return game.playerManager->turnPhase() ==
                   Orvel::Game::ZoneControl::PlayerManager::TurnPhase::Placing;
        },
        600));
    const std::string& roll = game.history->entries().front().key;
    EXPECT_EQ(roll, "Plotora/PlayerRoll");
    // Taken before the confirm button ends the placement. No cell of a first rectangle was the
    // player's before, so the whole area counts: 3 by 4 cells would score 12.
    const auto area = game.map->GetSelection().size();
    Press(scene, "ConfirmButton");
    EXPECT_EQ(players[0]->Score(), static_cast<int>(area));
    EXPECT_EQ(game.scorePanel->playerScoreUIs[0].scoreText->text, std::to_string(area));

    // Then the bot's turn, and the human's again.
    ASSERT_TRUE(driver.StepUntil([&] { return game.history->entries().size() >= 3; }, 2000));
    EXPECT_EQ(game.history->entries()[1].key, "Plotora/BotRoll");
    // The wait above ends at a third entry, which follows the bot's roll, so its placement has
    // been scored by now.
    EXPECT_GT(players[1]->Score(), 0);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

TEST(GameSceneTest, TheConfigurationScreenStoresItsChoiceAndPlaysIt) {
    ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Platform::Time::Reset();
    Platform::Random::Seed(9);
    Platform::Scene scene;
    GameSceneOptions options(store);
    options.fast = true;
    GameScene game = GameSceneBuilder::Build(scene, options);
    game.playerManager->onFinish.AddListener([] {});
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);

    Press(scene, "CustomGameButton");
    // The sliders are looked up only once their screen is shown, since Find gives null for hidden
    // objects.
    ASSERT_TRUE(StepUntilShown(driver, game, "ConfigScreen"));
    scene.Find("MapSizeSlider")->GetComponent<Platform::Slider>()->value(0);
    scene.Find("PlayersSlider")->GetComponent<Platform::Slider>()->value(3);
    scene.Find("HumansSlider")->GetComponent<Platform::Slider>()->value(0);
    // Humans stand before the colon and bots after it, here none and all three.
    EXPECT_EQ(scene.Find("HumansValue")->GetComponent<Platform::Text>()->text, "0:3");
    EXPECT_EQ(scene.Find("Player 4"), nullptr);  // three corner icons for three players
    Press(scene, "StartButton");

    // The choice is checked first in the store and then in the running match, since either could
    // change without the other.
    EXPECT_EQ(store.GetInt("savedMapSize", -1), 0);
    EXPECT_EQ(store.GetInt("savedTotal", -1), 3);
    EXPECT_EQ(store.GetInt("savedSplit", -1), 0);
    EXPECT_EQ(game.map->mapSize, (Platform::IntPair{15, 15}));
    EXPECT_EQ(game.playerManager->CountPlayers(), 3);

    ASSERT_TRUE(driver.StepUntil([&] { return game.flow->matchesFinished() == 1; }, 20000));
    EXPECT_TRUE(StepUntilShown(driver, game, "FinishScreen"));
    EXPECT_EQ(game.flow->FinishRanking().size(), 3u);
    for (const std::string& line : log.Texts(Platform::LogLevel::Error)) {
        // The bot search reports a walled-in player, who then skips.
        EXPECT_EQ(line, "markerPlaces.Count = 0");
    }
}

TEST(GameSceneTest, SceneManagerLoadsTheGameSceneAsIndexZero) {
    ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    GameSceneOptions options(store);
    options.buildInterface = false;
    GameSceneBuilder::Register(options);
    // The scene has to exist before the load, whose objects are then found in it.
    Platform::Scene scene;
    ASSERT_TRUE(Platform::SceneManager::LoadSceneNow(0));
    EXPECT_EQ(Platform::SceneManager::SceneName(0), "Game");

    const GameScene game = GameScene::Find(scene);
    // An assertion, because the checks below go through this pointer.
    ASSERT_NE(game.playerManager, nullptr);
    EXPECT_EQ(game.playerManager->map, game.map);
    EXPECT_EQ(game.finishScorePanel->playerScoreUIs.size(), 4u);
    // Players are told apart by their tiles, so no two templates share a tile or a name.
    std::set<const void*> tiles;
    std::set<std::string> names;
    for (const auto* entry : game.playerManager->playerTemplates) {
        tiles.insert({entry->data.tile, entry->data.marker, entry->data.selector});
        names.insert(entry->name);
    }
    EXPECT_EQ(names.size(), 8u);
    // Eight templates with three tiles each make 24 different addresses; a single shared tile
    // would leave 23.
    EXPECT_EQ(tiles.size(), 24u);
    // Nothing of the interface, sound, states or adverts without the interface.
    EXPECT_EQ(game.configSelector, nullptr);
    EXPECT_EQ(game.sounds, nullptr);
    EXPECT_EQ(game.states, nullptr);
    EXPECT_EQ(game.ads, nullptr);
    // The registry outlives this test, while the registered options were made over its local
    // store.
    Platform::SceneManager::ClearRegistry();
}
