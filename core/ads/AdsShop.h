#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Orvel::Core::ShopSystem {
class ItemManager;
class Shop;
}  // namespace Orvel::Core::ShopSystem

namespace Orvel::Core {

class StateManager;

namespace AdsSystem {
class AdsButton;
}  // namespace AdsSystem

// The game-facing side of adverts, one per scene: takes requests for regular and rewarded
// adverts and grants the rewards (money, or an item of the shop). No advert network is
// linked, so a request only writes a diagnostic line; in debug builds with useDebugGetting a
// rewarded request is granted at once. AddReward and AddRewardItem are where a watched
// advert's result enters the game.
//
// On its first frame the broker subscribes itself to the scene's shop (free items and
// advert-paid items), to its item manager's money reward and to the state machine's advert
// requests, and unsubscribes when destroyed; the scene must not wire those hooks to it again.
// Panels are wired by the scene: each UIPanelBase's onAdsCheck calls CheckAndAds.
class AdsShop : public Platform::Component {
public:
    AdsShop() = default;
    // A copy keeps the fields; the registered buttons and subscriptions stay behind.
    AdsShop(const AdsShop& other);

    static AdsShop* instance();

    bool useDebugLogs = false;
    bool useDebugGetting = false;
    // Off by default: regular requests from states and screens wait for the tutorial too.
    bool waitForTutorial = false;
    // After an item reward was delivered; shop selectors add their refresh here. It may run
    // inside a button's click handler.
    std::function<void()> onSuccessOperation;
    // An item reward could not be saved and nothing of it was kept; the screen tells the
    // player.
    std::function<void()> onNotSaved;
    Platform::WeakRef<ShopSystem::ItemManager> itemManager;
    int rewardCount = 30;

private:
    bool _showAds = false;
    std::string lastItemName;

public:
    // Destroyed buttons stay listed and are skipped.
    std::vector<Platform::WeakRef<AdsSystem::AdsButton>> adsButtons;

private:
    std::string lastAdsButton;

public:
    // A regular advert is owed at the next panel opening.
    bool showAds() const { return _showAds; }
    void showAds(bool value) { _showAds = value; }

    void Ads();
    // Requests the owed advert, once the tutorial is over.
    void CheckAndAds();
    void AdsReward();
    void AddReward(bool action);
    void AdsRewardItem(const std::string& itemName);
    void AddRewardItem(bool action);

    void RegisterButton(AdsSystem::AdsButton* button);
    void AdsButtonActivate(const std::string& buttonName);
    // Completes (OnDone) or fails (OnFail) the buttons named `buttonName`, or those of the last
    // activated one when it is empty.
    void SetAdsButtonActive(bool active, const std::string& buttonName);

    void Buy() {}
    bool AddItem(int idItem, int count);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Subscribe();
    void Unsubscribe();
    // Gives the item to the game controller or the item manager; true when it was given.
    bool Deliver(const std::string& itemName);

    Platform::WeakRef<ShopSystem::Shop> subscribedShop_;
    Platform::WeakRef<ShopSystem::ItemManager> subscribedItems_;
    Platform::WeakRef<StateManager> subscribedStates_;
    Platform::EventHook<>::ListenerId freeItemId_ = 0;
    Platform::EventHook<>::ListenerId rewardItemId_ = 0;
    Platform::EventHook<>::ListenerId moneyRewardId_ = 0;
    Platform::EventHook<>::ListenerId adsRequestId_ = 0;
};

namespace AdsSystem {
using Orvel::Core::AdsShop;
}  // namespace AdsSystem

}  // namespace Orvel::Core
