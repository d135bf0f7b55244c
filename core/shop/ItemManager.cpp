/*
 * Offers a name to Shop::Buy first and falls back to rewards when the shop does not take it.
 */
#include "core/shop/ItemManager.h"

#include "core/StateManager.h"
#include "core/shop/Shop.h"
#include "platform/Log.h"

namespace Orvel::Core::ShopSystem {

bool ItemManager::AddItem(const std::string& itemName) {
    if (Shop::Buy(itemName)) {
        return true;
    }
    // The first hook with this key runs, and a built-in reward of the same name still follows it,
    // so one name can trigger both.
    for (const AdsItem& item : adsItems) {
        if (item.key == itemName) {
            item.onDone.Invoke();
            break;
        }
    }
    if (itemName == "AdsContinue" || itemName == "Continue") {
        if (StateManager* states = StateManager::instance()) {
            states->ChangeState(States::ContinueGame);
        } else {
            Platform::Log::Error("ItemManager: there is no StateManager in the scene");
        }
    } else if (itemName == "AdsMoney" || itemName == "Money") {
        onMoneyReward.Invoke();
    }
    return false;
}

}  // namespace Orvel::Core::ShopSystem
