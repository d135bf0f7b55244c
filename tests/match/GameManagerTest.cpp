#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "platform/Log.h"

namespace MatchTest {
namespace {

using Platform::CaptureLog;

class TurnTest : public MatchFixture {
protected:
    // Runs frames until the next turn has started (a placement waits 0.01 s).
    void NextTurn() {
        const int step = players->currentStep;
        ASSERT_TRUE(driver.StepUntil([&] { return players->currentStep > step; }, 10));
    }

    // A human's turn: press the roll button, then end the roll with `pair`.
    void Roll(IntPair pair) {
        ASSERT_EQ(players->turnPhase(), Phase::WaitingRoll);
        game->bntDiceGo->Press();
        Deliver(pair);
    }

    // A human in corner 0 against a bot in corner 2: the human places `roll` at the corner,
    // the bot places a 1 x 1, and the human's second turn waits for its roll.
    void FirstRound(IntPair roll) {
        StartConfigured(2, 1, {0, 2});
        Roll(roll);
        game->btnConfirm->Press();
        NextTurn();
        Deliver({1, 1});
        NextTurn();
    }

    // Human slot 0 owns the 2 x 2 block at (0, 0) with growth markers at (2, 0), (2, 1),
    // (0, 2), (1, 2); the bot owns its corner and (3, 0). The human's 2 x 1 rectangle waits
    // to be dragged.
    void PrepareHumanPlacement() {
        Build();
        ManualTurns();
        FirstRound({2, 2});
        Paint(1, {{3, 0, 0}});
        Slot(1).Score(Owned(1));
        Roll({2, 1});
        ASSERT_EQ(players->turnPhase(), Phase::Placing);
    }

    // Slot 0 owns only (0, 0) and slot 1 holds both its neighbours: no place for slot 0.
    void WallInSlot0() { Paint(1, {{1, 0, 0}, {0, 1, 0}}); }

    // Moves the rectangle the way one drag step does.
    void DragTo(const Cells& cells) {
        bot->MoveSelection(cells);
        map->onMoveSelection.Invoke();
    }
};

TEST_F(TurnTest, FirstCycleIsPlacedAutomaticallyExceptForItsLastPlayer) {
    Build();
    ManualTurns();
    players->currentConfig.useAutoPlace1st = true;
    StartFast(2, 1);
    const CellPos corner0 = Slot(0).spawnPoint.Position();
    Roll({3, 2});
    EXPECT_EQ(Owned(0), 6);
    EXPECT_EQ(Slot(0).Score(), 6);
    EXPECT_EQ(map->layer_players->GetTile(corner0), Look(0).tile);
    EXPECT_TRUE(CellsOf(map->layer_markers, Look(0).marker).empty());
    NextTurn();
    Deliver({4, 1});
    EXPECT_EQ(Owned(1), 4);
    EXPECT_EQ(map->layer_players->GetTile(Slot(1).spawnPoint.Position()), Look(1).tile);
    EXPECT_EQ(Entries("Plotora/BotRoll"), (std::vector<std::vector<std::string>>{{"2", "4", "1"}}));
    EXPECT_EQ(Entries("Plotora/PlayerRoll"),
              (std::vector<std::vector<std::string>>{{"1", "3", "2"}}));
    NextTurn();
    // Turn 3 is not placed for the human: growth markers, a red rectangle on its own cells.
    Roll({1, 1});
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    EXPECT_FALSE(CellsOf(map->layer_markers, Look(0).marker).empty());
    EXPECT_TRUE(Red());
    EXPECT_FALSE(CanConfirm());
}

TEST_F(TurnTest, TwoHumansOnlyTheFirstIsPlacedAutomatically) {
    Build();
    ManualTurns();
    players->currentConfig.useAutoPlace1st = true;
    StartFast(2, 2);
    Roll({2, 2});
    EXPECT_EQ(Owned(0), 4);
    NextTurn();
    Roll({2, 2});
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    EXPECT_EQ(Owned(1), 0);
    EXPECT_TRUE(Green());  // over its spawn marker
    ASSERT_TRUE(CanConfirm());
    game->btnConfirm->Press();
    EXPECT_EQ(Owned(1), 4);
    EXPECT_FALSE(CanConfirm());
}

TEST_F(TurnTest, RectanglesGrowFromEveryCornerIntoTheBoard) {
    Build();
    ManualTurns();
    StartFast(4, 0);
    for (int id = 0; id < 4; ++id) {
        ASSERT_EQ(players->currentID, id);
        Deliver({3, 5});
        const CellPos corner = Slot(id).spawnPoint.Position();
        const IntPair direction = Slot(id).spawnPoint.Direction();
        Cells expected;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 3; ++x) {
                expected.push_back({corner.x + x * direction.x, corner.y + y * direction.y, 0});
            }
        }
        Cells owned = CellsOf(map->layer_players, Look(id).tile);
        for (CellPos cell : expected) {
            EXPECT_NE(std::find(owned.begin(), owned.end(), cell), owned.end())
                << id << ": " << cell.x << "," << cell.y;
        }
        EXPECT_EQ(owned.size(), expected.size());
        if (id < 3) {
            NextTurn();
        }
    }
    // The upper right one spans x = 12..14 and y = 10..14 on the 15 x 15 board.
    EXPECT_EQ(Slot(2).spawnPoint.Position(), (CellPos{14, 14, 0}));
}

