/*
 * Tests the text form of a match: WriteMatchState turns a state into JSON, ReadMatchState rebuilds
 * it, and Validate checks a state in memory. The reading and validating functions answer with a
 * reason as text, where an empty string means success. Random states go through the round trip,
 * while hand-made ones are damaged one detail at a time to pin the reason given. The rest covers
 * optional fields, the cap on the history, and seed files kept on disk. Board ownership and player
 * scores must agree in a state that is to be accepted, so the helpers keep them matched.
 */
#include "model/MatchState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ZoneControl::Model {
namespace {

using nlohmann::json;

// A state as a match could leave it: players grown from their corners, scores counted.
MatchState RandomState(std::mt19937& rng) {
    // One wide range serves the whole function, and each use cuts it down with a remainder. Its
    // top, 1048576, stays under the limit of 10000000 that the reader sets for the turn, so raw
    // draws can serve as counters.
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    MatchState state;
    // Gives a side of 15, 20, 25 or 30.
    const int side = 15 + 5 * (pick(rng) % 4);
    state.board = Board(side, side);
    const int count = 2 + pick(rng) % 3;
    // Shuffling all four corners and taking the first few gives each player a different one.
    // Independent draws could repeat a corner, which the reader refuses.
    std::vector<int> corners = {0, 1, 2, 3};
    std::shuffle(corners.begin(), corners.end(), rng);
    for (int i = 0; i < count; ++i) {
        state.players.push_back(
            PlayerState{"template" + std::to_string(pick(rng) % 8), pick(rng) % 2 == 0,
                        corners[static_cast<std::size_t>(i)], 0, pick(rng) % 4});
    }
    const int fills = pick(rng) % 60;
    // The owner is i % count, so the fills go round the players in turn and no owner is an index
    // without a player.
    for (int i = 0; i < fills; ++i) {
        state.board.Fill({pick(rng) % side, pick(rng) % side, 1 + pick(rng) % 6, 1 + pick(rng) % 6},
                         i % count, static_cast<FillMode>(pick(rng) % 3));
    }
    // Scores are taken from the board once all fills are done. A score that differs from the
    // number of owned cells makes the state invalid, so this loop cannot move above the fills.
    for (int i = 0; i < count; ++i) {
        state.players[static_cast<std::size_t>(i)].score = state.board.Count(i);
    }
    state.currentPlayer = pick(rng) % count;
    state.phase = static_cast<TurnPhase>(pick(rng) % 6);
    // About a third of the states keep no roll, so the round trip covers both the absent and the
    // present form.
    if (pick(rng) % 3 != 0) {
        state.roll = Roll{1 + pick(rng) % 6, 1 + pick(rng) % 6};
    }
    // Goes through the registry by pointer to member, so a rule added there is exercised here
    // without touching this test.
    for (const RuleEntry& rule : RuleRegistry()) {
        state.rules.*(rule.flag) = pick(rng) % 2 == 0;
    }
    state.turn = pick(rng);
    for (PlayerState& player : state.players) {
        player.level = static_cast<BotLevel>(pick(rng) % 3);
    }
    state.cycle.step = pick(rng);
    state.cycle.followsHuman = pick(rng) % 2 == 0;
    // Ranges from -1 to side * side. On a board of side 15 the remainder is 0 to 226, giving -1 to
    // 225; -2 would be refused.
    state.cycle.lowestFree = pick(rng) % (side * side + 2) - 1;
    state.cycle.turnsWithoutLow = pick(rng) % 50;
    // Each player is considered once, so the list holds no duplicates, which the reader refuses.
    // The shuffle afterwards makes the order arbitrary, so that a round trip which sorted the list
    // would fail.
    for (int i = 0; i < count; ++i) {
        if (pick(rng) % 3 == 0) {
            state.cycle.outOrder.push_back(i);
        }
    }
    std::shuffle(state.cycle.outOrder.begin(), state.cycle.outOrder.end(), rng);
    if (pick(rng) % 2 == 0) {
        state.cycle.skippedSince = {state.currentPlayer};
    }
    state.game.boardSizes = {"15x15", std::to_string(side) + "x" + std::to_string(side)};
    // Counting down draws the length once, in the initialiser. A draw in the condition would be
    // repeated on each pass.
    for (int i = pick(rng) % 5; i > 0; --i) {
        state.game.templates.push_back("look" + std::to_string(pick(rng) % 9));
    }
    state.quick = pick(rng) % 2 == 0;
    // Stays at three entries or fewer. A history longer than kMaxHistory is cut when written and
    // would no longer compare equal after the round trip.
    for (int i = pick(rng) % 4; i > 0; --i) {
        HistoryEntry entry{"History/Line" + std::to_string(pick(rng) % 5), std::nullopt,
                           std::nullopt};
        if (pick(rng) % 3 != 0) {
            entry.values = std::vector<std::string>{std::to_string(pick(rng) % 4), "x y"};
        }
        if (pick(rng) % 2 == 0) {
            // At most 49, fewer than the 225 cells of the smallest board, since a gain too large
            // for the board is refused.
            entry.gain = pick(rng) % 50;
        }
        state.history.push_back(std::move(entry));
    }
    // The count is zero in about two states out of three, otherwise up to 899.
    state.historySkipped = pick(rng) % 3 == 0 ? pick(rng) % 900 : 0;
    return state;
}

TEST(MatchStateTest, RandomStatesSurviveTheRoundTrip) {
    // The fixed seed lets a failing state come up again in the next run of the same build. The
    // distribution's algorithm is left to the standard library, so another library may produce
    // other states.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        const MatchState state = RandomState(rng);
        // Checked before writing, so a mistake in the generator shows up here and not as a failure
        // of the writer or reader.
        ASSERT_EQ(Validate(state), "") << i;
        const std::string text = WriteMatchState(state);
        MatchState read;
        ASSERT_EQ(ReadMatchState(text, read), "") << text;
        ASSERT_EQ(read, state) << text;
        // Writing the state again must give the identical text, which also catches output that
        // depends on anything equality does not compare.
        EXPECT_EQ(WriteMatchState(read), text);
    }
}

