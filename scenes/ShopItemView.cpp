#include "scenes/ShopItemView.h"

#include "core/PlayerData.h"
#include "core/localization/LocalizationManager.h"
#include "core/shop/Shop.h"
#include "core/shop/ShopButton.h"
#include "core/shop/ShopItem.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/ShopCatalogue.h"
#include "scenes/ShopTexts.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Core::ShopSystem::Shop;
using Orvel::Core::ShopSystem::ShopItem;

namespace {

// A key without a translation gives an empty text, so the cell shows a blank instead of failing.
std::string Text(std::string_view key) {
    return LocalizationManager::TryLocalize(key).value_or("");
}

template <class... Args>
std::string Text(std::string_view key, const Args&... args) {
    return LocalizationManager::TryLocalize(key, args...).value_or("");
}

}  // namespace

// Null when there is no ShopItem or its name is not in the catalogue; callers must stop on it.
const ShopEntry* ShopItemView::entry() const {
    const ShopItem* item = GetComponent<ShopItem>();
    return item ? FindShopEntry(item->itemName) : nullptr;
}

void ShopItemView::Awake() {
    if (action) {
        press_.Add(action, action->onClick, [this] { Act(); });
    }
    if (shopButton) {
        // An exchange completes through the shop button; the shop keeps no flag for it.
        Platform::WeakRef<ShopItemView> self(this);
        shopButton->actions.OnDone.AddListener([self] {
            ShopItemView* view = self.get();
            const ShopEntry* shown = view ? view->entry() : nullptr;
            if (shown && shown->payType == PayType::items) {
                Orvel::Core::PlayerData::SetBool(shown->name, true);
            }
            // The advert that completes a theme puts it on, as paying for one does: inside the
            // reward's change, so the theme worn is never one not kept.
            if (shown && shown->kind == ShopKind::Theme && shown->payType == PayType::watch &&
                Owned(*shown) && view->use) {
                view->use(*shown);
            }
        });
    }
    if (Shop* shop = Shop::instance()) {
        refreshed_.Add(shop, shop->onRefreshItems, [this] { Refresh(); });
    }
    language_.Add(LocalizationManager::LocalizationChanged(), [this] { Refresh(); });
}

void ShopItemView::Start() {
    Refresh();
}

void ShopItemView::Update() {
    // The shop tells the rows of purchases, not of coins earned meanwhile.
    if (coinsRefused_ && Shop::money() != shownMoney_) {
        Refresh();
    }
}

// These three callbacks capture this directly and must not outlive it.
void ShopItemView::OnDestroy() {
    press_.Remove();
    refreshed_.Remove();
    language_.Remove();
}

void ShopItemView::OnCloned(const Platform::CloneMap& map) {
    picture = map.Remap(picture);
    title = map.Remap(title);
    status = map.Remap(status);
    action = map.Remap(action);
    actionLabel = map.Remap(actionLabel);
    shopButton = map.Remap(shopButton);
    message = map.Remap(message);
}

void ShopItemView::Refresh() {
    const ShopEntry* shown = entry();
    if (!shown) {
        return;
    }
    const bool refused = coinsRefused_;
    coinsRefused_ = false;
    if (shown->kind == ShopKind::Dice) {
        // The dice carousel sells these.
        gameObject()->SetActive(false);
        return;
    }
    if (shopButton) {
        shopButton->itemName = shown->name;
        shopButton->SetData(Shop::GetShopItemData(shown->name));
    }
    if (title) {
        title->text = Text(std::string("Shop/Item") + shown->name);
    }
    if (picture && showLook) {
        showLook(*shown, *picture);
    }
    std::string state;
    std::string label;
    bool offered = true;
    if (shown->kind == ShopKind::Token) {
        state = Text("Shop/Have", Shop::GetCountItem(shown->name));
        label = Text("Shop/Watch");
    } else if (Owned(*shown)) {
        const bool current = inUse && inUse(*shown);
        state = Text(current ? "Shop/Selected" : "Shop/Owned");
        offered = shown->kind == ShopKind::Theme && !current;
        label = Text("Shop/Select");
    } else if (shown->payType == PayType::money) {
        label = Text("Shop/Price", shown->cost);
        shownMoney_ = Shop::money();
        const long long missing = static_cast<long long>(shown->cost) - shownMoney_;
        coinsRefused_ = refused && missing > 0;
        if (coinsRefused_) {
            state = CoinsShortText(missing);
        }
    } else if (shown->payType == PayType::watch) {
        state = Text("Shop/WatchCount", Shop::GetCountWatch(shown->name), shown->cost);
        label = Text("Shop/Watch");
    } else if (shown->payType == PayType::items) {
        state = Text("Shop/Stars", Shop::GetCountItem(shown->costItem ? shown->costItem : ""));
        label = Text("Shop/Exchange", shown->costCount);
    }
    if (status) {
        status->text = state;
    }
    if (actionLabel) {
        actionLabel->text = label;
    }
    if (action) {
        action->gameObject()->SetActive(offered);
    }
}

void ShopItemView::Act() {
    const ShopEntry* shown = entry();
    if (!shown) {
        return;
    }
    if (message) {
        message->text.clear();
    }
    const bool owned = shown->kind != ShopKind::Token && Owned(*shown);
    if (!owned && shopButton) {
        if (shown->payType == PayType::money && Shop::money() < shown->cost) {
            coinsRefused_ = true;
            Refresh();
            return;
        }
        if (shown->payType == PayType::items && shown->costItem &&
            Shop::GetCountItem(shown->costItem) < shown->costCount) {
            Say("Shop/NotEnoughStars");
            return;
        }
    }
    // The price, the item and putting it on are one change: a kill or a full disk between
    // them must not give the item unpaid or take the price for nothing.
    const bool saved = Orvel::Core::PlayerData::Transact([&] {
        if (!owned && shopButton) {
            // The shop completes the button activated last when an exchange goes through.
            shopButton->Activate();
            shopButton->Buy();
        }
        // Bought now or earlier: a theme is put on at once.
        if (shown->kind == ShopKind::Theme && Owned(*shown) && use) {
            use(*shown);
        }
    });
    if (!saved) {
        if (message) {
            message->text = Text(Orvel::Core::PlayerData::kNotSavedKey);
        }
        // The money counted down for the purchase is the stored one again.
        Shop::UpdateMoney();
    }
    Shop::RefreshAllShopItems();
}

void ShopItemView::Say(const std::string& key) {
    if (message) {
        message->text = Text(key);
    }
}

}  // namespace ZoneControl::Scenes::Builders
