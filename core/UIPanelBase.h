#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel {

// An interface panel the framework shows and hides by switching its object on and off.
class UIPanelBase : public Platform::Component {
public:
    Platform::EventHook<> onShow;
    Platform::EventHook<> onHide;
    // Raised after every Show so a due regular advert can be requested; the scene wires it to
    // the advert broker's CheckAndAds.
    Platform::EventHook<> onAdsCheck;

    bool activeSelf() const;

    void Show();
    void Hide();
};

}  // namespace Orvel

namespace Orvel::Core {
using Orvel::UIPanelBase;
}  // namespace Orvel::Core
