#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel::Core::ShopSystem {

// Delivers an item by name once it has been paid for or earned: catalogue items first, then
// the scene's reward hooks and the built-in rewards.
class ItemManager : public Platform::Component {
public:
    struct AdsItem {
        std::string key;
        Platform::EventHook<> onDone;
    };

    std::vector<AdsItem> adsItems;
    // The money reward ("AdsMoney", "Money"): wired to an animated addition of the advert
    // broker's reward amount.
    Platform::EventHook<> onMoneyReward;

    // True only for a catalogue item.
    virtual bool AddItem(const std::string& itemName);
};

}  // namespace Orvel::Core::ShopSystem