// Each refusal starts from a good text, damages one thing, and must leave the caller's state
// as it was and name the problem.
TEST(MatchStateTest, DamagedTextsAreRefusedWithAReason) {
    MatchState good;
    good.board = Board(15, 15);
    // One cell each, matching the scores of 1 below. Both lie in the first and last rows, so the
    // cases that replace rows 3 and 4 change no owned cell.
    good.board.SetOwner({0, 0}, 0);
    good.board.SetOwner({14, 14}, 1);
    good.players = {{"red", false, 0, 1, 3}, {"blue", true, 2, 1, 2}};
    good.phase = TurnPhase::Placing;
    good.roll = Roll{3, 4};
    good.turn = 5;
    good.game = {{"15x15"}, {"red", "blue"}};
    const std::string text = WriteMatchState(good);
    const json base = json::parse(text);

    struct Case {
        const char* name;
        // Produces a whole text instead of changing a JSON value, because the truncated and empty
        // cases are not JSON at all.
        std::function<std::string()> make;
        const char* reason;  // a piece of the reason
    };
    // Every call edits its own copy, so damage from one case never reaches another. The inner
    // lambda holds change by value because the parameter is gone once edit returns, while base
    // outlives the cases and can be held by reference.
    auto edit = [&base](std::function<void(json&)> change) {
        return [&base, change] {
            json copy = base;
            change(copy);
            return copy.dump();
        };
    };
    // Most cases break a single rule and leave the rest valid, so the reason can be tied to that
    // rule. The huge turn, 1ull << 40, has 32 zero low bits: narrowed to a 32-bit int before the
    // range check it would become 0, a legal turn.
    const std::vector<Case> cases = {
        {"truncated", [&] { return text.substr(0, text.size() / 2); }, "not complete JSON"},
        {"empty", [] { return std::string(); }, "not complete JSON"},
        {"not an object", [] { return std::string("[1,2]"); }, "not a JSON object"},
        {"foreign format", edit([](json& j) { j["format"] = "other"; }), "not a saved match"},
        {"no version", edit([](json& j) { j.erase("version"); }), "no version"},
        {"newer version", edit([](json& j) { j["version"] = 2; }), "version 2"},
        {"version as text", edit([](json& j) { j["version"] = "1"; }), "version \"1\""},
        {"row too short", edit([](json& j) { j["board"]["rows"][0] = ".."; }), "board row 0"},
        {"missing row", edit([](json& j) { j["board"]["rows"].erase(0); }), "15 rows"},
        {"bad cell", edit([](json& j) { j["board"]["rows"][3] = "..x............"; }), "(2, 3)"},
        {"board too big", edit([](json& j) { j["board"]["width"] = 65; }), "'width' is 65"},
        {"cell of an absent player",
         edit([](json& j) { j["board"]["rows"][4] = "....3.........."; }), "belongs to player 3"},
        {"score off the board's count", edit([](json& j) { j["players"][1]["score"] = 9; }),
         "scores 9 but owns 1"},
        {"too many lives", edit([](json& j) { j["players"][0]["lives"] = 4; }), "'lives' is 4"},
        {"shared corner", edit([](json& j) { j["players"][1]["corner"] = 0; }), "corner 0"},
        {"no template", edit([](json& j) { j["players"][0]["template"] = ""; }), "no template"},
        {"one player", edit([](json& j) { j["players"].erase(1); }), "2 to 4 players"},
        {"current player absent", edit([](json& j) { j["currentPlayer"] = 2; }),
         "'currentPlayer' is 2"},
        {"unknown phase", edit([](json& j) { j["phase"] = "dancing"; }), "unknown phase"},
        {"die of seven", edit([](json& j) { j["roll"]["x"] = 7; }), "'x' is 7"},
        {"die of zero", edit([](json& j) { j["roll"]["y"] = 0; }), "'y' is 0"},
        {"roll as a list", edit([](json& j) {
             // Both numbers are valid dice, so it is the shape that gets refused: a roll is an
             // object with x and y.
             j["roll"] = json::array({3, 4});
         }),
         "roll"},
        {"unknown rule", edit([](json& j) {
             // Two plain strings in braces become a JSON array. The library builds an object only
             // when each element is itself a pair starting with a string.
             j["rules"] = {"checkOther", "all"};
         }),
         "unknown rule \"all\""},
        {"negative turn", edit([](json& j) { j["turn"] = -1; }), "'turn' is -1"},
        {"huge turn", edit([](json& j) { j["turn"] = 1ull << 40; }), "'turn'"},
        {"turn as a fraction", edit([](json& j) { j["turn"] = 1.5; }), "not a whole number"},
        // Counters a continued match would raise past the int limit.
        {"turn at the int limit", edit([](json& j) { j["turn"] = 2147483647; }),
         "'turn' is 2147483647, not 0 to 10000000"},
        {"step at the int limit", edit([](json& j) { j["cycle"]["step"] = 2147483647; }),
         "'step' is 2147483647"},
        {"turns without a low at the int limit",
         edit([](json& j) { j["cycle"]["turnsWithoutLow"] = 2147483647; }),
         "'turnsWithoutLow' is 2147483647"},
        {"bot as a number", edit([](json& j) { j["players"][0]["bot"] = 1; }), "true or false"},
        {"quick as text", edit([](json& j) { j["quick"] = "yes"; }), "'quick'"},
        {"unknown level", edit([](json& j) { j["players"][1]["level"] = "godlike"; }),
         "unknown level 'godlike'"},
        {"player out twice", edit([](json& j) {
             // Becomes the array [1,1]. Player 1 exists, so only the repetition is wrong.
             j["cycle"]["outOrder"] = {1, 1};
         }),
         "player 1 twice"},
        {"absent player out", edit([](json& j) { j["cycle"]["outOrder"] = {2}; }),
         "holds 2, not a player"},
        {"lowest free below none", edit([](json& j) { j["cycle"]["lowestFree"] = -2; }),
         "'lowestFree' is -2"},
        {"cycle without its step", edit([](json& j) { j["cycle"].erase("step"); }), "no 'step'"},
        {"template list of numbers", edit([](json& j) {
             j["game"]["templates"] = {1, 2};
         }),
         "'templates' holds 1"},
    };
    // "four-players" counts its turns up to the int limit: the next turn would overflow.
    for (const Case& c : cases) {
        MatchState state = good;
        state.turn = 77;  // differs from anything the text holds
        const MatchState before = state;
        const std::string reason = ReadMatchState(c.make(), state);
        // Non-fatal checks let the loop continue, so one run reports every case that goes wrong.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(state, before) << c.name;
    }
}

