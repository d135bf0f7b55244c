/*
 * Runs ThemeManager through the shared fixture: stepping between themes, the first frame, direct
 * application and the background animations. Each test builds the manager with Manager(), acts on
 * it, and compares the names its listener gathers in `applied` with the manager's index and the
 * "themeID" held in the store. Two parameterized suites take their cases from tables; the single
 * tests cover event order, storing and rejected indices. Theme flags have to be set before
 * Manager(), which assigns the fixture's list to the manager, and a CaptureLog has to exist before
 * the calls whose messages it counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ThemeFixture.h"
#include "platform/Log.h"

namespace ThemeTest {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

enum class Step { Next, Previous };

// Steps through themes whose `used` flags are given, from `start`.
struct StepCase {
    const char* name;
    std::vector<bool> used;
    int start;
    std::vector<Step> steps;
    // The theme names applied, in order; the last one's index is the one stored.
    std::vector<std::string> applied;
    // -1 stands for nothing stored, because the test reads the key with -1 as its default.
    int storedIndex;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in failure
// messages.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemeStepTest : public ThemeFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ThemeStepTest, StepsOverThemesNotInUseAndWraps) {
    const StepCase& c = GetParam();
    // Runs over the fixture's three themes, so each case must give three flags.
    for (std::size_t i = 0; i < themes.size(); ++i) {
        themes[i].used = c.used[i];
    }
    ThemeManager* manager = Manager(/*applyAtStart=*/false, /*usePreferences=*/true);
    // Setting the index directly applies and stores nothing, so `applied` holds only the results
    // of the steps.
    manager->currentID = c.start;
    CaptureLog log;

    for (Step step : c.steps) {
        step == Step::Next ? manager->Next() : manager->Previous();
    }

    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(store_->GetInt("themeID", -1), c.storedIndex);
    // With no theme in use each step logs one warning, so two steps expect two; a step that finds
    // a theme logs none.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.applied.empty() ? c.steps.size() : 0u);
}

