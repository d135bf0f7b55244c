/*
 * Carries a reward from request to payment in two halves that meet in lastItemName: AdsRewardItem
 * records the name, and AddRewardItem later takes it, delivers it inside one PlayerData
 * transaction and refreshes the shop. Money needs no such memory, since AddReward pays
 * rewardCount. Hook listeners feed requests in from Start until OnDestroy. Advert buttons follow a
 * separate path: RegisterButton lists them, AdsButtonActivate remembers a name, and
 * SetAdsButtonActive fires the buttons that match.
 */
#include "core/ads/AdsShop.h"

#include "core/Game.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/StateManager.h"
#include "core/ads/AdsButton.h"
#include "core/shop/ItemManager.h"
#include "core/shop/Shop.h"
#include "core/tutorial/TutorialManager.h"
#include "platform/Application.h"
#include "platform/CloneMap.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace Orvel::Core {

using ShopSystem::ItemManager;
using ShopSystem::Shop;

// The pending item name and the last activated button are left out as well, so a copy cannot pay a
// reward requested from the original. Its listener ids start at 0 and are filled by its own Start.
AdsShop::AdsShop(const AdsShop& other)
    : Platform::Component(other),
      useDebugLogs(other.useDebugLogs),
      useDebugGetting(other.useDebugGetting),
      waitForTutorial(other.waitForTutorial),
      onSuccessOperation(other.onSuccessOperation),
      onNotSaved(other.onNotSaved),
      itemManager(other.itemManager),
      rewardCount(other.rewardCount),
      _showAds(other._showAds) {}

AdsShop* AdsShop::instance() {
    return Platform::Instance<AdsShop>::Get();
}

void AdsShop::Start() {
    Subscribe();
}

void AdsShop::OnDestroy() {
    Unsubscribe();
}

void AdsShop::OnCloned(const Platform::CloneMap& map) {
    itemManager = map.Remap(itemManager.get());
}

// Each source is optional, and one that is absent now is not looked for again, as Start is the
// only caller. The source is remembered beside its listener id because an id means something only
// to the hook that issued it.
void AdsShop::Subscribe() {
    if (Shop* shop = Shop::instance()) {
        subscribedShop_ = shop;
        freeItemId_ = shop->onFreeItem.AddListener([this](const std::string& name) {
            if (ItemManager* items = itemManager.get()) {
                items->AddItem(name);
            } else {
                Platform::Log::Warning("AdsShop: no item manager to deliver " + name);
            }
        });
        rewardItemId_ = shop->onRewardItem.AddListener(
            [this](const std::string& name) { AdsRewardItem(name); });
    }
    if (ItemManager* items = itemManager.get()) {
        subscribedItems_ = items;
        // rewardCount is read when the hook fires, so a later change to the field applies without
        // subscribing again.
        moneyRewardId_ =
            items->onMoneyReward.AddListener([this] { Shop::AddMoney(rewardCount, true); });
    }
    if (StateManager* states = StateManager::instance()) {
        subscribedStates_ = states;
        adsRequestId_ = states->onAdsRequest.AddListener([this] { Ads(); });
    }
}

// Works from the remembered sources, not from instance(), which could by now return another object
// or create none. The listeners capture `this`, so they must be gone before the component is.
void AdsShop::Unsubscribe() {
    if (Shop* shop = subscribedShop_.get()) {
        shop->onFreeItem.RemoveListener(freeItemId_);
        shop->onRewardItem.RemoveListener(rewardItemId_);
    }
    if (ItemManager* items = subscribedItems_.get()) {
        items->onMoneyReward.RemoveListener(moneyRewardId_);
    }
    if (StateManager* states = subscribedStates_.get()) {
        states->onAdsRequest.RemoveListener(adsRequestId_);
    }
    // Clearing the references turns a second call into a no-op.
    subscribedShop_ = {};
    subscribedItems_ = {};
    subscribedStates_ = {};
}

void AdsShop::Ads() {
    if (waitForTutorial && Tutorial::TutorialManager::instance() &&
        !Tutorial::TutorialManager::finished()) {
        return;
    }
    if (useDebugLogs) {
        Platform::Log::Info("[ADS](Regular) TryToShowVideoBannerSkippable");
    }
}

// Unlike Ads, this waits for the tutorial whatever waitForTutorial says. Returning early leaves
// the flag set, so the advert stays owed until a later call.
void AdsShop::CheckAndAds() {
    if (!_showAds) {
        return;
    }
    if (Tutorial::TutorialManager::instance() && !Tutorial::TutorialManager::finished()) {
        return;
    }
    _showAds = false;
    Ads();
}

