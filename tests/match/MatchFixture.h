/*
 * Assembles a complete match scene in memory and gives tests short helpers to start matches, steer
 * dice and read the board. SetUp resets the shared platform state and fills the catalogue, but the
 * scene exists only after a test calls Build. The usual order is then Build, ManualTurns or
 * FastBots, and one of the Start helpers, which hand their settings to the PlayerManager before
 * restarting the game. Reading helpers look straight at the map layers, the history and the
 * confirm button.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/ActionHistory.h"
#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/GameManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/Button.h"
#include "platform/Grid.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "support/TestBoard.h"

namespace MatchTest {

using Orvel::Game::ZoneControl::DiceManager;
using Orvel::Game::ZoneControl::GameManager;
using Orvel::Game::ZoneControl::PlayerInfo;
using Orvel::Game::ZoneControl::PlayerManager;
using Orvel::Game::ZoneControl::PlayerScorePanel;
using Orvel::Game::ZoneControl::PlayerTemplate;
using Orvel::Game::ZoneControl::PlayerTemplateScriptable;
using Orvel::MultiMap::ActionHistory;
using Orvel::MultiMap::BotMindManager;
using Orvel::MultiMap::MapManager;
using Platform::CellPos;
using Platform::IntPair;
using Platform::TileRef;
using Type = PlayerInfo::Type;
using Phase = PlayerManager::TurnPhase;
using Cells = std::vector<CellPos>;

// A match scene built in code: a board with its six layers on a grid, the bot search, two dice,
// the match GameManager with its roll and confirm buttons, a score panel with four entries, an
// action history, and a PlayerManager with a catalogue of four templates. The preference
// store is in memory; `Stored` lets a test fill it before the scene is created.
class MatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Time, input and the random source are reached through static calls, so they are reset
        // for each test. The fixed seed makes the drawn dice repeatable as long as the draws
        // happen in the same order.
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Random::Seed(7);
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // The raw pointer is taken before the move, because moving leaves the unique_ptr empty.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
        const char* names[] = {"Red", "Blue", "Green", "Yellow"};
        for (std::size_t i = 0; i < assets.size(); ++i) {
            tiles[i].name = names[i];
            markers[i].name = std::string(names[i]) + " marker";
            icons[i].name = std::string(names[i]) + " icon";
            assets[i].name = names[i];
            assets[i].data.name = names[i];
            // The assets point at elements of the fixture's own arrays. A std::array never
            // relocates its elements, so these addresses hold for the fixture's whole life.
            assets[i].data.tile = &tiles[i];
            assets[i].data.marker = &markers[i];
            assets[i].data.tileSkins = {&icons[i]};
            catalogue.push_back(&assets[i]);
        }
    }

    // Runs before the fixture's members are destroyed, so the scene is torn down after the store
    // has been taken away.
    void TearDown() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    Platform::PreferenceStore& Stored() { return Platform::PreferenceStore::Current(); }

    // `mapSizeId` indexes the board's sizes 15, 20, 25, 30.
    void Build(int mapSizeId = 0) {
        // Stays in scope until Build returns, so all the wiring below happens while the scene
        // build is open.
        Platform::SceneBuild build(scene);
        const auto board =
            ZoneControl::Testing::TestBoard::Make(scene, &selectionTile, &diagonalsTile, &backTile);
        map = board.map;
        bot = board.bot;
        // The index and the size it selects are set together and must agree: 2 selects the third
        // size, 25. The id must lie within 0 to 3, since a negative one would become a huge index
        // in the cast.
        map->currentMapSize = mapSizeId;
        map->mapSize = map->mapSizes[static_cast<std::size_t>(mapSizeId)];

        dice = scene.CreateObject("Dice")->AddComponent<DiceManager>();
        dice->dices.resize(2);

        Platform::GameObject* historyObject = scene.CreateObject("History");
        history = historyObject->AddComponent<ActionHistory>();
        history->content = scene.CreateObject("Rows", historyObject);
        Platform::GameObject* row = scene.CreateObject("Row", historyObject);
        scene.CreateObject("Number", row)->AddComponent<Platform::Text>();
        scene.CreateObject("Entry", row)->AddComponent<Platform::Text>();
        // This row is only a pattern for entries. It is inactive and sits beside "Rows" rather
        // than inside it, so it is not one of the content's children.
        row->SetActive(false);
        history->elementTemplate = row;

        Platform::GameObject* panelObject = scene.CreateObject("ScorePanel");
        panel = panelObject->AddComponent<PlayerScorePanel>();
        for (int i = 0; i < 4; ++i) {
            PlayerScorePanel::PlayerScoreUI entry;
            entry.main = scene.CreateObject("Entry" + std::to_string(i), panelObject);
            entry.scoreText = entry.main->AddComponent<Platform::Text>();
            panel->playerScoreUIs.push_back(entry);
        }

        Platform::GameObject* gameObject = scene.CreateObject("Match");
        game = gameObject->AddComponent<GameManager>();
        game->map = map;
        game->diceManager = dice;
        game->bntDiceGo = scene.CreateObject("Roll", gameObject)->AddComponent<Platform::Button>();
        game->btnConfirm =
            scene.CreateObject("Confirm", gameObject)->AddComponent<Platform::Button>();
        players = gameObject->AddComponent<PlayerManager>();
        players->map = map;
        players->botMind = bot;
        players->playerScorePanel = panel;
        players->playerTemplates = catalogue;
        players->onFinish.AddAuthoredListener([this] { ++finishes; });
        game->playerManager = players;
        // The listener reads the fixture's `players` field when the click happens, so a click on
        // this button takes the same path as a direct call to PlayerDices.
        game->bntDiceGo->onClick.AddAuthoredListener([this] { players->PlayerDices(); });
        game->btnConfirm->onClick.AddAuthoredListener([this] { players->PlayerConfirm(); });
    }

    // Settings for turn-by-turn tests: rolls wait for the button, a placement waits 0.01 s.
    void ManualTurns() {
        // Needs Build first, because `players` is null until then.
        players->configAutoDices(false);
        players->configDelays(false);
    }

    // Settings for whole matches: fast dice for everyone, no delays.
    void FastBots() {
        players->configAnimations(false);
        players->configDelays(false);
    }

    // A fast match of `total` players, `split` of them humans.
    void StartFast(int total, int split) {
        // Writes the base counts directly, while StartConfigured goes through savedTotal and
        // savedSplit. Both must set everything before RestartGame, which begins the match.
        players->base_total = total;
        players->base_split = split;
        players->fast(true);
        game->RestartGame();
    }

    // A configured match with the corners given.
    void StartConfigured(int total, int split, std::vector<int> places) {
        players->savedTotal(total);
        players->savedSplit(split);
        // One corner per player, in player order: {0, 3} gives player 0 corner 0 and player 1
        // corner 3.
        players->playerPlaces = std::move(places);
        players->fast(false);
        game->RestartGame();
    }

    // Ends the roll in flight with a chosen pair instead of the drawn one.
    void Deliver(IntPair pair) {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with the
        // failure recorded.
        ASSERT_TRUE(players->RollInFlight());
        // The dice are reset before the pair is handed over, so the roll in flight is dropped
        // first. The pair goes to whoever `currentID` names at this moment.
        dice->ResetDices();
        players->GotDices(players->currentID, pair);
    }

    // The id is a plain index into playerInfos and must refer to an existing, non-null entry.
    PlayerInfo& Slot(int id) { return *players->playerInfos[static_cast<std::size_t>(id)]; }
    const PlayerTemplate& Look(int id) { return Slot(id).playerTemplate->data; }

    // The history entries with this key, oldest first.
    std::vector<std::vector<std::string>> Entries(const std::string& key) const {
        std::vector<std::vector<std::string>> found;
        for (const ActionHistory::HistoryData& entry : history->entries()) {
            if (entry.key == key) {
                // An entry without values adds an empty list, so the result's size still equals
                // the number of entries with this key.
                found.push_back(entry.values.value_or(std::vector<std::string>{}));
            }
        }
        return found;
    }

    // Cells come back in the order ForEachTile visits them, which matters when a test compares
    // whole lists.
    Cells CellsOf(const Platform::TileLayer* layer, TileRef tile) const {
        Cells cells;
        layer->ForEachTile([&](CellPos cell, TileRef held) {
            if (held == tile) {
                cells.push_back(cell);
            }
        });
        return cells;
    }
    // Counts by tile, so it relies on players having different templates. Painting cells a, a and
    // b on an empty layer gives 2, not 3.
    int Owned(int id) {
        return static_cast<int>(CellsOf(map->layer_players, Look(id).tile).size());
    }
    // Tests the tint of the whole selection layer. Green and Red can both be false when the layer
    // has another colour.
    bool Green() const { return map->layer_selections->color() == Platform::Color::Green(); }
    bool Red() const { return map->layer_selections->color() == Platform::Color::Red(); }
    bool CanConfirm() const { return game->btnConfirm->interactable; }

    // Paints territory by hand.
    void Paint(int id, const Cells& cells) {
        // Writes to the layer directly, with no roll, confirm or turn change, and replaces
        // whatever tile a cell held.
        for (CellPos cell : cells) {
            map->layer_players->SetTile(cell, Look(id).tile);
        }
    }

    // Members are destroyed in reverse order, so the tiles, sprites and assets declared here
    // outlive the scene whose components point at them. Keep them above `scene`.
    Platform::Tile selectionTile{"selection"};
    Platform::Tile diagonalsTile{"diagonals"};
    Platform::Tile backTile{"back"};
    std::array<Platform::Tile, 4> tiles;
    std::array<Platform::Tile, 4> markers;
    std::array<Platform::Sprite, 4> icons;
    std::array<PlayerTemplateScriptable, 4> assets;
    PlayerTemplateScriptable::Catalogue catalogue;

    Platform::MemoryPreferenceStore* store_ = nullptr;
    Platform::Scene scene;
    // Declared after the scene it refers to. One step is 1/60 s, about 0.0167 s, which is longer
    // than the 0.01 s placement wait of ManualTurns.
    Platform::HeadlessDriver driver{scene, 1.0f / 60.0f};
    // This pointer and the component pointers below are null until Build and refer to objects that
    // belong to the scene.
    MapManager* map = nullptr;
    BotMindManager* bot = nullptr;
    DiceManager* dice = nullptr;
    ActionHistory* history = nullptr;
    PlayerScorePanel* panel = nullptr;
    GameManager* game = nullptr;
    PlayerManager* players = nullptr;
    // Counts onFinish calls over the whole test. Restarting the game does not clear it, so a
    // second finished match brings it to 2.
    int finishes = 0;
};

}  // namespace MatchTest
