/*
 * Keeps money, item counts, advert counts and selections in the preference store through
 * PlayerData, and works out purchases against the catalogue held by the scene's shop. A purchase
 * enters at BuyItem, which branches on the pay type: priced money items go to CheckAndBuy, free
 * items and adverts leave through hooks, and items paid with other items go to Buy. AddMoney
 * stores the new total before any display changes, so the counting animation only catches up with
 * a number already saved. Displays, buttons and item views are weak references, and loops that run
 * their callbacks walk a copy of the list.
 */
#include "core/shop/Shop.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/PlayerData.h"
#include "core/shop/ShopButton.h"
#include "core/shop/ShopItem.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"
#include "platform/Tweens.h"

namespace Orvel::Core::ShopSystem {
namespace {

// The length is the same for any amount, so a large change ticks faster than a small one.
constexpr float kCountSeconds = 1.0f;

std::string Key(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

std::string Key(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

// Money never wraps around nor goes below nothing, whatever a caller adds.
int ClampedTotal(int money, int count) {
    // The sum is made in 64 bits because an int overflow would be undefined. 2147483600 plus 100
    // clamps to 2147483647, and 30 minus 50 clamps to 0.
    const std::int64_t total = static_cast<std::int64_t>(money) + count;
    return static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX));
}

// Writes to the displays only. A running count would overwrite the value at its next step, so
// UpdateMoney stops the count before calling this.
void ShowMoney(int value) {
    const std::string shown = std::to_string(value);
    for (const auto& display : Shop::textsMoney) {
        if (Platform::Text* text = display.get()) {
            text->text = shown;
        }
    }
}

// For operations that cannot work without a catalogue. AddMoney and UpdateMoney use instance()
// instead, since a missing shop is no error for them.
Shop* RequireShop() {
    Shop* shop = Shop::instance();
    if (!shop) {
        Platform::Log::Error("Shop: there is no shop in the scene");
    }
    return shop;
}

}  // namespace

// countTween_ and shownMoney_ are left out on purpose: the tween id belongs to the count the
// source started. A new field has to be added to this list by hand, or copies get its default.
Shop::Shop(const Shop& other)
    : Platform::Component(other),
      typeApp(other.typeApp),
      isDebugMoney(other.isDebugMoney),
      countDebugMoney(other.countDebugMoney),
      categories(other.categories),
      buttons(other.buttons),
      lastAdsButton(other.lastAdsButton),
      shopData(other.shopData),
      listShopItems(other.listShopItems),
      onFreeItem(other.onFreeItem),
      onRewardItem(other.onRewardItem),
      onButtonDone(other.onButtonDone),
      onRefreshItems(other.onRefreshItems),
      onSuccessOperation(other.onSuccessOperation) {}

Shop* Shop::instance() {
    return Platform::Instance<Shop>::Get();
}

int Shop::money() {
    return std::max(0, PlayerData::GetInt(PlayerData::Keys::money, 0));
}

// Stores the value without touching the displays; a caller that wants it shown has to call
// UpdateMoney.
void Shop::money(int value) {
    PlayerData::SetInt(PlayerData::Keys::money, std::max(0, value));
}

void Shop::AddMoney(int count, bool animation) {
    const int before = money();
    const int total = ClampedTotal(before, count);
    money(total);
    Shop* shop = animation ? instance() : nullptr;
    if (!shop || !shop->gameObject()) {
        UpdateMoney();
        return;
    }
    // countTween_ keeps its id after a count has ended, so the engine is asked whether it still
    // runs. Example: 100 plus 50 is counting and shows 120 when 30 more arrive; the new count goes
    // from 120 to 180 instead of jumping to 150 first.
    const bool counting = shop->countTween_ != 0 &&
                          Platform::Tweens::Engine(shop->gameObject()).IsRunning(shop->countTween_);
    shop->CountMoney(counting ? shop->shownMoney_ : static_cast<float>(before), total);
}

void Shop::CountMoney(float from, int to) {
    // Two counts at once would both write to the displays, so the old one ends first.
    StopCount();
    // Set before the first step, so that an addition arriving earlier still continues from the
    // right number.
    shownMoney_ = from;
    Platform::Tween& tween =
        Platform::Tweens::Value(gameObject(), from, static_cast<float>(to), kCountSeconds);
    // The update callback captures this, so the tween is guarded by the component's life token.
    tween.SetGuard(lifeToken())
        .OnUpdate([this](float value) {
            shownMoney_ = value;
            // The cast drops the fraction: 149.9 is shown as 149.
            ShowMoney(static_cast<int>(value));
        })
        // The float steps cannot hold every large total exactly; the last one is the stored
        // value itself.
        .OnComplete([] { ShowMoney(money()); });
    countTween_ = tween.id();
}

void Shop::StopCount() {
    if (countTween_ != 0 && gameObject()) {
        Platform::Tweens::Engine(gameObject()).Cancel(countTween_);
    }
    // With the id back at 0, a second call has nothing to cancel.
    countTween_ = 0;
}

void Shop::RegisterMoneyText(Platform::Text* text) {
    if (!text) {
        return;
    }
    const bool present = std::any_of(textsMoney.begin(), textsMoney.end(),
                                     [text](const auto& display) { return display == text; });
    if (!present) {
        textsMoney.emplace_back(text);
    }
    // Runs for a known display too, so the text is right at once; it also ends a running count.
    UpdateMoney();
}

void Shop::UpdateMoney() {
    if (Shop* shop = instance()) {
        shop->StopCount();
    }
    ShowMoney(money());
}

// Applies the effect by pay type and checks no funds. In the money case it sets the owned flag but
// takes no money; CheckAndBuy does that.
bool Shop::Buy(const std::string& itemName) {
    const ShopItemData* entry = GetShopItemData(itemName);
    if (!entry) {
        return false;
    }
    switch (entry->payType) {
        case PayType::money:
            PlayerData::SetBool(itemName, true);
            return true;
        case PayType::watch:
            if (entry->cost <= 0) {
                SetCountItem(itemName, GetCountItem(itemName) + 1);
            } else if (GetCountWatch(itemName) < entry->cost) {
                SetCountWatch(itemName, GetCountWatch(itemName) + 1);
            } else {
                PlayerData::SetBool(itemName, true);
            }
            return true;
        case PayType::items:
            for (const CostItems& part : entry->costItems) {
                // Takes the price without looking at what is left, so the caller must have checked
                // the counts, as BuyItem does.
                SetCountItem(part.name, GetCountItem(part.name) - part.count);
            }
            return true;
        case PayType::none:
            break;
    }
    return false;
}

// Having exactly the price is enough: 100 with a cost of 100 leaves 0. The result does not tell
// whether the purchase went through; CanUse does.
bool Shop::CheckAndBuy(const std::string& name, int cost) {
    if (CanUse(name) || money() < cost) {
        return false;
    }
    // The item and its price are one change, whoever buys: never the item unpaid, nor the
    // price for nothing.
    const bool saved = PlayerData::Transact([&] {
        // Buy goes first, so an item that is unknown or not for sale costs nothing.
        if (Buy(name)) {
            AddMoney(-cost, true);
            PlayerData::SetBool(name, true);
        }
    });
    if (!saved) {
        // AddMoney may already have started counting down to a total that was not kept; this stops
        // it and shows the stored money.
        UpdateMoney();
    }
    return false;
}

// The owned flag is stored under the bare item name, without a prefix as the counts have.
bool Shop::CanUse(const std::string& name) {
    return PlayerData::GetBool(name, false);
}

int Shop::GetCountItem(const std::string& name) {
    return PlayerData::GetInt(Key(PlayerData::Keys::countNamePrefix, name), 0);
}

void Shop::SetCountItem(const std::string& name, int value) {
    PlayerData::SetInt(Key(PlayerData::Keys::countNamePrefix, name), value);
}

int Shop::GetCountWatch(const std::string& name) {
    return PlayerData::GetInt(Key(PlayerData::Keys::watchNamePrefix, name), 0);
}

void Shop::SetCountWatch(const std::string& name, int value) {
    PlayerData::SetInt(Key(PlayerData::Keys::watchNamePrefix, name), value);
}

// Counts by id use their own prefix constants, and nothing here keeps them in step with the counts
// by name.
int Shop::GetCountItem(int id) {
    return PlayerData::GetInt(Key(PlayerData::Keys::countIdPrefix, id), 0);
}

void Shop::SetCountItem(int id, int value) {
    PlayerData::SetInt(Key(PlayerData::Keys::countIdPrefix, id), value);
}

int Shop::GetCountWatch(int id) {
    return PlayerData::GetInt(Key(PlayerData::Keys::watchIdPrefix, id), 0);
}

void Shop::SetCountWatch(int id, int value) {
    PlayerData::SetInt(Key(PlayerData::Keys::watchIdPrefix, id), value);
}

bool Shop::isSelected(const std::string& category, int id) {
    return GetSelected(category) == id;
}

void Shop::SelectItem(const std::string& category, int id) {
    PlayerData::SetInt(Key(PlayerData::Keys::selectedPrefix, category), id);
}

int Shop::GetSelected(const std::string& category) {
    // A category in which nothing was chosen yet reads as 1, so isSelected is true for id 1 from
    // the start.
    return PlayerData::GetInt(Key(PlayerData::Keys::selectedPrefix, category), 1);
}

// With duplicate names the first entry wins. The pointer leads into the shopData vector, so it
// must not be kept across a change of that vector's size.
ShopItemData* Shop::GetShopItemData(std::string_view nameItem) {
    Shop* shop = RequireShop();
    if (!shop) {
        return nullptr;
    }
    if (shop->shopData.empty()) {
        Platform::Log::Error("Магазин пуст!");
    }
    for (ShopItemData& entry : shop->shopData) {
        if (entry.name == nameItem) {
            return &entry;
        }
    }
    return nullptr;
}

// The id is a position within the category, not in the whole catalogue. If the entries have
// categories 0, 1, 0, then id 1 of category 0 is the third entry.
ShopItemData* Shop::GetShopItemData(std::string_view nameCategory, int id) {
    Shop* shop = RequireShop();
    if (!shop) {
        return nullptr;
    }
    if (shop->shopData.empty()) {
        Platform::Log::Error("Магазин пуст!");
    }
    const std::vector<ShopItemData*> inCategory = GetShopItemDataByCategory(nameCategory);
    if (id < 0 || id >= static_cast<int>(inCategory.size())) {
        return nullptr;
    }
    return inCategory[static_cast<std::size_t>(id)];
}

std::vector<ShopItemData*> Shop::GetShopItemDataByCategory(std::string_view nameCategory) {
    std::vector<ShopItemData*> found;
    Shop* shop = RequireShop();
    if (!shop) {
        return found;
    }
    // An unknown name gives -1, which is the position of no listed category.
    const int idCategory = shop->GetIdCategory(nameCategory);
    for (ShopItemData& entry : shop->shopData) {
        if (entry.idCategory == idCategory) {
            found.push_back(&entry);
        }
    }
    return found;
}

void Shop::RegisterItem(ShopItem* item) {
    Shop* shop = RequireShop();
    if (!shop || !item) {
        return;
    }
    if (std::find(shop->listShopItems.begin(), shop->listShopItems.end(), item) ==
        shop->listShopItems.end()) {
        shop->listShopItems.emplace_back(item);
    }
}

void Shop::RefreshAllShopItems() {
    Shop* shop = RequireShop();
    if (!shop) {
        return;
    }
    // A view's Init may register more views; walk a copy.
    const std::vector<Platform::WeakRef<ShopItem>> items = shop->listShopItems;
    for (const auto& view : items) {
        // A view being torn down can still be reached through its reference, so it is skipped as
        // well.
        if (ShopItem* item = view.get(); item && !item->destroying()) {
            item->Init(false);
        }
    }
    shop->onRefreshItems.Invoke();
}

// Ids are positions in the list, so reordering categories changes which entries belong to which
// name.
int Shop::GetIdCategory(std::string_view name) const {
    const auto found = std::find(categories.begin(), categories.end(), name);
    return found == categories.end() ? -1 : static_cast<int>(found - categories.begin());
}

std::string Shop::GetNameCategory(int id) const {
    if (id < 0 || id >= static_cast<int>(categories.size())) {
        Platform::Log::Error("Shop: no category " + std::to_string(id));
        return "";
    }
    return categories[static_cast<std::size_t>(id)];
}

void Shop::BuyItem(const std::string& itemName) {
    const ShopItemData* entry = GetShopItemData(itemName);
    if (!entry) {
        Platform::Log::Error("Предмет " + itemName + " отсутствует в каталоге!");
        return;
    }
    switch (entry->payType) {
        case PayType::money:
            if (entry->cost >= 1) {
                CheckAndBuy(entry->name, entry->cost);
            } else {
                // A cost of 0 or less skips CheckAndBuy, so neither the money nor the owned flag
                // changes here.
                onFreeItem.Invoke(itemName);
            }
            return;
        case PayType::watch:
            onRewardItem.Invoke(itemName);
            return;
        case PayType::items: {
            if (entry->costItems.empty()) {
                return;
            }
            // NOTE: a price may name one item twice; each part is checked against what the
            // parts before it leave, so a purchase never drives a count below zero.
            std::unordered_map<std::string, int> needed;
            for (const CostItems& part : entry->costItems) {
                // Example: the price lists 2 and then 3 of an item of which 4 are held. The first
                // part passes with 2, the second needs 5 in total and returns before anything was
                // taken.
                int& total = needed[part.name];
                total += part.count;
                if (GetCountItem(part.name) < total) {
                    return;
                }
            }
            const std::string name = entry->name;
            Buy(name);
            // The empty name stands for the last activated button, so ButtonActivate must have run
            // before for that button's OnDone to fire.
            SetAdsButtonActive("");
            RefreshAllShopItems();
            return;
        }
        case PayType::none:
            return;
    }
}

void Shop::Refresh() {
    if (typeApp == TypeApp::paid) {
        for (ShopItemData& entry : shopData) {
            // This overwrites the cost in memory; setting typeApp back later does not restore the
            // prices.
            entry.cost = 0;
            entry.bought(true);
        }
    }
    UpdateMoney();
    RefreshAllShopItems();
}

void Shop::RegisterButton(ShopButton* button) {
    if (button && std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
        buttons.emplace_back(button);
    }
}

void Shop::ButtonActivate(const std::string& buttonName) {
    lastAdsButton = buttonName;
}

void Shop::SetAdsButtonActive(const std::string& buttonName) {
    // A copy, because handlers run below may change lastAdsButton through ButtonActivate.
    const std::string name = buttonName.empty() ? lastAdsButton : buttonName;
    // An OnDone handler may register another button, which could move the vector's storage during
    // the loop.
    const std::vector<Platform::WeakRef<ShopButton>> registered = buttons;
    for (const auto& ref : registered) {
        if (ShopButton* button = ref.get(); button && button->itemName == name) {
            button->actions.OnDone.Invoke();
        }
    }
    onButtonDone.Invoke(name);
    // Forgotten so that a later call with an empty name does not complete the same buttons again.
    lastAdsButton = "";
}

// Leaves lastAdsButton as it is, and the result is the same whether or not a button matched.
bool Shop::CancelItem(const std::string& buttonName) {
    const std::vector<Platform::WeakRef<ShopButton>> registered = buttons;
    for (const auto& ref : registered) {
        ShopButton* button = ref.get();
        if (!button || button->itemName != buttonName) {
            continue;
        }
        if (button->actions.OnCancel.Empty()) {
            Platform::Log::Info(buttonName + " Empty");
        } else {
            button->actions.OnCancel.Invoke();
        }
    }
    return false;
}

void Shop::AddItem(const std::string& /*itemName*/) {}

void Shop::BuyItemEffect() {}

void Shop::Awake() {
    const int stored = PlayerData::GetInt(PlayerData::Keys::money, 0);
    // A value of another kind reads as the default whatever default is asked for.
    const Platform::PreferenceStore& store = Platform::PreferenceStore::Current();
    // Asking with two different defaults tells a real number from a value that cannot be read. A
    // stored 250 comes back as 250 both times; an unreadable value returns each default in turn.
    // Only a warning follows, and the store is not rewritten.
    if (store.HasKey(PlayerData::Keys::money) &&
        store.GetInt(PlayerData::Keys::money, INT_MIN) == INT_MIN &&
        store.GetInt(PlayerData::Keys::money, INT_MAX) == INT_MAX) {
        Platform::Log::Warning("Shop: stored money is not a number, using 0");
    } else if (stored < 0) {
        Platform::Log::Warning("Shop: stored money " + std::to_string(stored) +
                               " is negative, using 0");
    }
    // The whole debug amount is added, not just the difference: with 1000 set, a stored 400
    // becomes 1400, and the next start adds nothing while the money stays at 1000 or more.
    if (isDebugMoney && Platform::Application::isDebugBuild() && money() < countDebugMoney) {
        AddMoney(countDebugMoney, false);
    }
}

}  // namespace Orvel::Core::ShopSystem
