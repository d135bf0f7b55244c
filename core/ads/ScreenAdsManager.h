#pragma once

#include <vector>

#include "core/ads/ScreenAds.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Orvel::ScreenSystem {

class BaseScreen;
class ScreenManager;

// Asks the advert broker for regular adverts as screens of the screen stack are shown and
// hidden, following each screen's rules. It listens to the screen stack from its first frame
// until it is destroyed.
class ScreenAdsManager : public Platform::Component {
public:
    ScreenAdsManager() = default;
    // A copy keeps the rules; the subscription stays behind.
    ScreenAdsManager(const ScreenAdsManager& other)
        : Platform::Component(other), screenAds(other.screenAds) {}

    // One screen may have several entries; they apply in list order.
    std::vector<ScreenAds> screenAds;

    void ScreenShow(BaseScreen* screen);
    void ScreenHide(BaseScreen* screen);
    void ScreenAction(BaseScreen* screen, bool action);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::WeakRef<ScreenManager> screens_;
    Platform::EventHook<BaseScreen*>::ListenerId showId_ = 0;
    Platform::EventHook<BaseScreen*>::ListenerId hideId_ = 0;
};

}  // namespace Orvel::ScreenSystem
