/*
 * Tests the entry's own rules: whether it can be had now, and what assigning its bought flag does.
 * The table runs check with and without leave to pay, then compares the result, the stored money
 * and the displayed money.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"

namespace ShopTest {
namespace {

struct CheckCase {
    std::string name;
    PayType payType;
    int cost;
    int money;
    bool useMoney;
    bool result;
    int moneyAfter;
};

class ShopItemDataCheckTest : public ShopFixture,
                              public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ShopItemDataCheckTest, TellsWhetherTheEntryCanBeHadNow) {
    MakeShop();
    const CheckCase& c = GetParam();
    Shop::money(c.money);
    // Brings the display level with the stored amount first, since rows that pay nothing still
    // compare the two.
    Shop::UpdateMoney();
    ShopItemData entry = Entry("Probe", 0, c.payType, c.cost);
    EXPECT_EQ(entry.check(c.useMoney), c.result);
    // MoneyPaid goes from 80 to 30; MoneyLooked has exactly the cost of 50 and keeps it.
    EXPECT_EQ(Shop::money(), c.moneyAfter);
    EXPECT_EQ(Shown(), std::to_string(c.moneyAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ShopItemDataCheckTest,
    ::testing::Values(CheckCase{"WatchAlways", PayType::watch, 5, 0, true, true, 0},
                      CheckCase{"MoneyShort", PayType::money, 50, 49, true, false, 49},
                      CheckCase{"MoneyLooked", PayType::money, 50, 50, false, true, 50},
                      CheckCase{"MoneyPaid", PayType::money, 50, 80, true, true, 30},
                      CheckCase{"Items", PayType::items, 0, 10, true, false, 10},
                      CheckCase{"None", PayType::none, 0, 10, true, false, 10}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShopFixture, AssigningBoughtIsAnAttemptToBuyAtTheEntrysOwnCost) {
    MakeShop();
    ShopItemData& sword = *Shop::GetShopItemData("Sword");
    Shop::money(30);
    // 30 does not cover the cost of 50, so the flag stays off despite the true.
    sword.bought(true);
    EXPECT_FALSE(sword.bought());

    Shop::money(60);
    // The argument does not matter: even false buys, and 60 drops to 10.
    sword.bought(false);
    EXPECT_TRUE(sword.bought());
    EXPECT_EQ(Shop::money(), 10);
}

}  // namespace
}  // namespace ShopTest
