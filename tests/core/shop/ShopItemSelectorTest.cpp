/*
 * Tests the selector that steps through numbered items and shows a select, a money or an advert
 * button depending on what the item needs. Carousel stands for the thing on screen: the selector
 * moves it and tells it which item was chosen, and it records those calls. The stored id under the
 * key Item says which item is selected, and catalogue names are that key followed by the id. Tests
 * press buttons, or store values before the selector wakes, and read the visible buttons back as a
 * short string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/shop/IShopSelectable.h"
#include "core/shop/ShopButton.h"
#include "core/shop/ShopItemSelector.h"
#include "platform/Button.h"

namespace ShopTest {
namespace {

using Orvel::Core::ShopSystem::IShopSelectable;
using Orvel::Core::ShopSystem::ShopButton;
using Orvel::Core::ShopSystem::ShopItemSelector;

// A row of three items shown one at a time.
class Carousel : public Platform::Component, public IShopSelectable {
public:
    int currentID() const override { return id; }
    void currentID(int value) override { id = value; }
    void Next() override { id = (id + 1) % 3; }
    // Adding 2 steps back by one modulo 3 without going negative: 0 gives 2, and 1 gives 0.
    void Previous() override { id = (id + 2) % 3; }
    // Records the chosen id but does not move, so a test can tell a selection from a step.
    void Set(int value) override { sets.push_back(value); }

    int id = 0;
    std::vector<int> sets;
};

std::vector<ShopItemData> SkinCatalogue() {
    // One entry for each way of getting an item: free, for 50 money, or for 3 adverts. The digits
    // must match the carousel's ids.
    return {Entry("Item0", 0, PayType::money, 0), Entry("Item1", 0, PayType::money, 50),
            Entry("Item2", 0, PayType::watch, 3)};
}

class ShopItemSelectorTest : public ShopFixture {
protected:
    void SetUp() override { MakeShop(SkinCatalogue()); }

    Platform::Button* MakeButton(const std::string& name, bool shopButton) {
        Platform::GameObject* object = scene.CreateObject(name);
        // The buy buttons' labels are read back through this child text.
        scene.CreateObject("Label", object)->AddComponent<Platform::Text>();
        if (shopButton) {
            object->AddComponent<ShopButton>();
        }
        return object->AddComponent<Platform::Button>();
    }

    void MakeSelector() {
        Platform::SceneBuild build(scene);
        Platform::GameObject* row = scene.CreateObject("Row");
        carousel = row->AddComponent<Carousel>();
        Platform::GameObject* preview = scene.CreateObject("Preview");
        other = preview->AddComponent<Carousel>();
        selector = scene.CreateObject("Selector")->AddComponent<ShopItemSelector>();
        selector->selectable = row;
        // A null and an object without a selectable component are mixed in; choosing an item has
        // to pass over both and still reach the preview.
        selector->otherSelectable = {preview, nullptr, scene.CreateObject("Plain")};
        selector->btnSelect = MakeButton("Select", false);
        selector->btnBuyMoney = MakeButton("BuyMoney", true);
        selector->btnBuyWatch = MakeButton("BuyWatch", true);
    }

    // Which buttons show, as "s", "m", "w", and the label of the buy button shown.
    std::string Shown() const {
        // Hides the fixture's Shown, which reads the money display instead.
        std::string shown;
        for (auto [button, letter] :
             {std::pair{selector->btnSelect, 's'}, std::pair{selector->btnBuyMoney, 'm'},
              std::pair{selector->btnBuyWatch, 'w'}}) {
            if (button->gameObject()->activeSelf()) {
                shown += letter;
                if (letter != 's') {
                    shown += ":" + button->GetComponentInChildren<Platform::Text>()->text;
                }
            }
        }
        return shown;
    }

    Carousel* carousel = nullptr;
    Carousel* other = nullptr;
    ShopItemSelector* selector = nullptr;
};

// One row holds the id stored before the selector wakes, the id moved to afterwards, the adverts
// already counted for Item2, and the expected button string.
struct ButtonsCase {
    const char* name;
    int stored;
    int shown;
    int watched;
    const char* expected;
};

class SelectorButtonsTest : public ShopItemSelectorTest,
                            public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(SelectorButtonsTest, ShowWhatTheShownItemNeeds) {
    const ButtonsCase& c = GetParam();
    // Both values are stored before the selector is made, because it reads the id on waking and
    // moves the carousel there.
    PlayerData::SetInt("Item", c.stored);
    Shop::SetCountWatch("Item2", c.watched);
    MakeSelector();
    EXPECT_EQ(carousel->id, c.stored);

    // Moving by currentID is followed by an explicit Refresh, so the string describes the item now
    // shown.
    selector->currentID(c.shown);
    selector->Refresh();
    EXPECT_EQ(Shown(), c.expected);
}

// A partly watched item shows its progress as the button's label, such as 1/3. With 3 of 3 counted
// the item can be selected even before its bought flag is set. A free item shows the select button
// unless it is already the stored one, when no button is left.
INSTANTIATE_TEST_SUITE_P(Entries, SelectorButtonsTest,
                         ::testing::Values(ButtonsCase{"MoneyNotBought", 0, 1, 0, "m:50"},
                                           ButtonsCase{"WatchPartly", 0, 2, 1, "w:1/3"},
                                           ButtonsCase{"WatchedEnoughBeforeTheFlag", 0, 2, 3, "s"},
                                           ButtonsCase{"FreeAndNotStored", 1, 0, 0, "s"},
                                           ButtonsCase{"FreeAndStored", 0, 0, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopItemSelectorTest, BuyingWithMoneyThenSelectingStoresTheIdAndDrivesTheCarousels) {
    Shop::money(120);
    MakeSelector();
    selector->Next();
    ASSERT_EQ(Shown(), "m:50");

    selector->btnBuyMoney->Press();
    EXPECT_TRUE(Shop::CanUse("Item1"));
    // 120 less the 50 for Item1; the press also refreshes, so the select button takes over.
    EXPECT_EQ(Shop::money(), 70);
    EXPECT_EQ(Shown(), "s");

    selector->btnSelect->Press();
    EXPECT_EQ(PlayerData::GetInt("Item", -1), 1);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(carousel->sets, std::vector<int>{1});
    // The choice reaches the main carousel and the preview, once each.
    EXPECT_EQ(other->sets, std::vector<int>{1});

    selector->Previous();
    EXPECT_EQ(carousel->id, 0);
    // Item0 is free but no longer the stored one, so it can be selected again.
    EXPECT_EQ(Shown(), "s");
}

TEST_F(ShopItemSelectorTest, AnAdvertRewardRefreshesTheButtonsWhileEnabled) {
    std::vector<std::string> rewards;
    // Plays the part of a finished advert: one payment adds one to the watch count, then the
    // success event tells the selector to refresh.
    shop->onRewardItem.AddAuthoredListener([&](const std::string& name) {
        rewards.push_back(name);
        Shop::Buy(name);
        shop->onSuccessOperation.Invoke();
    });
    MakeSelector();
    selector->Set(2);  // stored, though not yet had
    ASSERT_EQ(Shown(), "w:0/3");

    selector->btnBuyWatch->Press();
    EXPECT_EQ(rewards, std::vector<std::string>{"Item2"});
    EXPECT_EQ(Shown(), "w:1/3");

    selector->gameObject()->SetActive(false);
    // The count rises to 2, but a disabled selector does not follow the success event, so its
    // label still says 1/3.
    Shop::Buy("Item2");
    shop->onSuccessOperation.Invoke();
    EXPECT_EQ(Shown(), "w:1/3");

    Shop::Buy("Item2");
    carousel->id = 0;
    selector->gameObject()->SetActive(true);  // back to the stored id, refreshed
    // Enabling reads the stored id 2 again and overrides the 0 set above. With 3 adverts counted
    // and the item already stored, no button shows.
    EXPECT_EQ(carousel->id, 2);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ShopItemSelectorTest, AnItemMissingFromTheCatalogueIsLoggedNotFollowed) {
    selector = nullptr;
    MakeSelector();
    // Changed after waking, so the next Refresh looks for Hat0, the new key plus the current id 0.
    selector->prefsKey = "Hat";
    selector->Refresh();
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "ShopItemSelector: no catalogue entry Hat0"));
}

}  // namespace
}  // namespace ShopTest
