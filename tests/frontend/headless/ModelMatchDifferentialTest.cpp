/*
 * Plays each numbered bot match twice from one setup and one seed, first on the model alone and
 * then through the scene, and compares the two. The model's run leaves a record of its turns; the
 * scene's turn callback walks that record in step, lays each recorded placement on a replay board
 * and compares dice, scores, lives and territory. The final results are compared as well. A
 * separate test checks that the two random generators give equal draws, since one differing draw
 * would send the matches apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "MatchLogCheck.h"
#include "board/MapManager.h"
#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/ModelMatchRunner.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "model/Board.h"
#include "model/BotMatch.h"
#include "model/MatchRules.h"
#include "platform/Random.h"
#include "platform/TileLayer.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Frontend::Headless;
namespace Model = ZoneControl::Model;

namespace {

// A thousand bot matches, each played through the scene and frame loop and on the model
// alone, must agree turn by turn. Shards let ctest spread them over its workers.
constexpr int kShards = 10;
// Shard s plays matches s * 100 to s * 100 + 99, so the shards cover 0 to 999 without overlap. The
// match number alone fixes setup and seed, whichever worker plays it.
constexpr int kMatchesPerShard = 100;

// Seat counts, board sizes and rules vary with the match number, so every combination of
// players and size meets every rule set; some matches have bots of other levels.
MatchSetup SetupFor(int match) {
    // The index moves on once every 12 matches, after all three seat counts have met all four
    // sizes, so a full round takes 13 * 12 = 156 matches. Adding or moving a set changes which
    // rules a given match number plays.
    static const std::vector<std::vector<std::string>> ruleSets = {
        {},
        {"checkOther"},
        {"checkTheir"},
        {"clearOther"},
        {"replaceOther"},
        {"checkOther", "checkTheir"},
        {"checkTheir", "clearOther"},
        {"checkOther", "replaceOther", "useAutoPlace1st"},
        {"clearOther", "replaceOther"},
        {"cornerTouch"},
        {"lastStanding", "checkOther"},
        {"fullBoardEnds", "replaceOther"},
        {"cornerTouch", "lastStanding", "fullBoardEnds", "checkTheir"},
    };
    MatchSetup setup;
    // Seats change with every match, the size with every third and the rules with every twelfth.
    // Match 139 gets 2 + 1 = 3 players, 15 + 5 * (46 % 4) = 25 cells a side and rule set 139 / 12
    // % 13 = 11, fullBoardEnds with replaceOther.
    setup.players = 2 + match % 3;
    setup.size = 15 + 5 * (match / 3 % 4);
    setup.rules = ruleSets[static_cast<std::size_t>(match / 12 % ruleSets.size())];
    // Every fifth match has stronger bots, turned round the seats as in a run.
    static const std::vector<std::vector<Model::BotLevel>> levelSets = {
        {Model::BotLevel::Hard},
        {Model::BotLevel::Normal, Model::BotLevel::Hard},
        {Model::BotLevel::Easy, Model::BotLevel::Normal},
    };
    // Match 139 leaves remainder 4 and takes levelSets[27 % 3], the lone Hard. No list has more
    // than two levels, because a setup with more levels than bots is refused and the smallest
    // match has two.
    if (match % 5 == 4) {
        setup.levels = levelSets[static_cast<std::size_t>(match / 5 % levelSets.size())];
    }
    return setup;
}

// The scene's territory as a model board: each cell's owner is the slot whose tile it holds.
Model::Board SceneBoard(const ZoneControl::Scenes::GameScene& game) {
    const auto& map = *game.map;
    Model::Board board(map.mapSize.x, map.mapSize.y);
    const auto& players = game.playerManager->playerInfos;
    // A tile finds its slot by comparing references, so if two slots shared a tile the later one
    // would own the cell. Cells without a player's tile keep what a new Board gives them, just as
    // on the replay board.
    map.layer_players->ForEachTile([&](Platform::CellPos cell, Platform::TileRef tile) {
        for (std::size_t slot = 0; slot < players.size(); ++slot) {
            const auto* look = players[slot]->playerTemplate;
            if (look && look->data.tile == tile) {
                board.SetOwner({cell.x, cell.y}, static_cast<int>(slot));
            }
        }
    });
    return board;
}

std::string Describe(const Model::BotTurn& turn) {
    return "turn " + std::to_string(turn.turn) + " slot " + std::to_string(turn.slot) + " roll " +
           std::to_string(turn.roll.x) + "x" + std::to_string(turn.roll.y) +
           (turn.skipped ? " skipped" : " placed");
}

// Only seats in play are written, as the arrays also have entries for seats nobody takes. The text
// is for reading a mismatch; equality is decided on the MatchResult itself.
std::string Describe(const MatchResult& result) {
    std::string text = "turns " + std::to_string(result.turns) +
                       (result.finished ? " finished" : " stopped") + ", problems " +
                       std::to_string(result.logProblems);
    for (int slot = 0; slot < result.players; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        text += "; slot " + std::to_string(slot) + " corner " + std::to_string(result.corner[at]) +
                " score " + std::to_string(result.score[at]) + " lives " +
                std::to_string(result.lives[at]) + " skips " + std::to_string(result.skips[at]) +
                " ranked " + std::to_string(result.ranking[at]);
    }
    return text;
}

class ModelMatchDifferentialTest : public ::testing::TestWithParam<int> {};

TEST_P(ModelMatchDifferentialTest, TheModelPlaysTheSceneMatchTurnByTurn) {
    // One check spans all matches of the shard and judges the captured lines in its destructor,
    // when the test ends.
    Testing::MatchLogCheck log;
    const int shard = GetParam();
    for (int k = 0; k < kMatchesPerShard; ++k) {
        const int match = shard * kMatchesPerShard + k;
        const MatchSetup setup = SetupFor(match);
        const std::uint64_t seed = MatchSeeds::ForMatch(0xD1FF, static_cast<std::uint64_t>(match));
        SCOPED_TRACE("match " + std::to_string(match) + ": " + std::to_string(setup.players) +
                     " players on " + std::to_string(setup.size) + ", " +
                     std::to_string(setup.rules.size()) + " rules");

        ModelMatchRunner model(setup);
        Model::BotMatchOutcome played;
        // The model has to play first, because the scene's callback compares against the finished
        // record in played.
        const MatchResult expected = model.Play(static_cast<std::uint64_t>(match), seed, &played);

        // The model's placements laid again on an empty board must give the scene's board
        // after every turn.
        Model::MatchRules rules;
        for (const std::string& rule : setup.rules) {
            Model::EnableRule(rules, rule);
        }
        Model::Board replay(setup.size, setup.size);
        std::size_t turns = 0;
        bool agrees = true;
        MatchRunner scene(setup);
        const MatchResult result = scene.Play(
            static_cast<std::uint64_t>(match), seed,
            [&](const TurnEvent& event, const ZoneControl::Scenes::GameScene& game) {
                // Later turns build on earlier ones, so after the first difference the rest of the
                // match is ignored instead of failing turn after turn. The turn count stops as
                // well, so the length check after Play can fail along with it.
                if (!agrees) {
                    return;
                }
                const std::size_t at = turns++;
                // A scene that plays longer than the model is caught here, before the record is
                // read past its end. One that ends early shows in the count compared after Play.
                if (at >= played.record.size()) {
                    ADD_FAILURE() << "the scene plays turn " << event.turn
                                  << " the model never played";
                    agrees = false;
                    return;
                }
                const Model::BotTurn& turn = played.record[at];
                SCOPED_TRACE(Describe(turn));
                // The placement must be on the replay board before the comparison, since the
                // scene's board already holds it. A skipped turn leaves the replay as it was.
                if (!turn.skipped) {
                    replay.Fill(turn.placed, turn.slot, Model::FillModeOf(rules));
                }
                const auto& infos = game.playerManager->playerInfos;
                // Entries beyond the seats in play stay zero, and the comparison covers all four.
                std::array<int, 4> scores{};
                std::array<int, 4> lives{};
                for (int slot = 0; slot < setup.players; ++slot) {
                    scores[static_cast<std::size_t>(slot)] =
                        infos[static_cast<std::size_t>(slot)]->Score();
                    lives[static_cast<std::size_t>(slot)] =
                        infos[static_cast<std::size_t>(slot)]->Life();
                }
                // The cheap comparisons come first and the chain stops at the first false one, so
                // the scene's layer is walked only when all the numbers agree.
                agrees = event.turn == turn.turn && event.slot == turn.slot &&
                         event.dice.x == turn.roll.x && event.dice.y == turn.roll.y &&
                         event.skipped == turn.skipped && scores == turn.scores &&
                         lives == turn.lives && SceneBoard(game) == replay;
                EXPECT_TRUE(agrees) << "scene: turn " << event.turn << " slot " << event.slot
                                    << " roll " << event.dice.x << "x" << event.dice.y
                                    << (event.skipped ? " skipped" : " placed") << ", score "
                                    << event.score << ", lives " << event.lives;
            });
        EXPECT_EQ(turns, played.record.size());
        EXPECT_TRUE(result == expected)
            << "scene: " << Describe(result) << "\nmodel: " << Describe(expected);
        if (!agrees || result != expected) {
            return;  // one diverging match says enough
        }
    }
}

// The model's generator and the game's make the same draws from the same seed, integer and
// real alike, including ranges whose rejection step can repeat a draw.
TEST(ModelRandomTest, DrawsWhatTheGameDrawsFromTheSameSeed) {
    const std::uint64_t seed = 0x5EED0123456789ULL;
    Model::SeededRandom model(seed);
    Platform::Random::Seed(seed);
    // The bounds include an equal pair, a negative start and a very wide range. Neither generator
    // is seeded again between draws, so a range that used up one draw more on one side would also
    // upset the draws after it.
    const int ranges[][2] = {{0, 1}, {1, 7}, {5, 10}, {0, 8}, {-3, 3}, {4, 4}, {0, 1 << 30}};
    for (int round = 0; round < 200; ++round) {
        for (const auto& range : ranges) {
            ASSERT_EQ(model.Range(range[0], range[1]), Platform::Random::Range(range[0], range[1]));
        }
        ASSERT_EQ(model.Value(), Platform::Random::Value());
    }
}

// Range leaves out its end, so the parameters are 0 to 9.
INSTANTIATE_TEST_SUITE_P(Shards, ModelMatchDifferentialTest, ::testing::Range(0, kShards));

}  // namespace
