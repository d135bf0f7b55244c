/*
 * Tests PlayerManager on matches built by MatchFixture: the corner presets, the slots a new match
 * gets, the stored settings behind them, and the ties between the slots and the score panel.
 * Settings that creation should pick up are written to the store before Build; the others are
 * changed through the manager before the match restarts. Corners are compared by their index in
 * PlayerSpawnPoints, and where a draw is involved the tests loop over seeds or accept a set of
 * results. The lifetime tests destroy the panel or the manager first and check what the survivor
 * still does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "platform/Log.h"

namespace MatchTest {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

// Collects the addresses of the template data, so the size of the set is the number of different
// templates in use. It dereferences playerTemplate in each slot, including slots of type None, so
// it may be called only once templates have been dealt.
std::set<const PlayerTemplate*> DistinctTemplates(PlayerManager& players) {
    std::set<const PlayerTemplate*> looks;
    for (const auto& slot : players.playerInfos) {
        looks.insert(&slot->playerTemplate->data);
    }
    return looks;
}

// Finds the corner whose cell equals the slot's spawn cell. A slot that stands on none of the
// corners gives -1, which matches no expected corner set.
int CornerIndex(PlayerManager& players, const PlayerInfo& slot) {
    const auto& corners = players.PlayerSpawnPoints();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].Position() == slot.spawnPoint.Position()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// --- Corner presets ---------------------------------------------------------------------------

struct PresetCase {
    const char* name;
    int count;
    // A value of -1 asks for a drawn preset; other values pick one by index.
    int preset;
    std::vector<std::vector<int>> allowed;  // the result is one of these
};

class PlacesTable : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PlacesTable, GivesTheCornersOfThePreset) {
    const PresetCase& c = GetParam();
    // Repeating each row over twenty seeds shows that a fixed preset does not depend on the seed
    // and that a drawn one stays within the allowed lists. It does not require that each allowed
    // list turns up.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Platform::Random::Seed(seed);
        const std::vector<int> places = PlayerManager::GetPlaces(c.count, c.preset);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), places), c.allowed.end())
            << "seed " << seed;
    }
}

// Two players have presets 0 and 1 and three players have 0 to 3, so TwoOutside and ThreeOutside
// ask for the first index past the end. FourAny passes 7 and still gets all the corners, because
// four players have a single layout. An allowed value of {{}} holds one empty list, so those rows
// expect no corners at all.
INSTANTIATE_TEST_SUITE_P(
    Presets, PlacesTable,
    ::testing::Values(
        PresetCase{"Two0", 2, 0, {{0, 2}}}, PresetCase{"Two1", 2, 1, {{1, 3}}},
        PresetCase{"TwoDrawn", 2, -1, {{0, 2}, {1, 3}}}, PresetCase{"Three0", 3, 0, {{0, 1, 2}}},
        PresetCase{"Three1", 3, 1, {{1, 2, 3}}}, PresetCase{"Three2", 3, 2, {{2, 3, 0}}},
        PresetCase{"Three3", 3, 3, {{3, 0, 1}}},
        PresetCase{"ThreeDrawn", 3, -1, {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}}},
        PresetCase{"FourAny", 4, 7, {{0, 1, 2, 3}}}, PresetCase{"FourDrawn", 4, -1, {{0, 1, 2, 3}}},
        PresetCase{"TwoOutside", 2, 2, {{}}}, PresetCase{"ThreeOutside", 3, 4, {{}}},
        PresetCase{"One", 1, -1, {{}}}, PresetCase{"Five", 5, 0, {{}}}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// --- Set-up -----------------------------------------------------------------------------------

class PlayerSetupTest : public MatchFixture {};

TEST_F(PlayerSetupTest, CornersAndGrowthDirections) {
    Build(0);
    StartFast(2, 1);
    const auto& corners = players->PlayerSpawnPoints();
    ASSERT_EQ(corners.size(), 4u);
    // The corners run around the edge of the 15 by 15 map, so 0 and 2 are diagonal opposites, as
    // are 1 and 3. That is why the presets for two players are {0, 2} and {1, 3}. Each direction
    // below points from its corner into the map.
    const CellPos cells[] = {{0, 0, 0}, {0, 14, 0}, {14, 14, 0}, {14, 0, 0}};
    const IntPair directions[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[static_cast<std::size_t>(i)].Position(), cells[i]) << i;
        EXPECT_EQ(corners[static_cast<std::size_t>(i)].Direction(), directions[i]) << i;
    }
    using Orvel::Game::ZoneControl::PlayerSpawnPoint;
    // Each axis is worked out separately: x = 0 lies on the lower edge and grows by 1, while y = 5
    // touches neither edge and gives 0.
    EXPECT_EQ(PlayerSpawnPoint({0, 5, 0}, {15, 15}).Direction(), (IntPair{1, 0}));
    EXPECT_EQ(PlayerSpawnPoint({14, 14, 0}, {15, 15}).Direction(), (IntPair{-1, -1}));
}

TEST_F(PlayerSetupTest, FirstLaunchReadsDefaultsAndAppliesThemAtCreation) {
    Build();
    EXPECT_EQ(players->savedPlayerPlaces(), (std::vector<int>{0, 2}));
    EXPECT_EQ(players->savedPlayerTemplates(), (PlayerManager::Templates(4, nullptr)));
    EXPECT_EQ(players->savedTotal(), 2);
    EXPECT_EQ(players->savedSplit(), 1);
    EXPECT_TRUE(players->configAnimations());
    EXPECT_TRUE(players->configAutoDices());
    EXPECT_TRUE(players->configDelays());
    EXPECT_TRUE(players->configAnimationBack());
    const PlayerManager::GameModeConfig& config = players->currentConfig;
    EXPECT_TRUE(config.usePlayerStepDelay);
    EXPECT_TRUE(config.useBotDices);
    EXPECT_TRUE(config.useAutoDices);
    EXPECT_FALSE(config.useFastDices);
    // Automatic rolling hides the roll button, and nothing rolls at creation.
    EXPECT_FALSE(game->bntDiceGo->gameObject()->activeSelf());
    EXPECT_EQ(players->turnPhase(), Phase::Idle);
    // With -1 as the fallback, a missing key cannot pass for the default, so this shows that the
    // value 1 was really written to the store.
    EXPECT_EQ(store_->GetInt("configAutoDices", -1), 1);
}

// The stored values must be in place before Build, because the manager turns them into
// currentConfig when it is created. The outcome mirrors the first launch: useFastDices comes on,
// the other three flags go off, and the roll button stays visible.
TEST_F(PlayerSetupTest, StoredSettingsOffAreAppliedAtCreation) {
    Stored().SetInt("configAnimations", 0);
    Stored().SetInt("configAutoDices", 0);
    Stored().SetInt("configDelays", 7);  // only 1 reads as true
    Build();
    EXPECT_TRUE(players->currentConfig.useFastDices);
    EXPECT_FALSE(players->currentConfig.useBotDices);
    EXPECT_FALSE(players->currentConfig.useAutoDices);
    EXPECT_FALSE(players->currentConfig.usePlayerStepDelay);
    EXPECT_TRUE(game->bntDiceGo->gameObject()->activeSelf());
}

TEST_F(PlayerSetupTest, DamagedStoredChoicesReadAsNoneWithOneWarning) {
    // One entry per slot, split by colons. The first 2 is kept; 9 and -4 name no template, and the
    // last 2 repeats the first, so those three slots read as none.
    Stored().SetString("savedPlayerTemplates", "2:9:-4:2");
    Stored().SetString("savedPlayerPlaces", "1:1");
    Build();
    // Capturing starts after Build, so warnings logged during creation are not counted.
    CaptureLog log;
    EXPECT_EQ(players->savedPlayerTemplates(),
              (PlayerManager::Templates{&assets[2].data, nullptr, nullptr, nullptr}));
    // Three entries were dropped, yet the whole read logs a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    log.Clear();
    EXPECT_TRUE(players->savedPlayerPlaces().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    log.Clear();
    // The number of places is checked against savedTotal, so raising it to 3 makes a two-corner
    // list too short.
    Stored().SetInt("savedTotal", 3);
    Stored().SetString("savedPlayerPlaces", "0:2");  // two corners for three players
    EXPECT_TRUE(players->savedPlayerPlaces().empty());
    Stored().SetString("savedPlayerPlaces", "3:0:1");
    EXPECT_EQ(players->savedPlayerPlaces(), (std::vector<int>{3, 0, 1}));
    // Both reads since the last Clear share this count: the short list warned and the fitting one
    // did not.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(PlayerSetupTest, FastMatchWithDefaults) {
    Build();
    // The matches follow one another on the same manager, so leftovers from an earlier match would
    // show up here as well.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Platform::Random::Seed(seed);
        StartFast(2, 1);
        ASSERT_EQ(players->playerInfos.size(), 4u);
        EXPECT_EQ(players->CountPlayers(), 2);
        EXPECT_EQ(Slot(0).type, Type::Player);
        EXPECT_EQ(Slot(1).type, Type::Bot);
        EXPECT_EQ(Slot(2).type, Type::None);
        EXPECT_EQ(Slot(3).type, Type::None);
        // A set ignores which of the two players got which corner, since the order within the
        // preset is drawn too.
        const std::set<int> corners{CornerIndex(*players, Slot(0)), CornerIndex(*players, Slot(1))};
        EXPECT_TRUE(corners == (std::set<int>{0, 2}) || corners == (std::set<int>{1, 3}));
        // The two slots of type None are dealt templates of their own, so four are expected
        // although two players take part.
        EXPECT_EQ(DistinctTemplates(*players).size(), 4u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Slot(i).name, Slot(i).playerTemplate->name);
            EXPECT_EQ(Slot(i).sprite, Look(i).tileSkins[0]);
            EXPECT_EQ(Slot(i).Score(), 0);
            EXPECT_EQ(Slot(i).Life(), 3);
        }
    }
}

TEST_F(PlayerSetupTest, ConfiguredMatchUsesStoredCountsPresetsAndCorners) {
    Build();
    players->savedTotal(3);
    // The split is the number of human players, so 0 makes all three of them bots.
    players->savedSplit(0);
    players->playerPlaces = std::vector<int>{2, 3, 0};
    // The presets may be fewer than the slots, and null leaves a slot to the draw. Slot 1 is thus
    // fixed to assets[3], while the other slots get different ones.
    players->playerTemplatesPresets = {nullptr, &assets[3].data};
    game->RestartGame();
    EXPECT_EQ(players->CountPlayers(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Slot(i).type, Type::Bot);
        EXPECT_EQ(map->layer_markers->GetTile(Slot(i).spawnPoint.Position()), Look(i).marker);
    }
    // Fitting places are used in the given order, with slot 0 on corner 2, slot 1 on 3 and slot 2
    // on 0.
    EXPECT_EQ(CornerIndex(*players, Slot(0)), 2);
    EXPECT_EQ(CornerIndex(*players, Slot(1)), 3);
    EXPECT_EQ(CornerIndex(*players, Slot(2)), 0);
    EXPECT_EQ(Slot(1).playerTemplate, &assets[3]);
    EXPECT_EQ(DistinctTemplates(*players).size(), 4u);
}

TEST_F(PlayerSetupTest, ConfiguredMatchWithoutFittingPlacesDrawsAPreset) {
    Build();
    players->savedTotal(3);
    players->savedSplit(1);
    const std::vector<std::set<int>> presets{{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};
    // Two ways to lack usable places: no choice at all, which is normal and logs nothing, and a
    // list that repeats corner 0, which logs one warning. Both end in a drawn preset.
    for (const auto& places : {std::optional<std::vector<int>>{},
                               std::optional<std::vector<int>>{std::vector<int>{0, 0, 1}}}) {
        CaptureLog log;
        players->playerPlaces = places;
        game->RestartGame();
        const std::set<int> corners{CornerIndex(*players, Slot(0)), CornerIndex(*players, Slot(1)),
                                    CornerIndex(*players, Slot(2))};
        EXPECT_NE(std::find(presets.begin(), presets.end(), corners), presets.end());
        EXPECT_EQ(log.Count(LogLevel::Warning), places ? 1u : 0u);
    }
}

// An entry counts as unbound when its playerInfo is null; a panel without entries passes as well.
bool PanelUnbound(const PlayerScorePanel& panel) {
    return std::all_of(panel.playerScoreUIs.begin(), panel.playerScoreUIs.end(),
                       [](const auto& entry) { return entry.playerInfo == nullptr; });
}

// The panel shows slots the PlayerManager owns; once they are replaced or gone, it must not
// keep pointing at them.
TEST_F(PlayerSetupTest, PanelsLetGoOfSlotsThatAreGone) {
    Build();
    FastBots();
    // Makes the panel rank its entries whenever it is shown, which the last two lines of this test
    // rely on.
    panel->useSortByScore = true;
    StartFast(2, 0);
    players->playerScorePanel = nullptr;  // new slots the panel is no longer given
    // Replaces the slots while the panel is still bound to the old ones, so the panel has to be
    // released even though the manager no longer refers to it.
    players->InitPlayers();
    EXPECT_TRUE(PanelUnbound(*panel));
    players->playerScorePanel = panel;
    players->InitPlayers();
    ASSERT_FALSE(PanelUnbound(*panel));
    scene.Destroy(static_cast<Platform::Component*>(players));
    driver.Step();
    EXPECT_TRUE(PanelUnbound(*panel));
    // The entries have no playerInfo by now, so this ranking must cope with null slots.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);  // ranks the entries again
}

// The panel is freed before the manager ends: the match goes on without it, and the manager
// then ends without touching it (the sanitiser build sees any touch of it).
TEST_F(PlayerSetupTest, AManagerOutlivingItsPanelEndsSafely) {
    Build();
    FastBots();
    StartFast(2, 0);
    scene.Destroy(static_cast<Platform::Component*>(panel));
    scene.FlushDestroyed();
    ASSERT_EQ(scene.FindAll<PlayerScorePanel>().size(), 0u);
    players->playerScorePanel = nullptr;  // the scene's own reference goes with it
    const int step = players->currentStep;
    driver.Step(20);
    EXPECT_GT(players->currentStep, step);  // turns still pass, scores still count
    // With the panel gone, the score is compared with the slot's holdings instead of a displayed
    // text.
    EXPECT_EQ(Slot(0).Score(), Owned(0));
    EXPECT_EQ(Slot(1).Score(), Owned(1));
    scene.Destroy(static_cast<Platform::Component*>(players));
    scene.FlushDestroyed();
    EXPECT_EQ(scene.FindAll<PlayerManager>().size(), 0u);
    // The manager has been freed, so the fixture's pointer would dangle if it were kept.
    players = nullptr;
}

// The arguments are the number of players, how many of them are human, and whether to log the
// result. Humans take the first slots, then bots, and the rest are None. A human count above the
// total is cut to it: 2 players with 4 humans give two players and no third slot in use.
TEST_F(PlayerSetupTest, TypesAndTheirDebugLine) {
    Build();
    CaptureLog log;
    players->InitPlayerTypes(2, 1, true);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Players: 0:Player 1:Bot 2:None 3:None "}));
    players->InitPlayerTypes(3, 0, false);
    EXPECT_EQ(Slot(0).type, Type::Bot);
    EXPECT_EQ(Slot(2).type, Type::Bot);
    EXPECT_EQ(Slot(3).type, Type::None);
    players->InitPlayerTypes(2, 4, false);
    EXPECT_EQ(Slot(1).type, Type::Player);
    EXPECT_EQ(Slot(2).type, Type::None);
}

}  // namespace
}  // namespace MatchTest
