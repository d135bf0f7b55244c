/*
 * Answers which items the shop has and which of them the player may use, from the constant
 * catalogue and the stored player data. The ownership checks by kind find their entry first and
 * then leave the decision to Owned. No result is kept between calls, so a purchase shows in the
 * next answer. The check of stored values only reads and logs; it repairs nothing.
 */
#include "scenes/ShopCatalogue.h"

#include "scenes/SceneCatalogue.h"
#include "scenes/ShopCoinsOffer.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "core/PlayerData.h"
#include "core/shop/Shop.h"
#include "core/shop/ShopItemData.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::PlayerData;
using Orvel::Core::ShopSystem::Shop;
using Orvel::Core::ShopSystem::ShopItemData;

namespace {

// A key holding a value of another kind than an int: no int default survives the read.
bool HoldsOtherKind(std::string_view key) {
    // A stored int comes back the same from both reads, so it can equal at most one of the two
    // defaults. A stored INT_MIN, for example, passes the first comparison and fails the second.
    const Platform::PreferenceStore& store = Platform::PreferenceStore::Current();
    return store.HasKey(key) && store.GetInt(key, INT_MIN) == INT_MIN &&
           store.GetInt(key, INT_MAX) == INT_MAX;
}

void WarnDamaged(std::string_view key, std::string_view reading) {
    Platform::Log::Warning("Shop: the stored value of \"" + std::string(key) +
                           "\" is damaged; reading it as " + std::string(reading));
}

// An int that must lie within [low, high].
void CheckInt(std::string_view key, int low, int high, std::string_view reading) {
    // This has to come before the range check: a value of another kind would read there as the
    // default 0 and could pass as valid.
    if (HoldsOtherKind(key)) {
        WarnDamaged(key, reading);
        return;
    }
    const Platform::PreferenceStore& store = Platform::PreferenceStore::Current();
    // A missing key is the normal state before the first write, so it gives no warning.
    if (!store.HasKey(key)) {
        return;
    }
    const int value = store.GetInt(key, 0);
    if (value < low || value > high) {
        WarnDamaged(key, reading);
    }
}

}  // namespace

// The category is the enum's number, so the order of ShopKind must match kShopCategories. Only an
// entry with a costItem gets an exchange price: LookTeal asks for three of "Star".
std::vector<ShopItemData> MakeShopData() {
    std::vector<ShopItemData> data;
    for (const ShopEntry& entry : kShopEntries) {
        ShopItemData item;
        item.name = entry.name;
        item.idCategory = static_cast<int>(entry.kind);
        item.payType = entry.payType;
        item.cost = entry.cost;
        if (entry.costItem) {
            item.costItems.push_back({entry.costItem, entry.costCount});
        }
        data.push_back(item);
    }
    return data;
}

// The pointer leads into the constant catalogue, so it stays valid for the whole run. An unknown
// name gives null.
const ShopEntry* FindShopEntry(const std::string& name) {
    for (const ShopEntry& entry : kShopEntries) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// The look index alone is not unique: DiceSet1, ThemeDark and LookTeal all have 1.
const ShopEntry* FindShopEntry(ShopKind kind, int look) {
    for (const ShopEntry& entry : kShopEntries) {
        if (entry.kind == kind && entry.look == look) {
            return &entry;
        }
    }
    return nullptr;
}

// DiceSet0 costs 0 coins and is owned from the start, while DiceSet2 is owned once two adverts are
// counted. The cost > 0 test keeps "Star" out: any count would reach its cost of 0, yet a token is
// collected, not owned.
bool Owned(const ShopEntry& entry) {
    switch (entry.payType) {
        case PayType::money:
            return entry.cost <= 0 || Shop::CanUse(entry.name);
        case PayType::watch:
            return entry.cost > 0 &&
                   (Shop::CanUse(entry.name) || Shop::GetCountWatch(entry.name) >= entry.cost);
        case PayType::items:
            return Shop::CanUse(entry.name);
        case PayType::none:
            break;
    }
    return false;
}

bool ThemeOwned(int theme) {
    const ShopEntry* entry = FindShopEntry(ShopKind::Theme, theme);
    return !entry || Owned(*entry);
}

bool DiceOwned(int set) {
    const ShopEntry* entry = FindShopEntry(ShopKind::Dice, set);
    return !entry || Owned(*entry);
}

// An index with no entry gives false here; OfferOwnedLooks lets the free looks through before it
// asks.
bool ShopLookOwned(int look) {
    const ShopEntry* entry = FindShopEntry(ShopKind::Look, look);
    return entry && Owned(*entry);
}

// Each entry has three keys: the bought flag under its plain name, and the item and advert counts
// under their prefixes.
void CheckStoredShopValues() {
    // Money is the shop's own to check, when it is created.
    for (const ShopEntry& entry : kShopEntries) {
        CheckInt(entry.name, 0, 1, "not bought");
        const std::string count = std::string(PlayerData::Keys::countNamePrefix) + entry.name;
        CheckInt(count, 0, INT_MAX, "0");
        const std::string watched = std::string(PlayerData::Keys::watchNamePrefix) + entry.name;
        CheckInt(watched, 0, INT_MAX, "0");
    }
    // The countdown checks its own range when it loads; only a value of another kind is left.
    CheckInt(ShopCoinsOffer::kTimerKey, INT_MIN, INT_MAX, "a full wait");
    CheckInt(ShopCoinsOffer::kWaitingKey, 0, 1, "not waiting");
    CheckInt(kDiceSelectorKey, 0, static_cast<int>(kDiceLooks.size()) - 1, "the classic dice");
}

}  // namespace ZoneControl::Scenes::Builders
