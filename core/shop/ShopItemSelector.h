#pragma once

#include <string>
#include <vector>

#include "core/shop/IShopSelectable.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

class Shop;
class ShopItemData;

// Turns a carousel of items (catalogue entries prefsKey0, prefsKey1, ...) into buy-with-money,
// watch-adverts or select buttons for the item shown, and stores the selected id. A purchase
// through the buy buttons, with what the button's action changes, is saved as one change.
class ShopItemSelector : public Platform::Component, public IShopSelectable {
public:
    using IntEvent = Platform::EventHook<int>;

    struct Events {
        Platform::EventHook<> onNext;
        Platform::EventHook<> onPrevious;
        IntEvent onSet;
    };

    bool debugLog = false;
    std::string prefsKey = "Item";
    bool setOnLoad = false;
    Events events;
    // Carries the carousel that is driven.
    Platform::GameObject* selectable = nullptr;
    // Follow the selection only (Set).
    std::vector<Platform::GameObject*> otherSelectable;

private:
    bool selectableInited = false;
    // Resolved on first use; `_issOwner` tells when the carousel is gone.
    mutable IShopSelectable* _iss = nullptr;
    mutable Platform::WeakRef<Platform::Component> _issOwner;

public:
    Platform::Button* btnSelect = nullptr;
    Platform::Button* btnBuyMoney = nullptr;
    Platform::Button* btnBuyWatch = nullptr;
    // A purchase could not be saved and nothing of it was kept; the screen tells the player.
    Platform::EventHook<> onNotSaved;

    // The stored selection under `prefsKey`.
    int savedID() const;
    // `prefsKey` followed by the id shown.
    std::string itemName() const;
    IShopSelectable* iss() const;

    int currentID() const override;
    void currentID(int value) override;
    void Next() override;
    void Previous() override;
    void Set(int id) override;

    void Init();
    void Refresh();
    // "" when the entry can be used now; otherwise its price or the adverts watched of those
    // needed ("1/3").
    static std::string GetCostString(const ShopItemData& entry);
    void InitButton(ShopItemData* entry);
    static void SetActive(Platform::GameObject* object, bool active);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void InitSelectables();
    void Subscribe();
    void Unsubscribe();
    void InitBuyButton(Platform::Button* button, ShopItemData* entry, const char* line);

    Platform::EventHook<>::ListenerId successId_ = 0;
    Platform::WeakRef<Shop> subscribedShop_;
};

}  // namespace Orvel::Core::ShopSystem
