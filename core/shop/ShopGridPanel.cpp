/*
 * Fills a container with item views for the catalogue when the panel awakes. Each view is made
 * from the template, given its id, names and cost display, and only then initialised, because
 * SmartInit reads the owned count under itemName. The views are kept as weak references, so the
 * list does not keep them alive.
 */
#include "core/shop/ShopGridPanel.h"

#include <algorithm>
#include <string>

#include "core/shop/Shop.h"
#include "core/shop/ShopItem.h"
#include "core/shop/ShopOperation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::Core::ShopSystem {

void ShopGridPanel::Awake() {
    InitItems();
}

void ShopGridPanel::InitItems() {
    Shop* shop = Shop::instance();
    if (!shop || !itemViewTemplate || !scene()) {
        Platform::Log::Error("ShopGridPanel: needs a shop and an item view template");
        return;
    }
    const int entries = static_cast<int>(shop->shopData.size());
    // With 5 entries, 2 fake items and a start of 1, n is 7: views 1 to 4 show their own entries,
    // 5 and 6 show entry 0.
    const int n = entries + (useFakeItems ? std::max(0, countFakeItems) : 0);
    if (entries == 0 && n > 0) {
        // Fake views show entry 0, and there is none.
        Platform::Log::Error("ShopGridPanel: the catalogue is empty");
        return;
    }
    for (int i = std::max(0, startShopDataID); i < n; ++i) {
        Platform::GameObject* view = scene()->Instantiate(*itemViewTemplate, content);
        view->SetActive(true);
        auto* item = view->GetComponent<ShopItem>();
        // Every view comes from the same template, so one failure ends the loop, and the unusable
        // view is removed first.
        if (!item) {
            Platform::Log::Error("ShopGridPanel: the item view template carries no ShopItem");
            scene()->Destroy(view);
            return;
        }
        item->id = i;
        // The catalogue may not change while views are made, so take the name now.
        const ShopItemData& entry = shop->shopData[static_cast<std::size_t>(i < entries ? i : 0)];
        view->name(itemViewTemplate->name() + " (" + std::to_string(i) + ")");
        item->itemName = entry.name;
        item->costText = costText;
        if (ShopOperation* operation = item->shopOperation.get()) {
            operation->costText = costText;
        }
        item->SmartInit();
        spawnedItems.emplace_back(item);
    }
}

}  // namespace Orvel::Core::ShopSystem
