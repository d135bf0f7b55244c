/*
 * Drives the advert broker AdsShop together with a real shop, item manager and state machine, and
 * checks which rewards reach the player. A request such as AdsRewardItem leaves one item name
 * pending, and AddRewardItem reports whether the advert was watched and delivers that name through
 * the item manager. In a debug build with debug getting, the request grants its reward itself. The
 * tests observe requests through the captured log and deliveries through counters filled by
 * listeners. Money displays, the debug build override and the preference store are shared statics,
 * so the fixture resets them around each test.
 */
#include "core/ads/AdsShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameManager.h"
#include "core/StateManager.h"
#include "core/ads/AdsButton.h"
#include "core/ads/AdsRewardText.h"
#include "core/shop/ItemManager.h"
#include "core/shop/Shop.h"
#include "core/tutorial/TutorialManager.h"
#include "platform/Application.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core {
namespace {

using AdsSystem::AdsButton;
using AdsSystem::AdsRewardText;
using Platform::LogLevel;
using ShopSystem::ItemManager;
using ShopSystem::PayType;
using ShopSystem::Shop;
using ShopSystem::ShopItemData;

ShopItemData Entry(std::string name, PayType payType, int cost) {
    ShopItemData entry;
    entry.name = std::move(name);
    entry.payType = payType;
    entry.cost = cost;
    return entry;
}

// Takes every item offered to it.
class GreedyGame : public Game {
public:
    // Records the names in the order offered. AddItem returns true for all of them, which claims
    // the item for the game.
    std::vector<std::string> taken;
    bool AddItem(const std::string& itemName, int /*count*/) override {
        taken.push_back(itemName);
        return true;
    }
};

// A shop with a small catalogue, its item manager, a state machine and the broker, built as
// the scene builds them and past their first frame. Frames are a tenth of a second.
class AdsShopTest : public ::testing::Test {
protected:
    AdsShopTest() {
        auto memory = std::make_unique<Platform::MemoryPreferenceStore>();
        store = memory.get();
        Platform::PreferenceStore::SetCurrent(std::move(memory));
        Platform::Time::Reset();
        // The list is static, so displays registered elsewhere in the same process would still be
        // in it.
        Shop::textsMoney.clear();
        {
            // The references between the objects are filled in before this scope closes, so the
            // components start with their fields set.
            Platform::SceneBuild build(scene);
            shop = scene.CreateObject("Shop")->AddComponent<Shop>();
            // Cape is paid for by watching adverts and costs 3 of them, so one grant moves its
            // count to 1. Shield costs no money and can be had at once.
            shop->shopData = {Entry("Cape", PayType::watch, 3), Entry("Shield", PayType::money, 0)};
            items = scene.CreateObject("Items")->AddComponent<ItemManager>();
            states = scene.CreateObject("States")->AddComponent<StateManager>();
            broker = scene.CreateObject("AdsShop")->AddComponent<AdsShop>();
            broker->useDebugLogs = true;
            broker->itemManager = items;
            broker->onSuccessOperation = [this] { ++successes; };
        }
        shop->onButtonDone.AddAuthoredListener(
            [this](const std::string& name) { buttonsDone.push_back(name); });
        shop->onRefreshItems.AddAuthoredListener([this] { ++refreshes; });
        display = scene.CreateObject("Money")->AddComponent<Platform::Text>();
        Shop::RegisterMoneyText(display);
        // Runs the first frame, after which the tests rely on the broker answering the shop's and
        // the state machine's events.
        driver.Step();
    }
    ~AdsShopTest() override {
        // The destructor body runs before the members are destroyed, so the static list drops its
        // pointer to the display while the scene still owns it.
        Shop::textsMoney.clear();
        Platform::Application::SetDebugBuildForTests(std::nullopt);
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    // Declared before the scene and therefore destroyed after it, so messages from the scene's
    // teardown are still captured.
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore* store = nullptr;
    Platform::Scene scene;
    // Holds a reference to the scene, so it must be declared after it.
    Platform::HeadlessDriver driver{scene, 0.1f};
    Shop* shop = nullptr;
    ItemManager* items = nullptr;
    StateManager* states = nullptr;
    AdsShop* broker = nullptr;
    Platform::Text* display = nullptr;
    int successes = 0;
    int refreshes = 0;
    std::vector<std::string> buttonsDone;
};

TEST_F(AdsShopTest, AWatchedItemIsGrantedAtOnceOnlyInADebugBuildWithDebugGetting) {
    struct Case {
        const char* name;
        bool debugBuild;
        bool useDebugGetting;
        bool granted;
    };
    const Case cases[] = {
        {"release", false, true, false},
        {"debug without getting", true, false, false},
        {"debug with getting", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three cases share one store, so the count goes back to 0 or a grant would show up in
        // the next case.
        Shop::SetCountWatch("Cape", 0);
        successes = refreshes = 0;
        buttonsDone.clear();
        log.Clear();
        Platform::Application::SetDebugBuildForTests(c.debugBuild);
        broker->useDebugGetting = c.useDebugGetting;

        shop->BuyItem("Cape");  // the shop asks the broker for the advert

        // The request is logged in all three cases, so the log shows that the advert was asked for
        // and the counters show whether it was granted.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"[ADS](RewardItem) TryToShowVideoBanner"});
        EXPECT_EQ(Shop::GetCountWatch("Cape"), c.granted ? 1 : 0);
        EXPECT_EQ(buttonsDone,
                  c.granted ? std::vector<std::string>{"Cape"} : std::vector<std::string>{});
        EXPECT_EQ(refreshes, c.granted ? 1 : 0);
        EXPECT_EQ(successes, c.granted ? 1 : 0);
    }
}

TEST_F(AdsShopTest, AMoneyRewardByNameCountsUpTheMoneyButIsNoDeliveredItem) {
    Shop::money(5);
    // Brings the display to 5 first. The check after the grant can then tell a running count from
    // a jump to 35.
    Shop::UpdateMoney();
    broker->AdsRewardItem("AdsMoney");
    broker->AddRewardItem(true);

    // The reward adds 30 to the 5 already there, and the balance changes at once while the display
    // lags behind.
    EXPECT_EQ(Shop::money(), 35);
    EXPECT_EQ(display->text, "5");  // counting up, not set at once
    // Twelve frames of a tenth of a second make 1.2 seconds, enough for the display to reach the
    // total.
    driver.Step(12);
    EXPECT_EQ(display->text, "35");
    EXPECT_EQ(buttonsDone, std::vector<std::string>{"AdsMoney"});
    // Money reports its button as done but neither refreshes the items nor counts as a successful
    // operation.
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(successes, 0);
}

TEST_F(AdsShopTest, AMoneyRewardAdvertPaysRewardCountWithoutAnimation) {
    Platform::Application::SetDebugBuildForTests(true);
    broker->useDebugGetting = true;
    broker->rewardCount = 40;
    // The debug settings make this one call both request the advert and pay, so the balance goes
    // from 0 to 40. The display shows 40 without a frame being stepped.
    broker->AdsReward();
    EXPECT_EQ(Shop::money(), 40);
    EXPECT_EQ(display->text, "40");
    // An unwatched advert pays nothing and adds no log line.
    broker->AddReward(false);
    EXPECT_EQ(Shop::money(), 40);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[ADS](Reward) TryToShowVideoBanner"});
}

TEST_F(AdsShopTest, AGrantWithNothingPendingOrNotWatchedDoesNothing) {
    // Nothing has been requested yet, so even a watched advert has nothing to deliver.
    broker->AddRewardItem(true);
    broker->AdsRewardItem("Cape");
    broker->AddRewardItem(false);
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 0);

    broker->AddRewardItem(true);  // still pending after the unwatched advert
    broker->AddRewardItem(true);  // cleared by the grant
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 1);
    // Of the four AddRewardItem calls only the third delivers: the first and last find nothing
    // pending, and the second was not watched.
    EXPECT_EQ(successes, 1);
}

TEST_F(AdsShopTest, TheLatestRequestReplacesAPendingOneAndNoItemManagerDropsIt) {
    broker->AdsRewardItem("Shield");
    // There is one pending name and no queue, so Shield is lost when Cape is requested.
    broker->AdsRewardItem("Cape");
    broker->AddRewardItem(true);
    EXPECT_FALSE(Shop::CanUse("Shield"));
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 1);

