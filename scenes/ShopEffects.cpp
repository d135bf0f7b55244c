/*
 * Carries what the player owns into the themes, the dice and the player looks. Each function
 * changes the manager or picker it is given, and ownership is asked of the shop catalogue.
 * AddShopLooks has to run before OfferOwnedLooks, which counts the templates to size the cells.
 * Shop looks are told from free ones by position, so they must directly follow the free looks in
 * the template list.
 */
#include "scenes/ShopEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PlayerData.h"
#include "core/themes/ThemeManager.h"
#include "match/DiceManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateList.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "scenes/InterfaceKit.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/ShopCatalogue.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::PlayerData;

void FollowOwnedThemes(Orvel::Core::ThemeSystem::ThemeManager& themes) {
    // The first three themes were free before the shop sold them: the one a player already
    // wears stays theirs rather than being taken away.
    constexpr int kFreeBeforeTheShop = 3;
    const int stored = PlayerData::GetInt(PlayerData::Keys::themeID, 0);
    // Theme 0 has no catalogue entry and needs no check. A number beyond the theme list is left
    // alone here.
    if (stored > 0 && static_cast<std::size_t>(stored) < themes.themes.size() &&
        !ThemeOwned(stored)) {
        // An unowned 1 (ThemeDark) or 2 (ThemeSand) is marked bought, while an unowned 3
        // (ThemeMint) falls back to theme 0.
        const ShopEntry* entry = FindShopEntry(ShopKind::Theme, stored);
        if (entry && stored < kFreeBeforeTheShop) {
            PlayerData::SetBool(entry->name, true);
            Platform::Log::Info(std::string("Shop: the theme worn before the shop, ") +
                                entry->name + ", counts as bought");
        } else {
            Platform::Log::Warning("Shop: the stored theme " + std::to_string(stored) +
                                   " is not owned; starting with the first");
            themes.savedCurrentID(0);
        }
    }
    // Comes after the stored theme is settled, so one just marked bought takes part in the
    // stepping too.
    for (std::size_t i = 0; i < themes.themes.size(); ++i) {
        themes.themes[i].used = ThemeOwned(static_cast<int>(i));
    }
}

int StoredDiceSet() {
    const int stored = PlayerData::GetInt(kDiceSelectorKey, 0);
    const int sets = static_cast<int>(kDiceLooks.size());
    // The range is tested first because DiceOwned says true for a number that has no entry.
    return stored >= 0 && stored < sets && DiceOwned(stored) ? stored : 0;
}

void UseStoredDiceSet(ZC::DiceManager& dice) {
    // The manager may hold fewer skins than there are sets: set 2 with two skins becomes 1. With
    // no skins this gives -1, which the max below lifts to 0.
    const int set = std::min(StoredDiceSet(), static_cast<int>(dice.diceSkins.size()) - 1);
    for (ZC::DiceManager::Dice& die : dice.dices) {
        die.diceSkin = std::max(set, 0);
        // The face shown now takes the new set's picture.
        die.DiceValue(die.DiceValue());
    }
}

void AddShopLooks(SceneAssets& assets, const SpriteSource& sprites, ZC::PlayerManager& players) {
    for (const PlayerLook& look : kShopLooks) {
        const std::string name = look.name;
        ZC::PlayerTemplateScriptable* entry = assets.MakeTemplate(name);
        ZC::PlayerTemplate& data = entry->data;
        data.name = name;
        // The marker is the look's colour at three quarters of its brightness, so 0.8 becomes 0.6;
        // the alpha is unchanged.
        const Platform::Color marker{look.color.r * 0.75f, look.color.g * 0.75f,
                                     look.color.b * 0.75f, look.color.a};
        data.tile = assets.MakeTile(name, look.color, sprites.Get("Players/Tiles/" + name));
        data.marker =
            assets.MakeTile(name + " Marker", marker, sprites.Get("Players/Markers/" + name));
        data.selector = assets.MakeTile(name + " Selector", look.color,
                                        sprites.Get("Players/Selectors/" + name));
        data.tileSkins = {sprites.Get("Players/Icons/" + name)};
        data.markerSkins = {sprites.Get("Players/Markers/" + name)};
        data.scoreSelector = sprites.Get("Players/Lives/" + name);
        // Appended in kShopLooks order, which OfferOwnedLooks relies on to turn a template's
        // position back into a shop look.
        players.playerTemplates.push_back(entry);
    }
}

void OfferOwnedLooks(ZC::PlayerTemplateList& picker, ZC::PlayerManager& players) {
    // Every look may be offered at once (the empty cell too), so the cells are made small
    // enough for all of them to fit the picker's row.
    Platform::RectTransform* row =
        picker.content ? picker.content->GetComponent<Platform::RectTransform>() : nullptr;
    Platform::RectTransform* cell =
        picker.elementTemplate ? picker.elementTemplate->GetComponent<Platform::RectTransform>()
                               : nullptr;
    auto* layout =
        picker.content ? picker.content->GetComponent<Platform::HorizontalLayoutGroup>() : nullptr;
    if (row && cell && layout) {
        // One cell more than there are templates, for the empty one. A row 1000 wide with spacing
        // 10 and ten templates has eleven cells: (1000 - 100) / 11 is about 81.8, rounded down to
        // 81. The min means a cell only ever shrinks, so a short list keeps its designed size.
        const float cells = static_cast<float>(players.playerTemplates.size() + 1);
        const float fits = (row->sizeDelta.x - layout->spacing * (cells - 1.0f)) / cells;
        const float side = std::min(cell->sizeDelta.x, std::floor(fits));
        cell->sizeDelta = {side, side};
    }
    // Random draws of a quick match or a "?" slot keep to the owned looks as well.
    auto owned = [](int id) {
        // With six free looks, template 7 is shop look 1, and templates 0 to 5 come out negative
        // and pass as free.
        const int shopLook = id - static_cast<int>(kLooks.size());
        return shopLook < 0 || ShopLookOwned(shopLook);
    };
    // Ownership is asked at each draw and each offer, so a look bought later needs no new set-up.
    players.templateDrawable = owned;
    // The picker's hook keeps this plain pointer, so the player manager must live as long as the
    // hook can be called.
    const ZC::PlayerManager* manager = &players;
    picker.offered = [manager, owned](const ZC::PlayerTemplate* look) {
        return owned(ZC::PlayerTemplateScriptable::GetTemplateID(manager->playerTemplates, look));
    };
}

}  // namespace ZoneControl::Scenes::Builders
