/*
 * Shows how many of an item the player owns and hands purchases to the shop. A view finds its
 * catalogue entry through its name, or through category and id, and keeps the pointer until
 * ChangeID or cloning clears it. Init redraws the count from the stored value, so the methods that
 * may change what is shown call it after their work.
 */
#include "core/shop/ShopItem.h"

#include <string>

#include "core/shop/Shop.h"
#include "core/shop/ShopItemData.h"
#include "core/shop/ShopOperation.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

namespace Orvel::Core::ShopSystem {
namespace {

constexpr float kColorSeconds = 1.0f;

}  // namespace

std::string ShopItem::itemNameID() const {
    const ShopItemData* entry = Shop::GetShopItemData(category, id);
    return entry ? entry->name : std::string();
}

// Only a hit is kept. After a miss the pointer stays null and the next call searches again.
ShopItemData* ShopItem::shopItemData() {
    if (!_shopItemData) {
        _shopItemData = Shop::GetShopItemData(itemName);
    }
    if (!_shopItemData) {
        _shopItemData = Shop::GetShopItemData(category, id);
    }
    return _shopItemData;
}

void ShopItem::OnEnable() {
    if (!initWhenEnabled) {
        return;
    }
    // Enabling the view repeatedly does not list it twice, since RegisterItem adds a view only
    // when it is absent.
    Shop::RegisterItem(this);
    if (useSmartInit) {
        SmartInit();
    }
}

void ShopItem::SmartInit() {
    Init(false);
}

void ShopItem::Init(bool /*select*/) {
    if (Platform::Text* text = countText.get()) {
        text->text = std::to_string(Shop::GetCountItem(itemName));
    }
}

void ShopItem::ChangeID(int newId) {
    id = newId;
    // The cached entry may have been found through the old id, so it is dropped and the next
    // shopItemData call searches with the new one.
    _shopItemData = nullptr;
    Init(false);
}

void ShopItem::Buy() {
    const std::string name = itemNameAndID ? itemNameID() : itemName;
    const ShopItemData* entry = shopItemData();
    if (!entry) {
        Platform::Log::Warning("ShopItem: no catalogue entry for " + itemName);
        return;
    }
    // The result says nothing about success, as CheckAndBuy always returns false; Init then reads
    // the stored count back instead.
    Shop::CheckAndBuy(name, entry->cost);
    Init(false);
}

void ShopItem::Select() {
    Init(false);
    Shop::RefreshAllShopItems();
}

void ShopItem::SetSprite(Platform::GameObject* object, const Platform::Sprite* sprite) {
    if (!object) {
        return;
    }
    if (auto* renderer = object->GetComponent<Platform::SpriteRenderer>()) {
        renderer->sprite = sprite;
    }
    if (auto* image = object->GetComponent<Platform::Image>()) {
        image->sprite = sprite;
    }
}

void ShopItem::SetColor(Platform::GameObject* object, Platform::Color color, bool animation) {
    if (!object) {
        return;
    }
    if (auto* renderer = object->GetComponent<Platform::SpriteRenderer>()) {
        // Only a renderer that is exactly black fades to the new colour; from another colour the
        // change is immediate, as it is for an Image.
        if (animation && renderer->color == Platform::Color::Black() && gameObject()) {
            Platform::WeakRef<Platform::SpriteRenderer> target(renderer);
            // The renderer may be destroyed while the fade runs, so both callbacks go through the
            // weak reference: a lost one reads as black and its updates are dropped.
            Platform::Tweens::Color(
                gameObject(),
                [target] {
                    const auto* live = target.get();
                    return live ? live->color : Platform::Color::Black();
                },
                [target](Platform::Color value) {
                    if (auto* live = target.get()) {
                        live->color = value;
                    }
                },
                color, kColorSeconds)
                .SetGuard(lifeToken());
        } else {
            renderer->color = color;
        }
    }
    if (auto* image = object->GetComponent<Platform::Image>()) {
        image->color = color;
    }
}

// A new field that refers to a part of the view needs its own line here, or the clone goes on
// using the original's part.
void ShopItem::OnCloned(const Platform::CloneMap& map) {
    cost = map.Remap(cost);
    locker = map.Remap(locker);
    selecter = map.Remap(selecter);
    costText = map.Remap(costText.get());
    selectText = map.Remap(selectText.get());
    countText = map.Remap(countText.get());
    shopOperation = map.Remap(shopOperation.get());
    itemPreview = map.Remap(itemPreview);
    itemRenderer = map.Remap(itemRenderer);
    buttonBuy = map.Remap(buttonBuy);
    buttonSelect = map.Remap(buttonSelect);
    // A clone looks its entry up afresh.
    _shopItemData = nullptr;
}

}  // namespace Orvel::Core::ShopSystem