    broker->AdsRewardItem("Cape");
    // The watched advert uses up the request even though nobody can deliver it. Putting the item
    // manager back does not revive it, and the count stays at 1 from the earlier grant.
    broker->itemManager = {};
    broker->AddRewardItem(true);
    broker->itemManager = items;
    broker->AddRewardItem(true);
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 1);
}

TEST_F(AdsShopTest, ARewardRequestedDuringTheDeliveryStaysPending) {
    ItemManager::AdsItem gift;
    gift.key = "Gift";
    // Asks for another reward from inside the delivery of the first. The broker must clear the
    // pending name before it delivers, because clearing it afterwards would wipe out this new
    // request.
    gift.onDone.AddAuthoredListener([this] { broker->AdsRewardItem("Cape"); });
    items->adsItems.push_back(std::move(gift));

    broker->AdsRewardItem("Gift");
    broker->AddRewardItem(true);
    // The first grant delivers Gift and leaves Cape waiting. The second grant then raises the
    // count to 1.
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 0);
    broker->AddRewardItem(true);
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 1);
}

TEST_F(AdsShopTest, TheGameControllerIsOfferedTheItemFirst) {
    auto* manager = scene.CreateObject("Game")->AddComponent<GameManager>();
    auto* game = manager->gameObject()->AddComponent<GreedyGame>();
    manager->gameController = game;
    driver.Step();
    log.Clear();
    // Without the broker's own lines, the one message left in the log comes from offering the item
    // to the game.
    broker->useDebugLogs = false;

    broker->AdsRewardItem("Cape");
    broker->AddRewardItem(true);

    EXPECT_EQ(game->taken, std::vector<std::string>{"Cape"});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Add Item MyGame"});
    // The game claimed the item, so the item manager does not count a watch and no button is
    // reported. The items are still refreshed and the operation still counts as a success.
    EXPECT_EQ(Shop::GetCountWatch("Cape"), 0);
    EXPECT_TRUE(buttonsDone.empty());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(successes, 1);
}