// Each fault is undone before the next is set. Validate returns one reason, and a leftover fault
// could be the one it names.
TEST(MatchStateTest, ValidateNamesWhatAStateInMemoryGetsWrong) {
    MatchState state;
    state.board = Board(15, 15);
    state.players = {{"red", false, 0, 0, 3}, {"blue", true, 1, 0, 3}};
    EXPECT_EQ(Validate(state), "");
    state.roll = Roll{0, 3};
    EXPECT_NE(Validate(state).find("not 1 to 6"), std::string::npos);
    state.roll.reset();
    // Player 1 now owns a cell while the score is still 0.
    state.board.SetOwner({3, 3}, 1);
    EXPECT_NE(Validate(state).find("owns 1 cells"), std::string::npos);
    state.board.SetOwner({3, 3}, Board::kNone);
    // The first value past the limit; the same limit holds for the cycle's step below.
    state.turn = MatchState::kMaxTurns + 1;
    EXPECT_NE(Validate(state).find("turn number"), std::string::npos);
    state.turn = 0;
    state.cycle.step = MatchState::kMaxTurns + 1;
    EXPECT_NE(Validate(state).find("beyond"), std::string::npos);
}

// A text written before the levels, the cycle's counters and the game's lists reads as their
// defaults, and the written text holds all of them.
TEST(MatchStateTest, TheLaterFieldsAreOptionalWhenReadAndAlwaysWritten) {
    MatchState state;
    state.board = Board(15, 15);
    // Red is set to Hard so that Easy after reading can only come from the default.
    state.players = {{"red", false, 0, 0, 3, BotLevel::Hard}, {"blue", true, 1, 0, 3}};
    state.cycle = {12, true, 200, 3, {1}, {0}};
    state.game = {{"15x15", "20x20"}, {"red", "blue"}};
    json text = json::parse(WriteMatchState(state));
    // Erasing an absent key does nothing, so without this check the test could pass even if the
    // writer had left these two out.
    ASSERT_TRUE(text.contains("cycle") && text.contains("game"));
    EXPECT_EQ(text["players"][0]["level"], "hard");
    text.erase("cycle");
    text.erase("game");
    text.erase("quick");
    text.erase("history");
    text.erase("historySkipped");
    for (json& player : text["players"]) {
        player.erase("level");
    }
    MatchState read;
    ASSERT_EQ(ReadMatchState(text.dump(), read), "");
    EXPECT_EQ(read.cycle, CycleCounters{});
    EXPECT_EQ(read.game, GameLists{});
    EXPECT_EQ(read.players[0].level, BotLevel::Easy);
    EXPECT_EQ(read.board, state.board);
    EXPECT_FALSE(read.quick);
    EXPECT_TRUE(read.history.empty());
    EXPECT_EQ(read.historySkipped, 0);
}