// In the first case Next goes from 0 past unused 1 to 2, then wraps to 0, giving C, A and a stored
// 0. The lambda turns case names into test names, which must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeStepTest,
    ::testing::Values(
        StepCase{"NextSkipsUnusedThenWraps",
                 {true, false, true},
                 0,
                 {Step::Next, Step::Next},
                 {"C", "A"},
                 0},
        StepCase{
            "PreviousFromFirstWrapsToLast", {true, false, true}, 0, {Step::Previous}, {"C"}, 2},
        StepCase{"PreviousFromLastSkipsUnused", {true, false, true}, 2, {Step::Previous}, {"A"}, 0},
        StepCase{"OnlyThemeInUseIsReapplied",
                 {false, true, false},
                 1,
                 {Step::Next, Step::Previous},
                 {"B", "B"},
                 1},
        StepCase{"FromThemeNotInUse",
                 {true, false, true},
                 1,
                 {Step::Next, Step::Previous},
                 {"C", "A"},
                 0},
        // The index the manager starts with may lie past a short list.
        StepCase{"FromIndexPastTheList", {true, true, false}, 7, {Step::Previous}, {"A"}, 0},
        StepCase{"NoThemeInUseChangesNothing",
                 {false, false, false},
                 0,
                 {Step::Next, Step::Previous},
                 {},
                 -1}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The first frame of a manager under the given start flags and stored index.
struct StartCase {
    const char* name;
    bool applyAtStart;
    bool usePreferences;
    // Without a value the key is never written before the frame, as on a first run.
    std::optional<int> stored;
    std::optional<std::string> applied;
    // The index after the frame. 1 is the one the manager starts with, since Manager() leaves it
    // alone.
    int currentID;
    // Without a value the key must be absent after the frame.
    std::optional<int> storedAfter;
    std::size_t warnings;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemeStartTest : public ThemeFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ThemeStartTest, FirstFrameAppliesTheStoredOrTheSceneTheme) {
    const StartCase& c = GetParam();
    if (c.stored) {
        store_->SetInt("themeID", *c.stored);
    }
    ThemeManager* manager = Manager(c.applyAtStart, c.usePreferences);
    CaptureLog log;
    // Building the manager must not apply a theme yet; that waits for the first frame.
    EXPECT_TRUE(applied.empty());

    driver.Step();

    // Comparing whole lists also catches a theme applied twice in the same frame.
    EXPECT_EQ(applied,
              c.applied ? std::vector<std::string>{*c.applied} : std::vector<std::string>{});
    EXPECT_EQ(manager->currentID, c.currentID);
    EXPECT_EQ(store_->HasKey("themeID"), c.storedAfter.has_value());
    if (c.storedAfter) {
        EXPECT_EQ(store_->GetInt("themeID", -1), *c.storedAfter);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
}

// A stored 7 with three themes falls back to 0, logs one warning, and 0 replaces the 7 in the
// store. With preferences off, the scene index 1 is applied even though B is not in use, and the
// stored 2 stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeStartTest,
    ::testing::Values(
        StartCase{"FirstRunAppliesAndStoresThemeZero", true, true, std::nullopt, "A", 0, 0, 0},
        StartCase{"StoredChoiceIsApplied", true, true, 2, "C", 2, 2, 0},
        // A removed theme must not index past the list.
        StartCase{"StoredIndexPastTheListGivesZero", true, true, 7, "A", 0, 0, 1},
        StartCase{"StoredNegativeIndexGivesZero", true, true, -1, "A", 0, 0, 1},
        // A stored index is no purchase.
        StartCase{"StoredThemeNotInUseGivesTheFirstInUse", true, true, 1, "A", 0, 0, 1},
        StartCase{"WithoutPreferencesTheSceneIndexIsApplied", true, false, 2, "B", 1, 2, 0},
        StartCase{"NotAppliedAtStart", false, true, 2, std::nullopt, 1, 2, 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

using ThemeManagerTest = ThemeFixture;

TEST_F(ThemeManagerTest, ApplyColoursEverythingAndTellsListenersAfterTheBoard) {
    ThemeManager* manager = Manager(false, false);
    // One element destroyed elsewhere is skipped like an empty slot.
    scene.Destroy(screenParts[1].text->gameObject());
    scene.FlushDestroyed();
    // ColouredWith() dereferences every entry, so the second screen's entry has to go once its
    // text is destroyed.
    screenParts.pop_back();
    std::vector<bool> boardDrawnWhenTold;
    // Records whether the board already held tile C when the name was announced, which pins
    // onApplyTheme before onChangeTheme.
    manager->onChangeTheme.AddListener(
        [&](const std::string&) { boardDrawnWhenTold.push_back(BoardDrawnWith(&tileC)); });

    manager->ApplyTheme(2, true);

    EXPECT_TRUE(ColouredWith(themes[2]));
    EXPECT_TRUE(BoardDrawnWith(&tileC));
    EXPECT_EQ(boardTiles, (std::vector<Platform::TileRef>{&tileC}));
    EXPECT_EQ(applied, (std::vector<std::string>{"C"}));
    EXPECT_EQ(boardDrawnWhenTold, (std::vector<bool>{true}));
    EXPECT_EQ(manager->currentID, 2);
    EXPECT_EQ(manager->currentTheme()->name, "C");
    // The call asked for writing, but with preferences off nothing reaches the store.
    EXPECT_FALSE(store_->HasKey("themeID"));
}

TEST_F(ThemeManagerTest, OnlyWritingApplicationsWithPreferencesAreStored) {
    store_->SetInt("themeID", 1);
    ThemeManager* manager = Manager(false, true);

    // False applies the theme without writing it, so the store keeps 1 while the screen shows
    // theme 2.
    manager->ApplyTheme(2, false);
    EXPECT_TRUE(ColouredWith(themes[2]));
    EXPECT_EQ(store_->GetInt("themeID", -1), 1);

    // Refresh applies the current theme again and does write it, which is why C is announced
    // twice. The store must also be saved by then, with no change left pending.
    manager->Refresh();
    EXPECT_EQ(store_->GetInt("themeID", -1), 2);
    EXPECT_FALSE(store_->HasUnsavedChanges());
    EXPECT_EQ(applied, (std::vector<std::string>{"C", "C"}));
}

TEST_F(ThemeManagerTest, IndexOutsideTheListChangesAndStoresNothing) {
    ThemeManager* manager = Manager(false, true);
    manager->ApplyTheme(0, true);
    // Drops the records of the valid application above, so anything found later comes from the
    // rejected calls.
    applied.clear();
    boardTiles.clear();
    CaptureLog log;

    // 3 is the first index past three themes and -1 the first below them, so both bounds are
    // checked.
    manager->ApplyTheme(3, true);
    manager->ApplyTheme(-1, true);

    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "ThemeManager: theme 3 is outside the 3 themes; nothing applied",
                  "ThemeManager: theme -1 is outside the 3 themes; nothing applied"}));
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(boardTiles.empty());
    EXPECT_EQ(manager->currentID, 0);
    EXPECT_TRUE(ColouredWith(themes[0]));
    EXPECT_EQ(store_->GetInt("themeID", -1), 0);

    // An empty list is the same: no crash, no application.
    manager->themes.clear();
    manager->Refresh();
    manager->Next();
    EXPECT_EQ(manager->currentTheme(), nullptr);
    EXPECT_TRUE(applied.empty());
}

TEST_F(ThemeManagerTest, BackgroundAnimationsFollowTheSettingAndNoColourChanges) {
    ThemeManager* manager = Manager(false, false);
    manager->ApplyTheme(0, false);

    // Only the first screen has an animation object; the second holds null, which the call has to
    // pass over.
    manager->AnimationBackSetActive(false);
    EXPECT_FALSE(screenParts[0].backAnimations->activeSelf());
    EXPECT_TRUE(ColouredWith(themes[0]));
    EXPECT_EQ(applied, (std::vector<std::string>{"A"}));

    manager->AnimationBackSetActive(true);
    EXPECT_TRUE(screenParts[0].backAnimations->activeSelf());
}

TEST_F(ThemeManagerTest, InstanceIsFoundInTheScene) {
    ThemeManager* manager = Manager(false, false);
    EXPECT_EQ(ThemeManager::instance(), manager);
}

}  // namespace
}  // namespace ThemeTest
