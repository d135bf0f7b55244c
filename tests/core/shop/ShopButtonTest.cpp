/*
 * Tests how a shop button registers with the shop, runs its action, buys and cancels. MakeButton
 * wires a button's listeners to push words into a vector, so a test reads from that vector what
 * ran and in which order. The fixture's shop is the meeting point: activating a button leaves its
 * name there, and the shop's completion and cancel calls find buttons again by item name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/shop/ShopButton.h"

namespace ShopTest {
namespace {

using Orvel::Core::ShopSystem::ShopButton;

class ShopButtonTest : public ShopFixture {
protected:
    void SetUp() override { MakeShop(); }

    ShopButton* MakeButton(const std::string& itemName, std::vector<std::string>* calls) {
        // No SceneBuild is open here, so the component wakes on being added, before itemName is
        // set; the shop has to read the name later, when it looks for a button.
        auto* button = scene.CreateObject(itemName + "Button")->AddComponent<ShopButton>();
        button->itemName = itemName;
        if (calls) {
            button->actions.action.AddAuthoredListener([calls] { calls->push_back("action"); });
            button->actions.OnDone.AddAuthoredListener([calls] { calls->push_back("done"); });
        }
        return button;
    }
};

TEST_F(ShopButtonTest, RegistersOnceWhenCreatedAndIsSkippedOnceGone) {
    std::vector<std::string> calls;
    ShopButton* gone = MakeButton("Cape", nullptr);
    ShopButton* kept = MakeButton("Cape", &calls);
    shop->RegisterButton(kept);
    ASSERT_EQ(shop->buttons.size(), 2u);

    scene.Destroy(gone->gameObject());
    scene.FlushDestroyed();
    shop->SetAdsButtonActive("Cape");
    // One "done" for two Cape buttons: the destroyed one is passed over, and the repeated
    // RegisterButton gave the live one no second entry.
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(ShopButtonTest, ActivateRemembersTheItemForTheRewardThatCompletesIt) {
    std::vector<std::string> cape;
    std::vector<std::string> gem;
    MakeButton("Cape", &cape)->Activate();
    MakeButton("Gem", &gem);
    EXPECT_EQ(shop->lastAdsButton, "Cape");

    // An empty name falls back to the remembered Cape, so Gem's listeners stay silent.
    shop->SetAdsButtonActive("");
    EXPECT_EQ(cape, (std::vector<std::string>{"action", "done"}));
    EXPECT_TRUE(gem.empty());
}

TEST_F(ShopButtonTest, BuyPaysForTheBoundEntryAndRunsTheActionOnlyWhenAsked) {
    std::vector<std::string> calls;
    ShopButton* button = MakeButton("Shield", &calls);
    Shop::money(100);

    button->Buy();
    EXPECT_TRUE(calls.empty());

    button->SetData(Shop::GetShopItemData("Sword"));
    button->actionOnBuy = true;
    // The bound entry sets the price: Sword costs 50, so 100 drops to 50.
    button->Buy();
    EXPECT_TRUE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 50);
    EXPECT_EQ(calls, std::vector<std::string>{"action"});
}

TEST_F(ShopButtonTest, CancelRunsOnCancelOrLogsTheButtonsWithoutOne) {
    int cancels = 0;
    MakeButton("Cape", nullptr)->actions.OnCancel.AddAuthoredListener([&] { ++cancels; });
    MakeButton("Cape", nullptr);
    MakeButton("Gem", nullptr);

    EXPECT_FALSE(shop->CancelItem("Cape"));
    EXPECT_EQ(cancels, 1);
    const std::vector<std::string> lines = log.Texts(Platform::LogLevel::Info);
    // The first Cape button has a cancel listener and is not logged; the second has none and gives
    // the single line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Cape Empty"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Gem Empty"), 0);
}

}  // namespace
}  // namespace ShopTest