// A small valid state: nobody owns a cell, which agrees with both scores of 0, and the corners
// differ.
MatchState TwoPlayerState() {
    MatchState state;
    state.board = Board(15, 15);
    state.players = {{"red", false, 0, 0, 3}, {"blue", true, 1, 0, 3}};
    return state;
}

// A long match keeps only its newest lines, and says how many older ones it left out, so a
// continued history numbers its lines as they were.
TEST(MatchStateTest, TheHistoryKeepsItsNewestLinesAndCountsTheRest) {
    MatchState state = TwoPlayerState();
    state.historySkipped = 7;
    for (std::size_t i = 0; i < MatchState::kMaxHistory + 20; ++i) {
        state.history.push_back(
            {"Plotora/PlayerRoll", std::vector<std::string>{std::to_string(i)}, std::nullopt});
    }
    const json text = json::parse(WriteMatchState(state));
    ASSERT_EQ(text["history"].size(), MatchState::kMaxHistory);
    EXPECT_EQ(text["historySkipped"], 27);
    MatchState read;
    ASSERT_EQ(ReadMatchState(text.dump(), read), "");
    ASSERT_EQ(read.history.size(), MatchState::kMaxHistory);
    EXPECT_EQ(read.history.front().values, std::vector<std::string>{"20"});
    EXPECT_EQ(read.history.back(), state.history.back());

    // A text holding more than a record keeps (written by hand) reads as its newest lines.
    json longer = text;
    // Appends an object, as both elements are pairs starting with a string. The list is now one
    // over the cap, so reading drops its oldest line and raises the count from 27 to 28. The
    // missing gain reads as no value.
    longer["history"].push_back({{"key", "Plotora/BotSkip"}, {"values", nullptr}});
    ASSERT_EQ(ReadMatchState(longer.dump(), read), "");
    ASSERT_EQ(read.history.size(), MatchState::kMaxHistory);
    EXPECT_EQ(read.history.back(), (HistoryEntry{"Plotora/BotSkip", std::nullopt, std::nullopt}));
    EXPECT_EQ(read.historySkipped, 28);
}