TEST_F(AdsShopTest, AnOwedAdvertWaitsForTheEndOfTheTutorial) {
    scene.CreateObject("Tutorial")->AddComponent<Tutorial::TutorialManager>();
    broker->showAds(true);
    broker->CheckAndAds();
    // The flag stays set while the tutorial runs, so the advert is put off and not lost.
    EXPECT_TRUE(broker->showAds());
    EXPECT_TRUE(log.Texts().empty());

    Tutorial::TutorialManager::finished(true);
    broker->CheckAndAds();
    broker->CheckAndAds();  // owed once, requested once
    EXPECT_FALSE(broker->showAds());
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[ADS](Regular) TryToShowVideoBannerSkippable"});
}

// Direct requests (a state's or a screen's) ignore the tutorial unless told to wait for it.
TEST_F(AdsShopTest, DirectRequestsWaitForTheTutorialOnlyWhenAsked) {
    scene.CreateObject("Tutorial")->AddComponent<Tutorial::TutorialManager>();
    broker->Ads();
    // With debug logs on, a request writes one Info line, so the count stands for the number of
    // adverts requested.
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    broker->waitForTutorial = true;
    broker->Ads();
    // This request is dropped and not saved for later: after the tutorial the count rises by one,
    // for the new call, and not by two.
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    Tutorial::TutorialManager::finished(true);
    broker->Ads();
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);
}

TEST_F(AdsShopTest, WithoutATutorialAnOwedAdvertIsRequestedAtOnce) {
    broker->showAds(true);
    broker->CheckAndAds();
    EXPECT_FALSE(broker->showAds());
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
}

