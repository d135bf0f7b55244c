/*
 * Drives the shop through its static calls and through BuyItem, then compares the stored counts,
 * flags and money with the raised events, the money display and the log. Values seeded in the
 * store and the configure hook have to be in place before MakeShop when a test depends on how the
 * shop starts. Money is stored at once while an animated display follows over later frames, so
 * tests step the driver before reading a settled display.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ShopFixture.h"

namespace ShopTest {
namespace {

using Platform::LogLevel;

// Builds the default shop before each test body. Tests that need another catalogue, a prepared
// store or no shop at all use ShopFixture directly.
class ShopBuyTest : public ShopFixture {
protected:
    void SetUp() override { MakeShop(); }
};

// Payments 1 to 3 raise the watch count to 1, 2 and 3 and leave the flag off. The fourth sets the
// flag and leaves the count at 3.
TEST_F(ShopBuyTest, AWatchItemCountsItsAdvertsThenSetsItsFlagOnTheNextPayment) {
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Shop::Buy("Cape"));
        EXPECT_EQ(Shop::GetCountWatch("Cape"), i);
        EXPECT_FALSE(Shop::CanUse("Cape"));
    }
    EXPECT_TRUE(Shop::Buy("Cape"));
    EXPECT_TRUE(Shop::CanUse("Cape"));
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 3);
}

// Each payment adds one to the item count instead of the watch count, so two payments give 2 and
// 0.
TEST_F(ShopBuyTest, AFreeWatchItemIsAConsumableThatNeverGetsItsFlag) {
    EXPECT_TRUE(Shop::Buy("Gem"));
    EXPECT_TRUE(Shop::Buy("Gem"));
    EXPECT_EQ(Shop::GetCountItem("Gem"), 2);
    EXPECT_EQ(Shop::GetCountWatch("Gem"), 0);
    EXPECT_FALSE(Shop::CanUse("Gem"));
}

TEST_F(ShopBuyTest, APaymentRecordsItsEffectWithoutCheckingTheMoney) {
    EXPECT_TRUE(Shop::Buy("Sword"));
    EXPECT_TRUE(Shop::CanUse("Sword"));
    // The balance was zero all along: Buy only records the effect, and comparing price with money
    // is left to CheckAndBuy.
    EXPECT_EQ(Shop::money(), 0);

    EXPECT_FALSE(Shop::Buy("Locked"));
    EXPECT_FALSE(Shop::Buy("Unknown"));
    EXPECT_FALSE(Shop::CanUse("Locked"));
    // A refused name must not leave a key behind in the store.
    EXPECT_FALSE(store_->HasKey("Unknown"));
}

TEST_F(ShopBuyTest, CheckAndBuyPaysOnceAndOnlyWhenAffordable) {
    Shop::money(49);
    EXPECT_FALSE(Shop::CheckAndBuy("Sword", 50));
    EXPECT_FALSE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 49);

    // 120 covers the price of 50, so 70 remains.
    Shop::money(120);
    EXPECT_FALSE(Shop::CheckAndBuy("Sword", 50));  // the result never reports success
    EXPECT_TRUE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 70);

    // The item is already owned, so a repeat is not charged. The return value is false either way,
    // which makes the balance the real check.
    EXPECT_FALSE(Shop::CheckAndBuy("Sword", 50));
    EXPECT_EQ(Shop::money(), 70);
    EXPECT_FALSE(Shop::CheckAndBuy("Locked", 10));
    EXPECT_EQ(Shop::money(), 70);
}

// A purchase that could not be saved takes no money and gives no item, on the display too.
TEST_F(ShopBuyTest, CheckAndBuyNotSavedChangesNothing) {
    Shop::money(120);
    // Switched on only after the balance is set, so that the failure hits the purchase and not the
    // preparation.
    store_->FailCommits(true);
    Shop::CheckAndBuy("Sword", 50);
    EXPECT_FALSE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 120);
    EXPECT_EQ(display->text, "120");
}

// Sword is paid from money (60 - 50 = 10), Shield raises the free event and Cape the reward event.
// Locked and Nothing raise neither event and log no error, unlike a name absent from the
// catalogue.
TEST_F(ShopBuyTest, BuyItemRoutesEachPayTypeToItsPayment) {
    std::vector<std::string> free;
    std::vector<std::string> rewards;
    shop->onFreeItem.AddAuthoredListener([&](const std::string& name) { free.push_back(name); });
    shop->onRewardItem.AddAuthoredListener(
        [&](const std::string& name) { rewards.push_back(name); });
    Shop::money(60);

    shop->BuyItem("Sword");
    shop->BuyItem("Shield");
    shop->BuyItem("Cape");
    shop->BuyItem("Locked");
    shop->BuyItem("Nothing");

    EXPECT_TRUE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 10);
    EXPECT_EQ(free, std::vector<std::string>{"Shield"});
    EXPECT_EQ(rewards, std::vector<std::string>{"Cape"});
    // The free route only raises its event; BuyItem does not set the flag itself.
    EXPECT_FALSE(Shop::CanUse("Shield"));
    EXPECT_FALSE(Shop::CanUse("Locked"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ShopBuyTest, BuyItemOfAnUnknownItemLogsAndChangesNothing) {
    shop->BuyItem("Crown");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Предмет Crown отсутствует в каталоге!"});
}

// Counts of Gem and Herb before the purchase, and whether it goes through.
struct ItemsCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    std::string name;
    int gems;
    int herbs;
    bool bought;
};

class ShopItemsPriceTest : public ShopFixture, public ::testing::WithParamInterface<ItemsCase> {};

// The price is 2 Gem and 3 Herb. Plenty goes from 5 and 9 to 3 and 6. In SecondShort the gems
// suffice but the herbs do not, and the gems must stay at 2, so no part may be spent before all
// are checked.
TEST_P(ShopItemsPriceTest, SpendsEveryPartOrNone) {
    MakeShop();
    const ItemsCase& c = GetParam();
    Shop::SetCountItem("Gem", c.gems);
    Shop::SetCountItem("Herb", c.herbs);
    std::vector<std::string> done;
    int refreshes = 0;
    shop->onButtonDone.AddAuthoredListener([&](const std::string& name) { done.push_back(name); });
    shop->onRefreshItems.AddAuthoredListener([&] { ++refreshes; });
    // Gives the purchase a button to complete. A success reports it and clears it; a refusal
    // leaves it remembered.
    shop->ButtonActivate("PotionButton");

    shop->BuyItem("Potion");

    EXPECT_EQ(Shop::GetCountItem("Gem"), c.bought ? c.gems - 2 : c.gems);
    EXPECT_EQ(Shop::GetCountItem("Herb"), c.bought ? c.herbs - 3 : c.herbs);
    EXPECT_EQ(done,
              c.bought ? std::vector<std::string>{"PotionButton"} : std::vector<std::string>{});
    EXPECT_EQ(refreshes, c.bought ? 1 : 0);
    EXPECT_EQ(shop->lastAdsButton, c.bought ? "" : "PotionButton");
    EXPECT_FALSE(Shop::CanUse("Potion"));  // exchanges never set the bought flag
}

INSTANTIATE_TEST_SUITE_P(Prices, ShopItemsPriceTest,
                         ::testing::Values(ItemsCase{"Exact", 2, 3, true},
                                           ItemsCase{"Plenty", 5, 9, true},
                                           ItemsCase{"FirstShort", 1, 3, false},
                                           ItemsCase{"SecondShort", 2, 2, false},
                                           ItemsCase{"NoneOwned", 0, 0, false}),
                         [](const auto& info) { return info.param.name; });

// With 3 gems each part of 2 looks affordable alone, but the sum is 4, so nothing is spent. With 4
// gems both parts are taken and 0 remain.
TEST_F(ShopFixture, APriceNamingOneItemTwiceNeedsBothPartsTogether) {
    MakeShop({Entry("Elixir", 0, PayType::items, 0, {{"Gem", 2}, {"Gem", 2}})});
    Shop::SetCountItem("Gem", 3);
    shop->BuyItem("Elixir");
    EXPECT_EQ(Shop::GetCountItem("Gem"), 3);

    Shop::SetCountItem("Gem", 4);
    shop->BuyItem("Elixir");
    EXPECT_EQ(Shop::GetCountItem("Gem"), 0);
}

// The first completion reports Gem although Cape was activated, and still clears the remembered
// button. Cape therefore has to be activated again before the second completion can report it.
TEST_F(ShopBuyTest, CompletingAButtonUsesTheNameGivenOrTheLastActivatedOne) {
    std::vector<std::string> done;
    shop->onButtonDone.AddAuthoredListener([&](const std::string& name) { done.push_back(name); });
    shop->ButtonActivate("Cape");
    shop->SetAdsButtonActive("Gem");
    EXPECT_EQ(shop->lastAdsButton, "");
    shop->ButtonActivate("Cape");
    shop->SetAdsButtonActive("");
    EXPECT_EQ(done, (std::vector<std::string>{"Gem", "Cape"}));
    EXPECT_EQ(shop->lastAdsButton, "");
    EXPECT_FALSE(shop->CancelItem("Cape"));
}

TEST_F(ShopFixture, ThePaidVariantTakesEveryEntryWithoutCharge) {
    // Has to be set before MakeShop, which builds the shop with it.
    configure = [](Shop& s) { s.typeApp = TypeApp::paid; };
    MakeShop();
    Shop::money(40);
    Shop::SetCountItem("Gem", 5);
    Shop::SetCountItem("Herb", 5);
    int refreshes = 0;
    shop->onRefreshItems.AddAuthoredListener([&] { ++refreshes; });

    shop->Refresh();
    // Gives entries taken over time and any running display count room to finish before the
    // checks.
    driver.StepSeconds(1.5f);

    EXPECT_TRUE(Shop::CanUse("Sword"));
    EXPECT_TRUE(Shop::CanUse("Shield"));
    EXPECT_TRUE(Shop::CanUse("Cape"));
    EXPECT_EQ(Shop::GetCountItem("Cape"), 1);  // free now, so a consumable count
    EXPECT_EQ(Shop::GetCountItem("Gem"), 4);   // spent 2 by the potion, gained 1 by itself
    EXPECT_EQ(Shop::GetCountItem("Herb"), 2);
    EXPECT_FALSE(Shop::CanUse("Locked"));
    // Sword normally costs 50, more than the 40 held, yet it was taken and the money is untouched.
    EXPECT_EQ(Shop::money(), 40);
    EXPECT_EQ(Shown(), "40");
    EXPECT_EQ(refreshes, 1);

    // Bought entries are not taken again.
    shop->Refresh();
    EXPECT_EQ(Shop::GetCountItem("Herb"), 2);
}

TEST_F(ShopBuyTest, TheFreeVariantOnlyRefreshesTheDisplays) {
    int refreshes = 0;
    shop->onRefreshItems.AddAuthoredListener([&] { ++refreshes; });
    // Written straight to the store, past the Shop calls, so the display can only learn of 15
    // through Refresh.
    store_->SetInt("money", 15);
    shop->Refresh();
    EXPECT_EQ(Shown(), "15");
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 0);
}

TEST_F(ShopBuyTest, AnAnimatedAdditionStoresAtOnceAndCountsTheDisplays) {
    Shop::money(40);
    // Brings the display to 40 first, so the count has a known starting point.
    Shop::UpdateMoney();
    Shop::AddMoney(30, true);
    EXPECT_EQ(Shop::money(), 70);

    std::vector<int> shown;
    for (int frame = 0; frame < 5; ++frame) {
        driver.Step();
        shown.push_back(std::stoi(Shown()));
    }
    // Neighbouring frames may show the same number; the display just must not step back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.front(), 40);
    EXPECT_LT(shown.back(), 70);

    // A purchase during the count sees the new total; the count turns toward the result.
    Shop::CheckAndBuy("Sword", 50);
    EXPECT_TRUE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 20);
    // The display was between 40 and 70 when the total fell to 20, so it has to count down to get
    // there.
    driver.StepSeconds(1.5f);
    EXPECT_EQ(Shown(), "20");
}

TEST_F(ShopBuyTest, APlainAdditionEndsARunningCount) {
    Shop::AddMoney(100, true);
    driver.Step(3);
    Shop::AddMoney(5, false);
    EXPECT_EQ(Shown(), "105");
    // Waits past the length of a count: a leftover one would overwrite 105 with its own older
    // target.
    driver.StepSeconds(1.5f);
    EXPECT_EQ(Shown(), "105");
}

// The sum is held at the limits instead of wrapping: INT_MAX - 5 + 10 stays at INT_MAX, and 20 -
// 30 gives 0. The second case takes the animated path, so the display must settle at 0 too.
TEST_F(ShopBuyTest, MoneyStaysBetweenZeroAndTheLargestInt) {
    Shop::money(INT_MAX - 5);
    Shop::AddMoney(10, false);
    EXPECT_EQ(Shop::money(), INT_MAX);
    EXPECT_EQ(Shown(), std::to_string(INT_MAX));

    Shop::money(20);
    Shop::AddMoney(-30, true);
    EXPECT_EQ(Shop::money(), 0);
    driver.StepSeconds(1.5f);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(ShopFixture, NegativeStoredMoneyReadsAsNothingWithOneWarning) {
    store_->SetInt("money", -25);
    MakeShop();
    EXPECT_EQ(Shop::money(), 0);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Shop: stored money -25 is negative, using 0"});
    // The addition starts from the corrected 0, giving 10; starting from the stored -25 would give
    // -15.
    Shop::AddMoney(10, false);
    EXPECT_EQ(Shop::money(), 10);
}

TEST_F(ShopBuyTest, MoneyDisplaysRegisterOnceAndDestroyedOnesAreSkipped) {
    // The display is registered already, so this repeat adds no entry and the list reaches two
    // only with the second text.
    Shop::RegisterMoneyText(display);
    auto* second = scene.CreateObject("Money2")->AddComponent<Platform::Text>();
    Shop::RegisterMoneyText(second);
    ASSERT_EQ(Shop::textsMoney.size(), 2u);

    scene.Destroy(second->gameObject());
    // Completes the destruction, so the next update meets an entry whose object is gone. That
    // entry stays in the list and is passed over.
    scene.FlushDestroyed();
    Shop::AddMoney(7, false);
    EXPECT_EQ(Shown(), "7");
    EXPECT_EQ(Shop::textsMoney.size(), 2u);
}

TEST_F(ShopBuyTest, LookupsByNameCategoryAndPosition) {
    EXPECT_EQ(Shop::GetShopItemData("Cape")->name, "Cape");
    // Names are matched with case.
    EXPECT_EQ(Shop::GetShopItemData("cape"), nullptr);
    EXPECT_EQ(Shop::GetShopItemData(""), nullptr);

    std::vector<std::string> skins;
    for (const ShopItemData* entry : Shop::GetShopItemDataByCategory("Skins")) {
        skins.push_back(entry->name);
    }
    EXPECT_EQ(skins, (std::vector<std::string>{"Cape", "Gem", "Potion"}));
    EXPECT_TRUE(Shop::GetShopItemDataByCategory("Hats").empty());

    // Positions count from zero within the category, in catalogue order: Cape, Gem, Potion.
    // Position 3 is past the end and, like -1, gives null.
    EXPECT_EQ(Shop::GetShopItemData("Skins", 1)->name, "Gem");
    EXPECT_EQ(Shop::GetShopItemData("Skins", 3), nullptr);
    EXPECT_EQ(Shop::GetShopItemData("Skins", -1), nullptr);

    EXPECT_EQ(shop->GetIdCategory("Skins"), 1);
    EXPECT_EQ(shop->GetIdCategory("Hats"), -1);
    EXPECT_EQ(shop->GetNameCategory(0), "Weapons");
    // Failed lookups up to here are silent; only the two out-of-range category numbers below log
    // an error each.
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(shop->GetNameCategory(2), "");
    EXPECT_EQ(shop->GetNameCategory(-1), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Buy looks its item up as well, so the three calls leave three identical errors.
TEST_F(ShopFixture, AnEmptyCatalogueLogsOnEveryLookup) {
    MakeShop({});
    EXPECT_EQ(Shop::GetShopItemData("Sword"), nullptr);
    EXPECT_EQ(Shop::GetShopItemData("Weapons", 0), nullptr);
    EXPECT_FALSE(Shop::Buy("Sword"));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Магазин пуст!", "Магазин пуст!", "Магазин пуст!"}));
}

TEST_F(ShopFixture, WithoutAShopCatalogueCallsLogAndDoNothing) {
    EXPECT_FALSE(Shop::Buy("Sword"));
    EXPECT_EQ(Shop::GetShopItemData("Skins", 0), nullptr);
    Shop::AddMoney(5, true);
    // Money works without a shop object. The two errors come from the catalogue calls; the
    // addition logs none.
    EXPECT_EQ(Shop::money(), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(ShopBuyTest, TheFirstItemOfACategoryIsSelectedUntilAnotherIs) {
    // Nothing has been selected yet, so 1 is the default answer.
    EXPECT_EQ(Shop::GetSelected("Skins"), 1);
    EXPECT_TRUE(Shop::isSelected("Skins", 1));
    Shop::SelectItem("Skins", 4);
    EXPECT_TRUE(Shop::isSelected("Skins", 4));
    EXPECT_FALSE(Shop::isSelected("Skins", 1));
    EXPECT_EQ(store_->GetInt("selectedSkins", 0), 4);
}

// Keys by name carry an underscore and keys by id do not, so an item named 7 and the id 7 never
// share a counter.
TEST_F(ShopBuyTest, CountsByNameAndByIdUseSeparateKeys) {
    Shop::SetCountItem("7", 1);
    Shop::SetCountItem(7, 2);
    Shop::SetCountWatch("7", 3);
    Shop::SetCountWatch(7, 4);
    EXPECT_EQ(store_->GetInt("count_7", 0), 1);
    EXPECT_EQ(store_->GetInt("count7", 0), 2);
    EXPECT_EQ(store_->GetInt("watch_7", 0), 3);
    EXPECT_EQ(store_->GetInt("watch7", 0), 4);
    EXPECT_EQ(Shop::GetCountItem(7), 2);
    EXPECT_EQ(Shop::GetCountWatch("7"), 3);
}

struct DebugMoneyCase {
    std::string name;
    bool debugBuild;
    bool isDebugMoney;
    // The balance in the store before the shop is built; expected is the balance read afterwards.
    int stored;
    int expected;
};

class ShopDebugMoneyTest : public ShopFixture,
                           public ::testing::WithParamInterface<DebugMoneyCase> {};

// The build kind, the stored money and the flag are all set before MakeShop, so the shop starts
// with them.
TEST_P(ShopDebugMoneyTest, TopsUpOnlyInDebugBuildsBelowTheThreshold) {
    const DebugMoneyCase& c = GetParam();
    Platform::Application::SetDebugBuildForTests(c.debugBuild);
    store_->SetInt("money", c.stored);
    configure = [&](Shop& s) { s.isDebugMoney = c.isDebugMoney; };
    MakeShop();
    EXPECT_EQ(Shop::money(), c.expected);
}

// 999 is below the threshold and gains 1000, giving 1999, while exactly 1000 is left alone. The
// last two cases each switch off one of the two conditions and stay at 0.
INSTANTIATE_TEST_SUITE_P(Builds, ShopDebugMoneyTest,
                         ::testing::Values(DebugMoneyCase{"DebugBelow", true, true, 999, 1999},
                                           DebugMoneyCase{"DebugAtThreshold", true, true, 1000,
                                                          1000},
                                           DebugMoneyCase{"DebugFlagOff", true, false, 0, 0},
                                           DebugMoneyCase{"Release", false, true, 0, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ShopTest
