#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/shop/ShopItemData.h"
#include "core/shop/TypeApp.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Tween.h"
#include "platform/WeakRef.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

class ShopButton;
class ShopItem;

// The player's money and the item catalogue, one per scene. The static operations act on the
// scene's shop (found lazily) and on the preference store; those that need the catalogue log
// an error and do nothing when the scene has no shop.
class Shop : public Platform::Component {
public:
    Shop() = default;
    // A copy keeps the fields and the scene's wiring; a running money count stays behind.
    Shop(const Shop& other);

    static Shop* instance();

    TypeApp typeApp = TypeApp::free;
    bool isDebugMoney = false;
    int countDebugMoney = 1000;
    std::vector<std::string> categories;
    // Money displays; destroyed ones stay listed and are skipped. Outlives scene changes.
    inline static std::vector<Platform::WeakRef<Platform::Text>> textsMoney;
    // Filled by the shop buttons and item views as they register; never shrunk, and
    // destroyed ones are skipped.
    std::vector<Platform::WeakRef<ShopButton>> buttons;
    std::string lastAdsButton;
    std::vector<ShopItemData> shopData;
    std::vector<Platform::WeakRef<ShopItem>> listShopItems;

    // Delivery of a free money item, wired to the advert broker's item manager (AddItem).
    Platform::EventHook<const std::string&> onFreeItem;
    // A rewarded advert paying the item, wired to the advert broker (AdsRewardItem).
    Platform::EventHook<const std::string&> onRewardItem;
    // The item whose shop buttons complete, after the registered buttons got their OnDone.
    Platform::EventHook<const std::string&> onButtonDone;
    // After every registered item view re-read the catalogue.
    Platform::EventHook<> onRefreshItems;
    // An advert reward was delivered; the selectors refresh their buttons on it. This library
    // sits below the advert broker, so the scene wires the broker's onSuccessOperation to
    // invoke this hook.
    Platform::EventHook<> onSuccessOperation;

    // Stored under "money"; never below 0, and a damaged (negative) stored value reads as 0.
    static int money();
    static void money(int value);

    // Adds `count` (negative to spend). The total is stored at once and kept within 0 and the
    // largest int. Animated, the displays count up or down to it over a second; a second
    // animated addition continues from the value shown.
    static void AddMoney(int count, bool animation);
    static void RegisterMoneyText(Platform::Text* text);
    // Shows the stored money on every display, ending any running count.
    static void UpdateMoney();

    // One payment's effect for the item; affordability is the caller's business.
    static bool Buy(const std::string& itemName);
    // Buys a money item when not yet bought and affordable, as one change of the store.
    // Always false.
    static bool CheckAndBuy(const std::string& name, int cost);
    static bool CanUse(const std::string& name);

    static int GetCountItem(const std::string& name);
    static void SetCountItem(const std::string& name, int value);
    static int GetCountWatch(const std::string& name);
    static void SetCountWatch(const std::string& name, int value);
    static int GetCountItem(int id);
    static void SetCountItem(int id, int value);
    static int GetCountWatch(int id);
    static void SetCountWatch(int id, int value);

    static bool isSelected(const std::string& category, int id);
    static void SelectItem(const std::string& category, int id);
    static int GetSelected(const std::string& category);

    // Entries are owned by the shop's catalogue; null when none matches.
    static ShopItemData* GetShopItemData(std::string_view nameItem);
    static ShopItemData* GetShopItemData(std::string_view nameCategory, int id);
    static std::vector<ShopItemData*> GetShopItemDataByCategory(std::string_view nameCategory);

    // Adds the view unless present; acts on the scene's shop.
    static void RegisterItem(ShopItem* item);
    // Init(false) on every registered view, in registration order.
    static void RefreshAllShopItems();

    int GetIdCategory(std::string_view name) const;
    // "" with an error line for an id outside `categories`.
    std::string GetNameCategory(int id) const;

    // The purchase entry point of the shop buttons.
    void BuyItem(const std::string& itemName);
    // In the paid variant every entry becomes free and is taken; then the displays refresh.
    void Refresh();

    // Adds the button unless present.
    void RegisterButton(ShopButton* button);
    void ButtonActivate(const std::string& buttonName);
    // Completes the shop buttons of `buttonName`, or of the last activated one when empty.
    void SetAdsButtonActive(const std::string& buttonName);
    // Runs OnCancel of the buttons of `buttonName` (a log line for those without one).
    // Always false.
    virtual bool CancelItem(const std::string& buttonName);
    virtual void AddItem(const std::string& itemName);
    virtual void BuyItemEffect();

protected:
    void Awake() override;

private:
    // Counts the displays from `from` to the stored total over a second.
    void CountMoney(float from, int to);
    void StopCount();

    Platform::TweenId countTween_ = 0;
    float shownMoney_ = 0.0f;
};

}  // namespace Orvel::Core::ShopSystem