void AdsShop::AdsReward() {
    if (useDebugLogs) {
        Platform::Log::Info("[ADS](Reward) TryToShowVideoBanner");
    }
    if (Platform::Application::isDebugBuild() && useDebugGetting) {
        AddReward(true);
    }
}

void AdsShop::AddReward(bool action) {
    if (action) {
        Shop::AddMoney(rewardCount, false);
    }
}

void AdsShop::AdsRewardItem(const std::string& itemName) {
    // Only one item can be pending: requesting "a" and then "b" before a result arrives leaves
    // just "b" to be granted.
    lastItemName = itemName;
    if (useDebugLogs) {
        Platform::Log::Info("[ADS](RewardItem) TryToShowVideoBanner");
    }
    if (Platform::Application::isDebugBuild() && useDebugGetting) {
        AddRewardItem(true);
    }
}

void AdsShop::AddRewardItem(bool action) {
    // The empty name also stops a repeated result: after one delivery, a second true without a new
    // request grants nothing.
    if (!action || lastItemName.empty()) {
        return;
    }
    // NOTE: the pending name is taken before delivery, so a reward requested from inside the
    // delivery (a hook asking for the next advert) stays pending instead of being wiped.
    const std::string itemName = std::move(lastItemName);
    // A moved-from string has an unspecified value, so only this clear guarantees that the
    // emptiness test above works next time.
    lastItemName.clear();

    // The item, the money it may be and what its buttons' completion changes are one change:
    // a kill or a full disk in between must not give half a reward.
    bool delivered = false;
    // Two separate answers come back: `saved` says whether the transaction was stored, `delivered`
    // whether anything accepted the item.
    const bool saved = PlayerData::Transact([&] { delivered = Deliver(itemName); });
    if (!saved) {
        // Nothing was given: the money and the items shown are the stored ones again.
        Shop::UpdateMoney();
        if (Shop::instance()) {
            Shop::RefreshAllShopItems();
        }
        if (onNotSaved) {
            onNotSaved();
        }
        return;
    }
    // Stored, but nobody took the item: neither callback runs.
    if (!delivered) {
        return;
    }
    Shop::RefreshAllShopItems();
    if (onSuccessOperation) {
        onSuccessOperation();
    }
}

// The game controller is asked first; the item manager is the fallback when there is no controller
// or it declines the name. AddRewardItem calls this inside its transaction.
bool AdsShop::Deliver(const std::string& itemName) {
    GameManager* manager = GameManager::instance();
    if (manager && manager->gameController && manager->gameController->AddItem(itemName, 0)) {
        Platform::Log::Info("Add Item MyGame");
        return true;
    }
    ItemManager* items = itemManager.get();
    if (!items) {
        return false;
    }
    const bool delivered = items->AddItem(itemName);
    if (Shop* shop = Shop::instance()) {
        shop->SetAdsButtonActive(itemName);
    }
    return delivered;
}

void AdsShop::RegisterButton(AdsSystem::AdsButton* button) {
    if (!button) {
        return;
    }
    // A button listed twice would have its OnDone or OnFail invoked twice for one result.
    for (const auto& registered : adsButtons) {
        if (registered == button) {
            return;
        }
    }
    adsButtons.emplace_back(button);
}

void AdsShop::AdsButtonActivate(const std::string& buttonName) {
    lastAdsButton = buttonName;
}

void AdsShop::SetAdsButtonActive(bool active, const std::string& buttonName) {
    // Copied by value, so the name being matched stays the same if a completion activates another
    // button.
    const std::string name = buttonName.empty() ? lastAdsButton : buttonName;
    // A copy: a completion may register or destroy buttons.
    const std::vector<Platform::WeakRef<AdsSystem::AdsButton>> buttons = adsButtons;
    for (const auto& ref : buttons) {
        // Resolved on each turn, because an earlier completion may have destroyed this button.
        AdsSystem::AdsButton* button = ref.get();
        if (!button || button->buttonName != name) {
            continue;
        }
        if (active) {
            button->OnDone.Invoke();
        } else {
            button->OnFail.Invoke();
        }
    }
    lastAdsButton = "";
}

bool AdsShop::AddItem(int /*idItem*/, int /*count*/) {
    return false;
}

}  // namespace Orvel::Core
