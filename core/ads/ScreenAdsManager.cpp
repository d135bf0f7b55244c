/*
 * Turns screen events into regular advert requests. Both events meet in ScreenAction, which runs
 * the rule of each entry for that screen and passes the resulting number of requests to the
 * AdsShop.
 */
#include "core/ads/ScreenAdsManager.h"

#include "core/ads/AdsShop.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"

namespace Orvel::ScreenSystem {

namespace {
constexpr const char* kNoScreenManager = "ScreenManager.instance is NULL!";
}  // namespace

void ScreenAdsManager::Start() {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) {
        Platform::Log::Error(kNoScreenManager);
        return;
    }
    // Remembered weakly so that OnDestroy removes the listeners from this same stack.
    screens_ = screens;
    showId_ = screens->onScreenShow.AddListener([this](BaseScreen* screen) { ScreenShow(screen); });
    hideId_ = screens->onScreenHide.AddListener([this](BaseScreen* screen) { ScreenHide(screen); });
}

void ScreenAdsManager::OnDestroy() {
    // NOTE: only the stack it listened to is touched; looking the stack up again while the
    // scene is being torn down could find one that is half gone.
    ScreenManager* screens = screens_.get();
    if (!screens) {
        Platform::Log::Error(kNoScreenManager);
        return;
    }
    screens->onScreenShow.RemoveListener(showId_);
    screens->onScreenHide.RemoveListener(hideId_);
    screens_ = {};
}

void ScreenAdsManager::ScreenShow(BaseScreen* screen) {
    ScreenAction(screen, true);
}

void ScreenAdsManager::ScreenHide(BaseScreen* screen) {
    ScreenAction(screen, false);
}

void ScreenAdsManager::ScreenAction(BaseScreen* screen, bool action) {
    // An entry whose screen is gone also resolves to null, so a null screen would match it.
    if (!screen) {
        return;
    }
    for (ScreenAds& entry : screenAds) {
        if (entry.screen.get() != screen) {
            continue;
        }
        // The rule is applied before the broker is looked up, so it runs even when no AdsShop
        // exists. A result of 2 calls Ads twice.
        const int requests = entry.config.Apply(action);
        if (requests == 0) {
            continue;
        }
        Core::AdsShop* broker = Core::AdsShop::instance();
        if (!broker) {
            Platform::Log::Warning("ScreenAdsManager: there is no AdsShop in the scene");
            // Going on instead of returning lets the remaining entries for this screen apply their
            // rules.
            continue;
        }
        for (int i = 0; i < requests; ++i) {
            broker->Ads();
        }
    }
}

void ScreenAdsManager::OnCloned(const Platform::CloneMap& map) {
    for (ScreenAds& entry : screenAds) {
        entry.screen = map.Remap(entry.screen.get());
    }
}

}  // namespace Orvel::ScreenSystem