TEST_F(TurnTest, SkipCostsALifeAndTheNextTurnStartsAtOnce) {
    Build();
    ManualTurns();
    StartConfigured(2, 0, {0, 2});
    Deliver({1, 1});
    NextTurn();
    Deliver({1, 1});
    NextTurn();
    WallInSlot0();
    CaptureLog log;
    Deliver({2, 2});
    EXPECT_EQ(Slot(0).Life(), 2);
    EXPECT_EQ(players->currentID, 1);
    EXPECT_EQ(players->currentStep, 4);
    EXPECT_TRUE(players->RollInFlight());  // no step delay
    EXPECT_EQ(players->turnPhase(), Phase::BotTurn);
    EXPECT_EQ(Entries("Plotora/BotSkip"), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(finishes, 0);
}

TEST_F(TurnTest, SkipOnTheLastLifeFinishesAtOnce) {
    Build();
    ManualTurns();
    FirstRound({1, 1});
    WallInSlot0();
    Slot(0).Life(1);
    CaptureLog log;
    Roll({2, 2});
    EXPECT_EQ(Slot(0).Life(), 0);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(players->turnPhase(), Phase::Finished);
    EXPECT_TRUE(CellsOf(map->layer_selections, &selectionTile).empty());
    EXPECT_TRUE(CellsOf(map->layer_markers, Look(0).marker).empty());  // never shown
    EXPECT_EQ(Entries("Plotora/PlayerSkip"), (std::vector<std::vector<std::string>>{{"1"}}));
    const int step = players->currentStep;
    driver.StepSeconds(3.0f);
    EXPECT_EQ(players->currentStep, step);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TurnTest, StepDelayFollowsTheDelaysSetting) {
    Build();
    ManualTurns();
    players->stepDelay = 1.0f;
    StartFast(2, 0);
    Deliver({2, 2});
    driver.Step(1);
    EXPECT_EQ(players->currentStep, 2);  // 0.01 s with delays off
    players->configDelays(true);
    Deliver({2, 2});
    driver.StepSeconds(0.9f);
    EXPECT_EQ(players->currentStep, 2);
    driver.StepSeconds(0.2f);
    EXPECT_EQ(players->currentStep, 3);
}

TEST_F(TurnTest, RestartCancelsTheTurnTheOldMatchScheduled) {
    Build();
    ManualTurns();
    players->stepDelay = 0.5f;
    players->configDelays(true);
    StartFast(2, 0);
    Deliver({2, 2});
    ASSERT_TRUE(players->IsInvoking("NextStep"));
    game->RestartGame();
    EXPECT_EQ(players->currentStep, 1);
    EXPECT_FALSE(players->IsInvoking("NextStep"));
    driver.StepSeconds(0.6f);  // the new first roll is still animated
    EXPECT_EQ(players->currentStep, 1);
    EXPECT_TRUE(players->RollInFlight());
    EXPECT_EQ(players->turnPhase(), Phase::BotTurn);
}

TEST_F(TurnTest, StartingAgainDuringARollKeepsOneRollPerTurn) {
    Build();
    FastBots();
    StartFast(2, 0);
    ASSERT_TRUE(players->RollInFlight());
    ASSERT_EQ(players->turnPhase(), Phase::BotTurn);
    game->StartGame();  // the old roll is still on the dice
    driver.Step(1);
    EXPECT_EQ(Entries("Plotora/BotRoll").size(), 1u);
    EXPECT_EQ(players->currentStep, 1);
    EXPECT_EQ(Slot(0).Score(), Owned(0));
}

TEST_F(TurnTest, StartingAgainStopsTheOldRollOnTheDice) {
    Build();
    ManualTurns();
    Platform::Text* face = nullptr;
    {
        Platform::SceneBuild build(scene);
        face = scene.CreateObject("Face")->AddComponent<Platform::Text>();
    }
    dice->dices[0].diceText = face;
    StartConfigured(2, 1, {0, 2});
    game->bntDiceGo->Press();  // an animated roll
    driver.Step(2);
    ASSERT_FALSE(face->text.empty());
    game->StartGame();
    EXPECT_EQ(players->turnPhase(), Phase::WaitingRoll);
    driver.StepSeconds(6.0f);
    EXPECT_TRUE(face->text.empty());  // the dice show no face until the new roll
    EXPECT_EQ(dice->dices[0].DiceValue(), 1);
    EXPECT_EQ(players->turnPhase(), Phase::WaitingRoll);
}

TEST_F(TurnTest, WithoutTheBotSearchATurnIsDroppedNotSkipped) {
    Build();
    ManualTurns();
    StartConfigured(2, 0, {0, 2});
    Deliver({1, 1});
    NextTurn();
    Deliver({1, 1});
    NextTurn();
    players->botMind = nullptr;
    CaptureLog log;
    Deliver({2, 2});
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error),
              (std::vector<std::string>{"PlayerManager: no bot search; the turn is dropped"}));
    EXPECT_EQ(Slot(0).Life(), 3);
    EXPECT_TRUE(Entries("Plotora/BotSkip").empty());
    EXPECT_FALSE(players->IsInvoking("NextStep"));
    EXPECT_TRUE(CellsOf(map->layer_selections, &selectionTile).empty());
}

