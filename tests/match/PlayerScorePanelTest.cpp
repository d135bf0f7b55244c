/*
 * Tests the score panel against real player slots, with an in-match and a finish panel bound to
 * the same four. Init resets the slots and subscribes the panel to their score and life hooks;
 * from then on a change to a slot reaches the texts and life icons without a call to the panel.
 * Ranking is separate: it runs through ApplySort or when a sorting panel is shown, and it moves
 * the entries' objects while the entry list keeps slot order. The tests therefore read the list
 * for bindings and the sibling indexes for places.
 */
#include "match/PlayerScorePanel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/CountPanel.h"
#include "match/PlayerInfo.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Core::UIControls::CountPanel;

// Four player slots and two four-entry panels (in-match and finish), each entry with a score,
// a rank number, an icon, a selector mark, a layout weight and a three-icon life counter.
class ScorePanelFixture {
protected:
    ScorePanelFixture() {
        for (std::size_t i = 0; i < kSlots; ++i) {
            // Each template has its own life sprite, so a test can tell whose sprite the counter
            // shows.
            templates[i].data.scoreSelector = &lifeSprites[i];
            auto slot = std::make_unique<PlayerInfo>();
            slot->sprite = &icons[i];
            slot->playerTemplate = &templates[i];
            slots.push_back(std::move(slot));
        }
        Platform::SceneBuild build(scene);
        match = MakePanel("MatchPanel");
        finish = MakePanel("FinishPanel");
    }

    PlayerScorePanel* MakePanel(const std::string& name) {
        Platform::GameObject* root = scene.CreateObject(name);
        auto* panel = root->AddComponent<PlayerScorePanel>();
        for (std::size_t i = 0; i < kSlots; ++i) {
            Platform::GameObject* main = scene.CreateObject("Entry" + std::to_string(i), root);
            main->AddComponent<Platform::LayoutElement>();
            PlayerScorePanel::PlayerScoreUI entry;
            entry.main = main;
            entry.numberText = scene.CreateObject("Number", main)->AddComponent<Platform::Text>();
            entry.scoreText = scene.CreateObject("Score", main)->AddComponent<Platform::Text>();
            entry.playerImage = scene.CreateObject("Icon", main)->AddComponent<Platform::Image>();
            entry.selector = scene.CreateObject("Selector", main);
            Platform::GameObject* lives = scene.CreateObject("Lives", main);
            entry.lifePanel = lives->AddComponent<CountPanel>();
            for (int k = 0; k < 3; ++k) {
                Platform::GameObject* life = scene.CreateObject("Life", lives);
                life->AddComponent<Platform::Image>();
                entry.lifePanel->objects.emplace_back(life);
            }
            // The maximum matches the three icons created above, and Init is expected to fill all
            // of them.
            entry.lifePanel->countValue.MaxValue(3);
            // The entry is copied into the panel; the copy refers to the same scene objects, so
            // the local one may go out of scope.
            panel->playerScoreUIs.push_back(entry);
        }
        return panel;
    }

