/*
 * Checks what AddItem does with a name: an item of the shop's catalogue is paid there, while
 * another name may run a hook and a built-in reward. The hooks, the money event and the continue
 * state each append a label to one list, so a test can compare exactly what ran and in what order.
 */
#include "core/shop/ItemManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/StateComponent.h"
#include "core/StateManager.h"

namespace ShopTest {
namespace {

using Orvel::Core::StateComponent;
using Orvel::Core::StateManager;
using Orvel::Core::States;
using Orvel::Core::ShopSystem::ItemManager;

// A shop, an item manager with two hooks for "Skin" and a state machine with a continue state.
class ItemManagerTest : public ShopFixture {
protected:
    // The shop is made first, then the item manager and the state machine are put together in a
    // build of their own.
    void SetUp() override {
        MakeShop();
        Platform::SceneBuild build(scene);
        items = scene.CreateObject("Items")->AddComponent<ItemManager>();
        items->adsItems.resize(3);
        items->adsItems[0].key = "Skin";
        items->adsItems[0].onDone.AddAuthoredListener([this] { calls.push_back("skin 1"); });
        // The same key as the first hook, to show that only the first match runs.
        items->adsItems[1].key = "Skin";
        items->adsItems[1].onDone.AddAuthoredListener([this] { calls.push_back("skin 2"); });
        items->adsItems[2].key = "Cape";
        items->adsItems[2].onDone.AddAuthoredListener([this] { calls.push_back("cape"); });
        items->onMoneyReward.AddAuthoredListener([this] { calls.push_back("money"); });

        states = scene.CreateObject("States")->AddComponent<StateManager>();
        auto* state =
            scene.CreateObject("Continue", states->gameObject())->AddComponent<StateComponent>();
        state->data.state = States::ContinueGame;
        // The continue reward is seen through the state machine: the label appears when this state
        // starts.
        state->data.onStart.AddAuthoredListener([this] { calls.push_back("continue"); });
        states->states.push_back(state);
    }

    ItemManager* items = nullptr;
    StateManager* states = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ItemManagerTest, ACatalogueItemIsPaidAndNoHookRuns) {
    // "Cape" has a hook too, but being in the catalogue it counts one watched advert, returns true
    // and leaves the hook alone.
    EXPECT_TRUE(items->AddItem("Cape"));
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 1);
    EXPECT_TRUE(calls.empty());
}

struct RewardCase {
    std::string itemName;
    std::vector<std::string> calls;
};

class ItemManagerRewardTest : public ItemManagerTest,
                              public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ItemManagerRewardTest, RunsTheFirstMatchingHookThenTheBuiltInReward) {
    // The result is false for each of these names, even when a hook or reward did run.
    EXPECT_FALSE(items->AddItem(GetParam().itemName));
    EXPECT_EQ(calls, GetParam().calls);
}

// "Skin" runs one of its two hooks. Money and continue are each reached with and without the "Ads"
// prefix. "Respawn" and lower-case "money" match nothing, so names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Names, ItemManagerRewardTest,
    ::testing::Values(RewardCase{"Skin", {"skin 1"}}, RewardCase{"AdsMoney", {"money"}},
                      RewardCase{"Money", {"money"}}, RewardCase{"AdsContinue", {"continue"}},
                      RewardCase{"Continue", {"continue"}}, RewardCase{"Respawn", {}},
                      RewardCase{"money", {}}),
    [](const auto& info) {
        // Gives the lower-case case a name that differs from "Money" by more than letter case.
        return info.param.itemName == "money" ? std::string("LowerMoney") : info.param.itemName;
    });

}  // namespace
}  // namespace ShopTest
