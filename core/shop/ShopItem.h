#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
class Text;
struct Sprite;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

class ShopItemData;
class ShopOperation;

// One item's view in the shop: shows the owned count, buys and selects the item.
class ShopItem : public Platform::Component {
public:
    enum class BuyMode : std::int32_t { select = 0, buyButton = 1 };

    // Decorations of the view, for the scene's own use.
    Platform::GameObject* cost = nullptr;
    Platform::GameObject* locker = nullptr;
    Platform::GameObject* selecter = nullptr;
    Platform::WeakRef<Platform::Text> costText;
    Platform::WeakRef<Platform::Text> selectText;
    Platform::WeakRef<Platform::Text> countText;
    int id = -1;
    std::string category;
    bool itemNameAndID = false;
    Platform::WeakRef<ShopOperation> shopOperation;
    BuyMode buyMode = BuyMode::select;
    Platform::GameObject* itemPreview = nullptr;
    Platform::GameObject* itemRenderer = nullptr;
    bool initWhenEnabled = false;
    bool useSmartInit = false;
    std::string itemName = "Item";

private:
    // Points into the shop's catalogue, which the scene never resizes.
    ShopItemData* _shopItemData = nullptr;

public:
    bool useTwoButtons = false;
    Platform::GameObject* buttonBuy = nullptr;
    Platform::GameObject* buttonSelect = nullptr;

    // The name of the entry at `id` in `category`; "" when there is none.
    std::string itemNameID() const;
    // By name first, then by category and position; cached, none when neither matches.
    ShopItemData* shopItemData();

    void SmartInit();
    void Init(bool select);
    void ChangeID(int newId);
    void Buy();
    void Select();
    void SetSprite(Platform::GameObject* object, const Platform::Sprite* sprite);
    void SetColor(Platform::GameObject* object, Platform::Color color, bool animation);

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::ShopSystem
