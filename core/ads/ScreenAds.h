#pragma once

#include "core/ads/AdsConfig.h"
#include "platform/WeakRef.h"

namespace Orvel::ScreenSystem {

class BaseScreen;

// The advert rule of one screen of the screen stack.
struct ScreenAds {
    Platform::WeakRef<BaseScreen> screen;
    AdsConfig config;
};

}  // namespace Orvel::ScreenSystem