// Two humans; a second finger confirms while the first still holds the rectangle.
TEST_F(TurnTest, ADragHeldAcrossTheConfirmEndsWithTheTurn) {
    Build();
    ManualTurns();
    StartConfigured(2, 2, {0, 2});
    Roll({2, 2});
    Platform::Input::SetMousePosition({0.5f, 0.5f});  // over cell (0, 0)
    Platform::Input::PressMouseButton(Platform::Input::kPrimaryButton);
    driver.Step();
    ASSERT_TRUE(map->movebleSelection && !map->movebleSelection->empty());
    game->btnConfirm->Press();
    NextTurn();
    Roll({1, 1});
    Platform::Input::SetMousePosition({0.5f, 3.5f});  // the held finger moves
    driver.Step();
    EXPECT_EQ(CellsOf(map->layer_selections, &selectionTile), (Cells{{14, 14, 0}}));
    game->btnConfirm->Press();
    EXPECT_EQ(Owned(1), 1);
}

TEST_F(TurnTest, AutomaticRollingTurnedOnRollsOnlyATurnThatWaits) {
    Build();
    ManualTurns();
    StartConfigured(2, 1, {0, 2});
    ASSERT_EQ(players->turnPhase(), Phase::WaitingRoll);
    players->configAutoDices(true);  // the button goes, so the waiting human rolls now
    EXPECT_EQ(players->turnPhase(), Phase::Rolling);
    players->configAutoDices(false);
    players->configAutoDices(true);  // during the roll
    game->bntDiceGo->Press();
    players->PlayerDices();
    ASSERT_TRUE(driver.StepUntil([&] { return players->turnPhase() == Phase::Placing; }, 400));
    driver.StepSeconds(6.0f);
    EXPECT_EQ(Entries("Plotora/PlayerRoll").size(), 1u);
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    players->configDelays(false);
    game->btnConfirm->Press();
    NextTurn();
    ASSERT_TRUE(players->RollInFlight());
    ASSERT_EQ(players->turnPhase(), Phase::BotTurn);
    players->configAutoDices(false);
    players->configAutoDices(true);  // during a bot's turn
    players->PlayerDices();
    ASSERT_TRUE(driver.StepUntil([&] { return players->currentStep == 3; }, 400));
    EXPECT_EQ(Entries("Plotora/BotRoll").size(), 1u);
    EXPECT_EQ(Slot(1).Score(), Owned(1));
}