TEST_F(AdsShopTest, TheBrokerServesTheShopAndStateHooksUntilDestroyed) {
    shop->BuyItem("Shield");  // a free money item, delivered by the item manager
    EXPECT_TRUE(Shop::CanUse("Shield"));
    // The state machine's event asks for a regular advert, while the item manager's event pays 30
    // directly. That is why the log below holds a single request.
    states->onAdsRequest.Invoke();
    items->onMoneyReward.Invoke();
    EXPECT_EQ(Shop::money(), 30);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[ADS](Regular) TryToShowVideoBannerSkippable"});

    scene.Destroy(broker->gameObject());
    driver.Step();
    // Listeners left behind would call into a destroyed broker, so none may remain on any of the
    // four events.
    EXPECT_EQ(shop->onFreeItem.RuntimeCount(), 0u);
    EXPECT_EQ(shop->onRewardItem.RuntimeCount(), 0u);
    EXPECT_EQ(items->onMoneyReward.RuntimeCount(), 0u);
    EXPECT_EQ(states->onAdsRequest.RuntimeCount(), 0u);
}

TEST_F(AdsShopTest, ButtonsOfANameCompleteInOrderAndTheLastActivatedIsForgotten) {
    std::vector<std::string> calls;
    auto makeButton = [&](const std::string& name, const std::string& tag) {
        auto* button = scene.CreateObject(tag)->AddComponent<AdsButton>();
        button->buttonName = name;
        // The tag is captured by value because the listener outlives this call, while calls is a
        // local of the test body that stays alive for all the invocations.
        button->OnDone.AddAuthoredListener([&calls, tag] { calls.push_back(tag + " done"); });
        button->OnFail.AddAuthoredListener([&calls, tag] { calls.push_back(tag + " fail"); });
        button->action.AddAuthoredListener([&calls, tag] { calls.push_back(tag + " action"); });
        return button;
    };
    AdsButton* first = makeButton("Coins", "first");
    makeButton("Coins", "second");
    AdsButton* other = makeButton("Skip", "other");
    broker->RegisterButton(first);  // already registered: no second entry
    // No frame is stepped before this check and the helper registers nothing itself, so a button
    // joins the list as its component is added.
    ASSERT_EQ(broker->adsButtons.size(), 3u);

    other->Activate();
    // An empty name means the button activated last. Its failure is reported and it is then
    // forgotten, so the next call with an empty name reaches nobody.
    broker->SetAdsButtonActive(false, "");
    broker->SetAdsButtonActive(true, "");  // the last activated one was forgotten
    broker->SetAdsButtonActive(true, "Coins");
    // A destroyed button must leave the broker's list, so the last call completes just the second
    // one.
    scene.Destroy(first->gameObject());
    driver.Step();
    broker->SetAdsButtonActive(true, "Coins");

    EXPECT_EQ(calls, (std::vector<std::string>{"other action", "other fail", "first done",
                                               "second done", "second done"}));
}

TEST_F(AdsShopTest, TheRewardTextShowsTheRewardInItsFormat) {
    broker->rewardCount = 45;
    auto* plain = scene.CreateObject("Plain");
    plain->AddComponent<Platform::Text>();
    // With no target or format set, the component writes to the Text on its own object and shows
    // the bare number.
    plain->AddComponent<AdsRewardText>();

    Platform::Text* target = scene.CreateObject("Label")->AddComponent<Platform::Text>();
    {
        Platform::SceneBuild build(scene);
        auto* formatted = scene.CreateObject("Formatted")->AddComponent<AdsRewardText>();
        // The target and format are set before the build scope closes, so the text is written with
        // them and not with the defaults.
        formatted->rewardText = target;
        formatted->rewardFormat = "+{0} coins";
    }

    EXPECT_EQ(plain->GetComponent<Platform::Text>()->text, "45");
    EXPECT_EQ(target->text, "+45 coins");
}

}  // namespace
}  // namespace Orvel::Core