// A damaged history costs the history, not the match: the rest reads, and why is told.
TEST(MatchStateTest, ADamagedHistoryReadsAsNoneAndSaysWhy) {
    MatchState state = TwoPlayerState();
    // Turn 9 shows that the match itself was read, and the skipped count of 4 set below shows that
    // it is reset together with the history.
    state.turn = 9;
    state.history = {{"Plotora/PlayerRoll", std::vector<std::string>{"1", "2", "3"}, 6}};
    state.historySkipped = 4;
    const json base = json::parse(WriteMatchState(state));
    struct Case {
        const char* name;
        // Changes the parsed text in place; the loop hands each case a new copy of base.
        std::function<void(json&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"NotAList", [](json& t) { t["history"] = "rolls"; }, "not a list"},
        {"LineNotAnObject", [](json& t) { t["history"][0] = 5; }, "not an object"},
        {"NoKey", [](json& t) { t["history"][0].erase("key"); }, "no 'key'"},
        {"EmptyKey", [](json& t) { t["history"][0]["key"] = ""; }, "empty key"},
        {"ValuesNotAList", [](json& t) { t["history"][0]["values"] = 3; }, "neither null"},
        {"ValueNotText", [](json& t) { t["history"][0]["values"][1] = 2; }, "not text"},
        {"NegativeSkipped", [](json& t) { t["historySkipped"] = -1; }, "historySkipped"},
        {"NegativeGain", [](json& t) { t["history"][0]["gain"] = -1; }, "'gain'"},
        {"GainPastTheBoard", [](json& t) { t["history"][0]["gain"] = 1 << 20; }, "'gain'"},
        {"GainNotANumber", [](json& t) { t["history"][0]["gain"] = "6"; }, "'gain'"},
    };
    for (const Case& c : cases) {
        json text = base;
        c.damage(text);
        MatchState read;
        std::string dropped;
        // The return value stays empty because the match is accepted. The reason for losing the
        // history comes back through the optional third argument.
        ASSERT_EQ(ReadMatchState(text.dump(), read, &dropped), "") << c.name;
        EXPECT_NE(dropped.find(c.reason), std::string::npos) << c.name << ": " << dropped;
        EXPECT_TRUE(read.history.empty()) << c.name;
        EXPECT_EQ(read.historySkipped, 0) << c.name;
        EXPECT_EQ(read.turn, 9) << c.name;
    }
    MatchState read;
    // Filled beforehand to show that a successful read clears the caller's string, so an old
    // reason cannot be mistaken for a new one.
    std::string dropped = "left over";
    ASSERT_EQ(ReadMatchState(base.dump(), read, &dropped), "");
    EXPECT_EQ(dropped, "");
    EXPECT_EQ(read, state);
}

// The saved fuzz seeds that are good matches must be read as such; the damaged ones refused.
TEST(MatchStateTest, SavedSeedsReadAsTheirNamesSay) {
    // This suite links the model alone, so the seeds are found beside this source file.
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" /
        "match_state";
    struct Case {
        const char* file;
        bool accepted;
    };
    // "four-players" counts its turns up to the int limit: the next turn would overflow.
    for (const Case& c :
         {Case{"good", true}, Case{"no-roll", true}, Case{"four-players", false},
          Case{"widest", true}, Case{"truncated", false}, Case{"wrong-version", false},
          Case{"unknown-phase", false}, Case{"roll-seven", false},
          Case{"cell-of-absent-player", false}, Case{"score-mismatch", false}}) {
        std::ifstream stream(folder / c.file, std::ios::binary);
        // A missing file must stop the test here. Read as empty text it would be refused, and the
        // cases that expect a refusal would pass without their seed.
        ASSERT_TRUE(stream) << c.file;
        const std::string text{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
        MatchState state;
        EXPECT_EQ(ReadMatchState(text, state).empty(), c.accepted) << c.file;
    }
}

}  // namespace
}  // namespace ZoneControl::Model