// --- Judging and filling a human's rectangle --------------------------------------------------

struct RuleCase {
    const char* name;
    bool checkOther;
    bool checkTheir;
};

class JudgeTest : public TurnTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(JudgeTest, RuleFlagsUnderAMarker) {
    PrepareHumanPlacement();
    const RuleCase& rules = GetParam();
    players->currentConfig.checkOther = rules.checkOther;
    players->currentConfig.checkTheir = rules.checkTheir;
    struct Place {
        const char* what;
        Cells cells;
        bool legal;
    };
    const Place places[] = {
        {"marker and free", {{2, 1, 0}, {3, 1, 0}}, true},
        {"marker and other's", {{2, 0, 0}, {3, 0, 0}}, !rules.checkOther},
        {"marker and own", {{1, 0, 0}, {2, 0, 0}}, !rules.checkTheir},
        {"own only", {{0, 0, 0}, {1, 0, 0}}, false},
        {"free only", {{5, 5, 0}, {6, 5, 0}}, false},
        {"other's marker only", {{14, 13, 0}, {14, 12, 0}}, false},
    };
    map->layer_markers->SetTile({14, 13, 0}, Look(1).marker);
    for (const Place& place : places) {
        DragTo(place.cells);
        EXPECT_EQ(Green(), place.legal) << place.what;
        EXPECT_EQ(Red(), !place.legal) << place.what;
        EXPECT_EQ(CanConfirm(), place.legal) << place.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JudgeTest,
    ::testing::Values(RuleCase{"NoChecks", false, false}, RuleCase{"CheckOther", true, false},
                      RuleCase{"CheckTheir", false, true}, RuleCase{"CheckBoth", true, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    bool clearOther;
    bool replaceOther;
    int owner;  // slot holding the other's cell (3, 0) afterwards; -1: free
};

class FillTest : public TurnTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, OthersCellsUnderThePlacement) {
    PrepareHumanPlacement();
    const FillCase& rules = GetParam();
    players->currentConfig.clearOther = rules.clearOther;
    players->currentConfig.replaceOther = rules.replaceOther;
    DragTo({{2, 0, 0}, {3, 0, 0}});
    ASSERT_TRUE(CanConfirm());
    game->btnConfirm->Press();
    EXPECT_EQ(map->layer_players->GetTile({2, 0, 0}), Look(0).tile);
    const TileRef owner = rules.owner < 0 ? nullptr : Look(rules.owner).tile;
    EXPECT_EQ(map->layer_players->GetTile({3, 0, 0}), owner);
    EXPECT_TRUE(CellsOf(map->layer_markers, Look(0).marker).empty());
    EXPECT_TRUE(CellsOf(map->layer_selections, &selectionTile).empty());
    // Every score is the player's cells, the other's too.
    EXPECT_EQ(Slot(0).Score(), Owned(0));
    EXPECT_EQ(Slot(1).Score(), Owned(1));
}

INSTANTIATE_TEST_SUITE_P(Rules, FillTest,
                         ::testing::Values(FillCase{"Keep", false, false, 1},
                                           FillCase{"ClearOther", true, false, -1},
                                           FillCase{"ReplaceOther", false, true, 0}),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             return std::string(info.param.name);
                         });

// --- A player who has lost every cell ---------------------------------------------------------

struct LostCase {
    const char* name;
    bool cornerTaken;  // slot 1 holds the human's corner cell
    bool checkOther;
    int owned;  // cells of slot 0 after the placement; -1: the turn is skipped
};

class LostEveryCellTest : public TurnTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostEveryCellTest, HumanStartsAgainAtTheCornerWhenTheRulesAllowIt) {
    const LostCase& rules = GetParam();
    Build();
    ManualTurns();
    players->currentConfig.clearOther = true;
    players->currentConfig.checkOther = rules.checkOther;
    FirstRound({2, 2});
    for (CellPos cell : CellsOf(map->layer_players, Look(0).tile)) {
        map->layer_players->SetTile(cell, nullptr);  // cleared by the other player
    }
    if (rules.cornerTaken) {
        Paint(1, {{0, 0, 0}});
    }
    Roll({2, 2});
    if (rules.owned < 0) {
        EXPECT_EQ(Slot(0).Life(), 2);
        EXPECT_EQ(players->currentID, 1);
        EXPECT_TRUE(CellsOf(map->layer_markers, Look(0).marker).empty());
        return;
    }
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    EXPECT_EQ(map->layer_markers->GetTile({0, 0, 0}), Look(0).marker);
    EXPECT_TRUE(Green());
    ASSERT_TRUE(CanConfirm());
    game->btnConfirm->Press();
    EXPECT_EQ(Owned(0), rules.owned);
    EXPECT_EQ(Slot(0).Life(), 3);
    EXPECT_EQ(Slot(1).Score(), Owned(1));
}

