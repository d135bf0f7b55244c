#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/shop/PayType.h"

namespace Orvel::Core::ShopSystem {
class Shop;
class ShopItemData;
}  // namespace Orvel::Core::ShopSystem

namespace ZoneControl::Scenes::Builders {

// What an item of the shop changes.
enum class ShopKind { Dice, Theme, Look, Token };

struct ShopEntry {
    const char* name;  // the item's name, also the key of its stored bought flag
    ShopKind kind;
    int look;  // index into kDiceLooks, kThemeLooks or kShopLooks; unused for a token
    Orvel::Core::ShopSystem::PayType payType;
    int cost;                        // coins, or adverts to watch
    const char* costItem = nullptr;  // exchanged item
    int costCount = 0;               // how many of it
};

using Orvel::Core::ShopSystem::PayType;

// The shop's catalogue. Its order is its identity (views and selectors address entries by
// position), so entries are only ever added at the end.
inline constexpr std::array<ShopEntry, 9> kShopEntries{{
    {"DiceSet0", ShopKind::Dice, 0, PayType::money, 0},
    {"DiceSet1", ShopKind::Dice, 1, PayType::money, 200},
    {"DiceSet2", ShopKind::Dice, 2, PayType::watch, 2},
    {"ThemeDark", ShopKind::Theme, 1, PayType::money, 150},
    {"ThemeSand", ShopKind::Theme, 2, PayType::money, 250},
    {"ThemeMint", ShopKind::Theme, 3, PayType::watch, 3},
    {"Star", ShopKind::Token, 0, PayType::watch, 0},
    {"LookViolet", ShopKind::Look, 0, PayType::money, 300},
    {"LookTeal", ShopKind::Look, 1, PayType::items, 0, "Star", 3},
}};

// Category names, by ShopKind.
inline constexpr std::array<const char*, 4> kShopCategories{{"Dice", "Theme", "Look", "Token"}};
// The dice carousel's selector key: its entries are "DiceSet0", "DiceSet1", ...
inline constexpr const char* kDiceSelectorKey = "DiceSet";
// Views of the grid start after the dice sets, which the carousel sells.
inline constexpr int kFirstGridEntry = 3;

// The catalogue as the shop holds it.
std::vector<Orvel::Core::ShopSystem::ShopItemData> MakeShopData();

const ShopEntry* FindShopEntry(const std::string& name);
const ShopEntry* FindShopEntry(ShopKind kind, int look);

// Whether the player may use the item: bought, earned by enough adverts, or free.
bool Owned(const ShopEntry& entry);
// Free themes, dice and looks (those with no entry) are always owned.
bool ThemeOwned(int theme);
bool DiceOwned(int set);
bool ShopLookOwned(int look);

// Stored values the shop reads that no valid write could have left: each reads as its default
// with one warning line, and the store is left as it is.
void CheckStoredShopValues();

}  // namespace ZoneControl::Scenes::Builders