    // Counts the icons by their own active flag, so the result does not depend on whether the
    // entry around them is hidden.
    static int LivesShown(const PlayerScorePanel::PlayerScoreUI& entry) {
        int shown = 0;
        for (const auto& life : entry.lifePanel->objects) {
            shown += life->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    // Entry indexes in display order.
    static std::vector<int> DisplayOrder(const PlayerScorePanel& panel) {
        std::vector<int> order(panel.playerScoreUIs.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Turns "entry i stands at place p" into "place p holds entry i": if entry 2 is the
            // first child, order[0] becomes 2. It works because the entries are the only children
            // of the panel's root, which keeps each sibling index below the entry count.
            order[panel.playerScoreUIs[i].main->GetSiblingIndex()] = static_cast<int>(i);
        }
        return order;
    }

    static constexpr std::size_t kSlots = 4;
    std::array<Platform::Sprite, kSlots> icons;
    std::array<Platform::Sprite, kSlots> lifeSprites;
    std::array<PlayerTemplateScriptable, kSlots> templates;
    std::vector<std::unique_ptr<PlayerInfo>> slots;
    // Members are destroyed in reverse order, so the scene and its panels go before the slots,
    // templates and sprites they point to. Keep the scene declared after them.
    Platform::Scene scene;
    PlayerScorePanel* match = nullptr;
    PlayerScorePanel* finish = nullptr;
};

// The fixture itself does not derive from a gtest class, so it can be joined with Test here and
// with TestWithParam for the ranking table, without a second Test base.
class PlayerScorePanelTest : public ScorePanelFixture, public ::testing::Test {};

TEST_F(PlayerScorePanelTest, InitBindsEverySlotAndShowsTheTakingPartEntries) {
    // Gives slot 1 values that differ from a fresh start, so the checks below prove that Init
    // resets them to 0 points and 3 lives.
    slots[1]->Score(40);
    slots[1]->Life(1);
    match->Init(slots, 2);
    finish->Init(slots, 2);

    for (std::size_t i = 0; i < kSlots; ++i) {
        EXPECT_EQ(slots[i]->Score(), 0);
        EXPECT_EQ(slots[i]->Life(), 3);
        for (const PlayerScorePanel* panel : {match, finish}) {
            const auto& entry = panel->playerScoreUIs[i];
            // The count passed to Init decides only which entries are visible; the slots beyond it
            // are bound and reset all the same.
            EXPECT_EQ(entry.main->activeSelf(), i < 2) << i;
            EXPECT_EQ(entry.playerInfo, slots[i].get());
            EXPECT_EQ(entry.scoreText->text, "0");
            EXPECT_EQ(LivesShown(entry), 3);
            EXPECT_EQ(entry.playerImage->sprite, &icons[i]);
            EXPECT_EQ(entry.lifePanel->objects[2]->GetComponent<Platform::Image>()->sprite,
                      &lifeSprites[i]);
        }
    }
}

// Both panels listen to the same slots, so one setter call has to update two displays. Slot 0
// keeps its three icons, which shows that a life change touches only its own entry.
TEST_F(PlayerScorePanelTest, BothPanelsFollowScoreAndLives) {
    match->Init(slots, 2);
    finish->Init(slots, 2);
    slots[1]->Life(2);
    slots[0]->Score(17);
    for (const PlayerScorePanel* panel : {match, finish}) {
        EXPECT_EQ(LivesShown(panel->playerScoreUIs[1]), 2);
        EXPECT_EQ(LivesShown(panel->playerScoreUIs[0]), 3);
        EXPECT_EQ(panel->playerScoreUIs[0].scoreText->text, "17");
    }
}

TEST_F(PlayerScorePanelTest, SetCurrentPlayerMarksOnlyThatEntry) {
    match->Init(slots, 4);
    match->SetCurrentPlayer(2);
    for (std::size_t i = 0; i < kSlots; ++i) {
        EXPECT_EQ(match->playerScoreUIs[i].selector->activeSelf(), i == 2) << i;
    }
}

TEST_F(PlayerScorePanelTest, DeInitUnbindsAndANewMatchBindsOnce) {
    match->Init(slots, 2);
    match->DeInit();
    slots[0]->Score(9);
    // The text still shows the 0 written by Init, because the 9 was set after the panel had
    // unsubscribed.
    EXPECT_EQ(match->playerScoreUIs[0].scoreText->text, "0");
    EXPECT_EQ(slots[0]->onUpdateScore.RuntimeCount(), 0u);

    // Bound again, even without DeInit in between: one subscription per slot and hook.
    match->Init(slots, 2);
    match->Init(slots, 2);
    EXPECT_EQ(slots[0]->onUpdateScore.RuntimeCount(), 1u);
    EXPECT_EQ(slots[0]->onUpdateLife.RuntimeCount(), 1u);
}

// The slots outlive a panel bound to them: their changes still reach the panels that are
// left, and the gone panel's listeners do nothing (the sanitiser build sees any touch of it).
TEST_F(PlayerScorePanelTest, ADestroyedPanelIgnoresItsSlots) {
    match->Init(slots, 2);
    finish->Init(slots, 2);
    scene.Destroy(match->gameObject());
    scene.FlushDestroyed();
    slots[0]->Score(5);
    slots[0]->Life(1);
    EXPECT_EQ(slots[0]->Score(), 5);
    EXPECT_EQ(slots[0]->Life(), 1);
    EXPECT_EQ(finish->playerScoreUIs[0].scoreText->text, "5");
    EXPECT_EQ(LivesShown(finish->playerScoreUIs[0]), 1);
    EXPECT_EQ(slots[0]->onUpdateScore.RuntimeCount(), 2u);  // the gone panel's is inert
}

TEST_F(PlayerScorePanelTest, TheFinishPanelRanksWhenShown) {
    finish->useSortByScore = true;
    finish->flexibleHeight = true;
    finish->Init(slots, 3);
    // The scores change while the panel is hidden, so the order checked below can only come from
    // showing it again.
    finish->gameObject()->SetActive(false);
    slots[2]->Score(30);
    slots[0]->Score(10);
    finish->gameObject()->SetActive(true);
    // The scores are 10, 0, 30 and 0, which puts entry 2 first and entry 0 second. Entries 1 and 3
    // tie on score and lives and keep slot order; entry 3 gets a place although only three entries
    // are shown.
    EXPECT_EQ(DisplayOrder(*finish), (std::vector<int>{2, 0, 1, 3}));
    const auto* leader = finish->playerScoreUIs[2].main->GetComponent<Platform::LayoutElement>();
    // With flexibleHeight set, the first place's weight of 2 goes to the height, and the width is
    // left alone.
    EXPECT_EQ(leader->flexibleHeight, 2.0f);
    EXPECT_EQ(leader->flexibleWidth, -1.0f);
    // The entry list itself keeps slot order.
    EXPECT_EQ(finish->playerScoreUIs[2].playerInfo, slots[2].get());
}

struct RankCase {
    std::string name;
    std::array<int, 4> scores;
    std::array<int, 4> lives;
    std::vector<int> order;  // entry indexes from first to last place
};

// gtest finds this overload by argument lookup and prints the row's name instead of its raw
// contents when a case fails.
void PrintTo(const RankCase& rank, std::ostream* out) {
    *out << rank.name;
}

class PlayerScorePanelRankTest : public ScorePanelFixture,
                                 public ::testing::TestWithParam<RankCase> {};

TEST_P(PlayerScorePanelRankTest, RanksByScoreThenLives) {
    const RankCase& rank = GetParam();
    match->Init(slots, 4);
    // Scores and lives are set after Init because Init would overwrite them with 0 and 3.
    for (std::size_t i = 0; i < kSlots; ++i) {
        slots[i]->Score(rank.scores[i]);
        slots[i]->Life(rank.lives[i]);
    }
    match->ApplySort();

    EXPECT_EQ(DisplayOrder(*match), rank.order);
    const std::vector<float> weights{2.0f, 1.5f, 1.25f, 1.0f};
    // Here k is the place and rank.order[k] the entry expected there, so the rank number is k + 1
    // and the weight falls from 2 for the first place to 1 for the last.
    for (std::size_t k = 0; k < rank.order.size(); ++k) {
        const auto& entry = match->playerScoreUIs[static_cast<std::size_t>(rank.order[k])];
        EXPECT_EQ(entry.numberText->text, std::to_string(k + 1));
        EXPECT_EQ(entry.main->GetComponent<Platform::LayoutElement>()->flexibleWidth, weights[k]);
    }
}

// In HiddenEntriesRankToo entry 1 leads with 3 points; the others tie at 0 and are ordered by
// their 3, 2 and 0 lives, giving {1, 3, 2, 0}. In HigherScoreBeatsMoreLives 8 points with one life
// still beat 5 points with three, since lives count only between equal scores.
INSTANTIATE_TEST_SUITE_P(
    Ties, PlayerScorePanelRankTest,
    ::testing::Values(RankCase{"TieBrokenByLives", {12, 12, 7, 0}, {1, 3, 2, 3}, {1, 0, 2, 3}},
                      RankCase{
                          "HigherScoreBeatsMoreLives", {5, 8, 0, 0}, {3, 1, 3, 3}, {1, 0, 2, 3}},
                      RankCase{"ThreeWayTieByLives", {6, 6, 6, 1}, {1, 2, 3, 3}, {2, 1, 0, 3}},
                      RankCase{"FullTieKeepsSlotOrder", {4, 4, 4, 4}, {2, 2, 2, 2}, {0, 1, 2, 3}},
                      RankCase{"HiddenEntriesRankToo", {0, 3, 0, 0}, {0, 3, 2, 3}, {1, 3, 2, 0}}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Orvel::Game::ZoneControl