INSTANTIATE_TEST_SUITE_P(
    Corner, LostEveryCellTest,
    ::testing::Values(LostCase{"Free", false, false, 4},
                      // The taken corner cell is cleared, the three free ones are placed.
                      LostCase{"Taken", true, false, 3},
                      LostCase{"TakenCheckOther", true, true, -1}),
    [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

// A bot in that state is not tested for a place: it fills the rectangle laid at its corner.
TEST_F(TurnTest, BotThatLostEveryCellFillsAtItsCorner) {
    Build();
    ManualTurns();
    players->currentConfig.replaceOther = true;
    players->currentConfig.checkOther = true;
    FirstRound({2, 2});
    for (CellPos cell : CellsOf(map->layer_players, Look(1).tile)) {
        map->layer_players->SetTile(cell, nullptr);
    }
    Paint(0, {{14, 14, 0}});
    Roll({1, 1});
    DragTo({{2, 0, 0}});
    ASSERT_TRUE(CanConfirm());
    game->btnConfirm->Press();
    NextTurn();
    Deliver({2, 2});
    EXPECT_EQ(Slot(1).Life(), 3);
    EXPECT_EQ(Owned(1), 4);
    EXPECT_EQ(map->layer_players->GetTile({14, 14, 0}), Look(1).tile);
    EXPECT_EQ(Slot(0).Score(), Owned(0));
}

// --- Phases, hand-over and pace --------------------------------------------------------------

// Every change of phase, with whose turn it was.
struct PhaseLog {
    struct Seen {
        Phase phase;
        int id;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    PlayerManager* listened = nullptr;
    Platform::EventHook<>::ListenerId id = 0;
    void Listen(PlayerManager* players) {
        listened = players;
        id = players->onTurnPhaseChanged.AddListener([this, players] {
            seen.push_back({players->turnPhase(), players->currentID});
        });
    }
    ~PhaseLog() {
        if (listened) {
            listened->onTurnPhaseChanged.RemoveListener(id);
        }
    }
};

void PrintTo(const PhaseLog::Seen& seen, std::ostream* os) {
    *os << "{" << static_cast<int>(seen.phase) << ", " << seen.id << "}";
}

// A human against a bot, every phase in order: roll, placing, the step delay, the bot's turn
// (its roll, placement and delay in one), the next roll, and the finish on a last life.
TEST_F(TurnTest, PhasesFollowAWholeMatchAgainstABot) {
    Build();
    ManualTurns();
    PhaseLog log;
    log.Listen(players);
    StartConfigured(2, 1, {0, 2});
    Roll({2, 2});
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    game->btnConfirm->Press();
    EXPECT_EQ(players->turnPhase(), Phase::BetweenTurns);
    NextTurn();
    EXPECT_EQ(players->turnPhase(), Phase::BotTurn);
    Deliver({1, 1});
    EXPECT_EQ(players->turnPhase(), Phase::BotTurn);  // its step delay
    NextTurn();
    EXPECT_EQ(players->turnPhase(), Phase::WaitingForRoll);
    Slot(0).Life(1);
    for (CellPos cell : CellsOf(map->layer_players, Look(0).tile)) {
        map->layer_players->SetTile(cell, nullptr);
    }
    Paint(0, {{0, 0, 0}});
    WallInSlot0();
    CaptureLog capture;
    Roll({2, 2});
    EXPECT_EQ(players->turnPhase(), Phase::Finished);
    EXPECT_EQ(finishes, 1);
    using Seen = PhaseLog::Seen;
    const std::vector<Seen> expected{
        {Phase::WaitingForRoll, 0}, {Phase::Rolling, 0},      {Phase::Placing, 0},
        {Phase::BetweenTurns, 0},   {Phase::BotTurn, 1},      {Phase::WaitingForRoll, 0},
        {Phase::Rolling, 0},        {Phase::BetweenTurns, 0}, {Phase::Finished, 0}};
    EXPECT_EQ(log.seen, expected);
    // The next start leaves the finish behind.
    game->RestartGame();
    EXPECT_EQ(players->turnPhase(), Phase::WaitingForRoll);
}

// A roll result of no current roll, a second confirm, or a roll for an older turn never moves
// the phase or reports a change.
TEST_F(TurnTest, StaleResultsNeverMoveThePhase) {
    Build();
    ManualTurns();
    StartConfigured(2, 1, {0, 2});
    PhaseLog log;
    log.Listen(players);
    players->GotDices(players->currentID, {3, 3});  // nothing rolled yet
    players->PlayerConfirm();
    EXPECT_EQ(players->turnPhase(), Phase::WaitingForRoll);
    game->bntDiceGo->Press();
    players->GotDices(1, {3, 3});  // not the current slot
    EXPECT_EQ(players->turnPhase(), Phase::Rolling);
    Deliver({2, 2});
    players->GotDices(players->currentID, {5, 5});  // a second result for the same turn
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    players->EndStepDelay();  // no delay runs while placing
    players->ConfirmHandOver();
    players->HurryTurn();
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    EXPECT_EQ(log.seen.size(), 2u);  // Rolling, Placing
    EXPECT_EQ(CellsOf(map->layer_selections, &selectionTile).size(), 4u);
}

// The hand-over cue: only between two humans' turns, only when asked for, and the roll waits
// for the confirmation.
struct HandOverCase {
    const char* name;
    bool handOver;
    int humans;
    bool waits;  // the second turn waits in HandOver
};

class HandOverTest : public TurnTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, SecondTurnWaitsOnlyBetweenHumansWhenAskedFor) {
    const HandOverCase& c = GetParam();
    Build();
    ManualTurns();
    players->handOverBetweenHumans = c.handOver;
    StartConfigured(2, c.humans, {0, 2});
    EXPECT_EQ(players->turnPhase(), Phase::WaitingForRoll);  // never before the first turn
    Roll({2, 2});
    game->btnConfirm->Press();
    NextTurn();
    if (c.humans < 2) {
        EXPECT_EQ(players->turnPhase(), Phase::BotTurn);
        return;
    }
    if (!c.waits) {
        EXPECT_EQ(players->turnPhase(), Phase::WaitingForRoll);
        return;
    }
    EXPECT_EQ(players->turnPhase(), Phase::HandOver);
    EXPECT_FALSE(game->bntDiceGo->interactable);
    game->bntDiceGo->Press();
    players->PlayerDices();
    players->configAutoDices(true);  // automatic rolling waits for the hand-over too
    EXPECT_EQ(players->turnPhase(), Phase::HandOver);
    EXPECT_TRUE(Entries("Plotora/PlayerRoll").size() == 1u);
    players->ConfirmHandOver();
    EXPECT_EQ(players->turnPhase(), Phase::Rolling);  // automatic rolling is on now
    players->ConfirmHandOver();
    EXPECT_EQ(players->turnPhase(), Phase::Rolling);
}

INSTANTIATE_TEST_SUITE_P(Turns, HandOverTest,
                         ::testing::Values(HandOverCase{"OffBetweenHumans", false, 2, false},
                                           HandOverCase{"OnBetweenHumans", true, 2, true},
                                           HandOverCase{"OnAgainstABot", true, 1, false}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return std::string(info.param.name);
                         });

// A tap on the rolling dice ends the roll at once: the faces showing are the roll, it is
// delivered once, and the turn goes on as usual. A tap when nothing rolls does nothing.
TEST_F(TurnTest, CompletingARollDeliversItOnceWithTheFacesShown) {
    Build();
    ManualTurns();
    StartConfigured(2, 1, {0, 2});
    dice->CompleteRoll();
    EXPECT_EQ(players->turnPhase(), Phase::WaitingForRoll);
    game->bntDiceGo->Press();  // an animated roll
    driver.Step(3);
    ASSERT_TRUE(dice->rolling());
    dice->CompleteRoll();
    EXPECT_FALSE(dice->rolling());
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
    const IntPair shown{dice->dices[0].DiceValue(), dice->dices[1].DiceValue()};
    EXPECT_EQ(Entries("Plotora/PlayerRoll"),
              (std::vector<std::vector<std::string>>{
                  {"1", std::to_string(shown.x), std::to_string(shown.y)}}));
    EXPECT_EQ(static_cast<int>(CellsOf(map->layer_selections, &selectionTile).size()),
              shown.x * shown.y);
    driver.StepSeconds(6.0f);
    dice->CompleteRoll();
    EXPECT_EQ(Entries("Plotora/PlayerRoll").size(), 1u);
    EXPECT_EQ(dice->dices[0].DiceValue(), shown.x);
    EXPECT_EQ(players->turnPhase(), Phase::Placing);
}

// The preview's "+N" while a human places is what the confirmation then adds to the score,
// under each fill rule; it goes when the rectangle is placed.
struct GainCase {
    const char* name;
    bool clearOther;
    bool replaceOther;
};

class GainPreviewTest : public TurnTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainPreviewTest, PreviewEqualsWhatThePlacementAdds) {
    const GainCase& c = GetParam();
    PrepareHumanPlacement();
    players->currentConfig.clearOther = c.clearOther;
    players->currentConfig.replaceOther = c.replaceOther;
    DragTo({{2, 0, 0}, {3, 0, 0}});  // one free cell, one of the bot's
    ASSERT_TRUE(CanConfirm());
    const std::string caption = map->layer_selections->caption;
    ASSERT_FALSE(caption.empty());
    ASSERT_EQ(caption[0], '+');
    const int before = Slot(0).Score();
    game->btnConfirm->Press();
    EXPECT_EQ("+" + std::to_string(Slot(0).Score() - before), caption);
    EXPECT_EQ(map->layer_selections->caption, "");
}

INSTANTIATE_TEST_SUITE_P(Rules, GainPreviewTest,
                         ::testing::Values(GainCase{"Keep", false, false},
                                           GainCase{"ClearOther", true, false},
                                           GainCase{"ReplaceOther", false, true}),
                         [](const ::testing::TestParamInfo<GainCase>& info) {
                             return std::string(info.param.name);
                         });

// With the described delays, a round against an animated bot takes seconds; taps on the
// board end each wait (the step delays and the bot's roll) and a tap on the dice ends the
// human's own roll, so the next round, tapped, takes a fraction of the frames.
TEST_F(TurnTest, TapsOnTheBoardShortenARoundAgainstABot) {
    Build();
    players->configAutoDices(true);
    players->configDelays(true);
    players->configAnimations(true);
    players->stepDelay = 1.0f;
    StartConfigured(2, 1, {0, 2});
    const auto untilPlacing = [this](bool tap) {
        int frames = 0;
        while (players->turnPhase() != Phase::Placing && frames < 3000) {
            if (tap) {
                Platform::Input::SetMousePosition({7.5f, 7.5f});  // a free board cell
                Platform::Input::PressMouseButton(Platform::Input::kPrimaryButton);
                driver.Step();
                Platform::Input::ReleaseMouseButton(Platform::Input::kPrimaryButton);
                if (players->turnPhase() == Phase::Rolling) {
                    dice->CompleteRoll();  // the dice's own tap, which the screen wires
                }
            } else {
                driver.Step();
            }
            ++frames;
        }
        return frames;
    };
    const auto round = [&](bool tap) {
        const std::size_t botRolls = Entries("Plotora/BotRoll").size();
        const std::size_t ownRolls = Entries("Plotora/PlayerRoll").size();
        // Laid over its own corner the rectangle covers no marker: moved just right of the
        // territory it does.
        int right = 0;
        for (CellPos cell : CellsOf(map->layer_players, Look(0).tile)) {
            right = std::max(right, cell.x + 1);
        }
        Cells moved;
        for (CellPos cell : map->GetSelection()) {
            moved.push_back(cell + CellPos{right, 0, 0});
        }
        DragTo(moved);
        EXPECT_TRUE(CanConfirm());
        game->btnConfirm->Press();
        const int frames = untilPlacing(tap);
        // Each roll delivered once, the turn gone round as usual.
        EXPECT_EQ(Entries("Plotora/BotRoll").size(), botRolls + 1);
        EXPECT_EQ(Entries("Plotora/PlayerRoll").size(), ownRolls + 1);
        EXPECT_EQ(Slot(1).Score(), Owned(1));
        return frames;
    };
    untilPlacing(false);
    ASSERT_EQ(players->turnPhase(), Phase::Placing);
    const int slow = round(false);
    ASSERT_EQ(players->turnPhase(), Phase::Placing);
    const int quick = round(true);
    RecordProperty("frames_without_taps", slow);
    RecordProperty("frames_with_taps", quick);
    EXPECT_GT(slow, 240);  // two step delays of 1 s and two rolls of at least 1 s
    EXPECT_LT(quick * 10, slow);
}

// --- Whole matches ----------------------------------------------------------------------------

struct MatchCase {
    const char* name;
    bool checkOther;
    bool checkTheir;
    bool clearOther;
    bool replaceOther;
    // Cleared cells keep the board from filling up, so without the stalled ending such a
    // match may go on for ever; it is checked after a number of turns instead.
    bool finishes;
    int stalledRounds = 4;
};

class WholeMatchTest : public MatchFixture, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(WholeMatchTest, SeededBotMatchThroughTheFrameLoop) {
    const MatchCase& rules = GetParam();
    Build(3);
    FastBots();
    players->currentConfig.checkOther = rules.checkOther;
    players->currentConfig.checkTheir = rules.checkTheir;
    players->currentConfig.clearOther = rules.clearOther;
    players->currentConfig.replaceOther = rules.replaceOther;
    players->stalledRoundsToFinish = rules.stalledRounds;
    constexpr int kTurnCap = 400;
    CaptureLog log;  // the history has no language tables here
    for (std::uint64_t seed : {11u, 12u}) {
        Platform::Random::Seed(seed);
        finishes = 0;
        StartFast(4, 0);
        int placements = 0;
        for (int id = 0; id < 4; ++id) {
            Slot(id).onUpdateScore.AddListener(
                [this, id, &placements](int) { placements += players->currentID == id ? 1 : 0; });
        }
        int frames = 0;
        const bool ended = driver.StepUntil(
            [&] {
                ++frames;
                return finishes > 0 || (!rules.finishes && players->currentStep >= kTurnCap);
            },
            20000);
        ASSERT_TRUE(ended);
        RecordProperty("frames_seed_" + std::to_string(seed), frames);
        int livesLost = 0;
        int outOfLives = 0;
        for (int id = 0; id < 4; ++id) {
            EXPECT_EQ(Slot(id).Score(), Owned(id)) << id;
            EXPECT_EQ(panel->playerScoreUIs[static_cast<std::size_t>(id)].scoreText->text,
                      std::to_string(Slot(id).Score()));
            livesLost += 3 - Slot(id).Life();
            outOfLives += Slot(id).Life() == 0 ? 1 : 0;
        }
        const int skips = static_cast<int>(Entries("Plotora/BotSkip").size());
        const int rolled = players->currentStep - (players->RollInFlight() ? 1 : 0);
        EXPECT_EQ(livesLost, skips);
        EXPECT_EQ(placements + skips, rolled);
        EXPECT_EQ(static_cast<int>(Entries("Plotora/BotRoll").size()), rolled);
        RecordProperty("turns_seed_" + std::to_string(seed), players->currentStep);
        if (rules.finishes) {
            // clearOther lets every turn place, so its matches end stalled, everyone alive.
            EXPECT_EQ(outOfLives, rules.clearOther ? 0 : 1);
            const int step = players->currentStep;
            driver.Step(10);
            EXPECT_EQ(players->currentStep, step);
            EXPECT_EQ(finishes, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WholeMatchTest,
    ::testing::Values(MatchCase{"Plain", false, false, false, false, true},
                      MatchCase{"Checks", true, true, false, false, true},
                      MatchCase{"ReplaceOther", false, false, false, true, true},
                      MatchCase{"ClearOther", false, false, true, false, true},
                      MatchCase{"ClearOtherCheckTheir", false, true, true, false, true},
                      // Without the stalled ending nothing ends a clearOther match.
                      MatchCase{"ClearOtherUnbounded", false, false, true, false, false, 0}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MatchTest
