#include "scenes/AdsBuilder.h"

#include <array>

#include "core/ads/AdsController.h"
#include "core/ads/AdsSettings.h"
#include "core/ads/AdsShop.h"
#include "core/ads/DummyAd.h"
#include "core/ads/ScreenAdsManager.h"
#include "core/screens/BaseScreen.h"
#include "core/shop/ItemManager.h"
#include "core/shop/Shop.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"

namespace ZoneControl::Scenes::Builders {

using Platform::Color;
using Platform::GameObject;

Orvel::Core::AdsSystem::AdsController* Adverts(InterfaceKit& kit) {
    namespace Ads = Orvel::Core::AdsSystem;
    GameObject* root = kit.scene().CreateObject("AdsController");
    auto* controller = root->AddComponent<Ads::AdsController>();
    auto* settings = root->AddComponent<Ads::AdsSettings>();
    settings->applicationIdentifier = "zonecontrol";
    controller->adsSettings = settings;

    GameObject* dummies = kit.Object("DummyAds", root, Fill());
    // This tree hangs under its own root object rather than under a screen, so it carries its own
    // canvas.
    FitToReferenceLayout(*dummies->AddComponent<Platform::Canvas>());
    controller->dummyads = dummies;
    struct Slot {
        const char* name;
        Box box;
        // Names the controller field that receives the slot's ad, which lets one loop build both
        // panels.
        Platform::WeakRef<Ads::DummyAd> Ads::AdsController::*field;
    };
    // The banner is anchored across the whole bottom edge, 180 units tall and moved up by half of
    // that.
    const std::array<Slot, 2> slots{{
        {"Banner", Box{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 90.0f}, {0.0f, 180.0f}},
         &Ads::AdsController::banner},
        {"FullBanner", Fill(), &Ads::AdsController::fullbanner},
    }};
    for (const Slot& slot : slots) {
        GameObject* panel = kit.Object(slot.name, dummies, slot.box);
        kit.Image(panel, "", {0.2f, 0.2f, 0.2f, 0.95f});
        auto* ad = panel->AddComponent<Ads::DummyAd>();
        // Only the full-screen panel has a title; the member pointer tells the slots apart, not
        // the name.
        if (slot.field == &Ads::AdsController::fullbanner) {
            kit.Text(panel, "Title", At(0, 200, 800, 100), "Ads/Title", 56)->color = Color::White();
        }
        ad->lblTimer = kit.Text(panel, "Timer", At(0, 0, 400, 100), "", 48);
        ad->lblTimer->color = Color::White();
        Platform::Button* close = kit.Button(
            panel, "CloseButton",
            Box{{1.0f, 1.0f}, {1.0f, 1.0f}, {-80.0f, -60.0f}, {120.0f, 100.0f}}, "Ads/Close", 28);
        // The captured ad sits on the button's parent panel, so the plain pointer lasts as long as
        // the button does.
        close->onClick.AddAuthoredListener([ad] { ad->Close(); });
        // Passes the watched flag on unchanged. The controller sits on the root above this panel.
        ad->onClose.AddAuthoredListener(
            [controller](bool watched) { controller->DummyAdClosed(watched); });
        (controller->*slot.field) = ad;
        // Both panels start switched off, so building them covers no screen.
        panel->SetActive(false);
    }
    return controller;
}

// The match screen is read from ui here, so it must be built before this call.
Orvel::Core::AdsShop* AdvertBroker(InterfaceKit& kit, const InterfaceParts& ui) {
    // Its own object: the controller's is kept across scene loads, the broker belongs to
    // this scene.
    GameObject* root = kit.scene().CreateObject("AdsShop");
    auto* broker = root->AddComponent<Orvel::Core::AdsShop>();
    broker->useDebugLogs = true;
    // A guided first match is not interrupted by an advert, however it is left.
    broker->waitForTutorial = true;
    // Delivers the shop's items and the coins of a watched advert.
    broker->itemManager = root->AddComponent<Orvel::Core::ShopSystem::ItemManager>();
    // The shop's selectors refresh on the shop's hook; the broker only knows a callback.
    broker->onSuccessOperation = [] {
        // Looked up at each call rather than captured, so the callback does nothing while there is
        // no shop.
        if (auto* shop = Orvel::Core::ShopSystem::Shop::instance()) {
            shop->onSuccessOperation.Invoke();
        }
    };

    auto* screenAds = root->AddComponent<Orvel::ScreenSystem::ScreenAdsManager>();
    Orvel::ScreenSystem::ScreenAds afterMatches;
    afterMatches.screen = ui.match;
    afterMatches.config.showAdsOnHideCount = true;
    afterMatches.config.showAdsByCount = true;
    // With a step of 3 the first two hidings pass quietly and the third asks for an advert.
    afterMatches.config.showAdsByCountStep = 3;
    // The list takes a copy, so the rule has to be complete by this line.
    screenAds->screenAds.push_back(afterMatches);
    return broker;
}

}  // namespace ZoneControl::Scenes::Builders
