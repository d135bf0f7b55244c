#include "scenes/ShopAdvert.h"

#include <memory>
#include <utility>

#include "core/ads/AdsController.h"
#include "core/ads/DummyAd.h"
#include "platform/Log.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::AdsSystem::AdsController;
using Orvel::Core::AdsSystem::DummyAd;

void PlayDummyAdvert(std::function<void(bool)> done) {
    AdsController* controller = AdsController::instance();
    DummyAd* advert = controller ? controller->fullbanner.get() : nullptr;
    if (!advert) {
        Platform::Log::Warning("Shop: there is no dummy advert to show");
        if (done) {
            done(false);
        }
        return;
    }
    // Cleared before it reports (the facade runs a copy), so a completion that starts the
    // next advert keeps its own callback.
    controller->dummyCallback = [controller, done = std::move(done)](bool watched) {
        controller->dummyCallback = nullptr;
        if (done) {
            done(watched);
        }
    };
    advert->Show(kDummyAdvertSeconds);
}

}  // namespace ZoneControl::Scenes::Builders
