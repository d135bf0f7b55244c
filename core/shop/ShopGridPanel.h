#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

class ShopItem;

// Lays the catalogue out as item views made from one template.
class ShopGridPanel : public Platform::Component {
public:
    // Carries a ShopItem.
    Platform::GameObject* itemViewTemplate = nullptr;
    bool loadShopData = false;
    // Entry 0 is skipped by default.
    int startShopDataID = 1;
    bool useFakeItems = false;
    // Extra views past the catalogue's end, showing entry 0 (for trying out layouts).
    int countFakeItems = 0;
    std::vector<Platform::WeakRef<ShopItem>> spawnedItems;
    Platform::GameObject* previewItem = nullptr;
    Platform::Text* costText = nullptr;
    Platform::GameObject* content = nullptr;

    void InitItems();

protected:
    void Awake() override;
};

}  // namespace Orvel::Core::ShopSystem
