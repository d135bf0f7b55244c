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
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"

namespace ZoneControl::Scenes::Builders {

using Platform::Color;
using Platform::GameObject;

namespace {

// How much the full-screen advert's close button grows on a landscape screen: it then stands a
// finger's width tall.
constexpr float kLandscapeScale = 1.8f;

}  // namespace

Orvel::Core::AdsSystem::AdsController* Adverts(InterfaceKit& kit) {
    namespace Ads = Orvel::Core::AdsSystem;
    GameObject* root = kit.scene().CreateObject("AdsController");
    auto* controller = root->AddComponent<Ads::AdsController>();
    auto* settings = root->AddComponent<Ads::AdsSettings>();
    settings->applicationIdentifier = "zonecontrol";
    controller->adsSettings = settings;

    GameObject* dummies = kit.Object("DummyAds", root, Fill());
    FitToReferenceLayout(*dummies->AddComponent<Platform::Canvas>());
    controller->dummyads = dummies;
    struct Slot {
        const char* name;
        Box box;
        Platform::WeakRef<Ads::DummyAd> Ads::AdsController::*field;
    };
    const std::array<Slot, 2> slots{{
        {"Banner", Box{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 90.0f}, {0.0f, 180.0f}},
         &Ads::AdsController::banner},
        {"FullBanner", Fill(), &Ads::AdsController::fullbanner},
    }};
    for (const Slot& slot : slots) {
        GameObject* panel = kit.Object(slot.name, dummies, slot.box);
        kit.Image(panel, "", {0.2f, 0.2f, 0.2f, 0.95f});
        auto* ad = panel->AddComponent<Ads::DummyAd>();
        const bool full = slot.field == &Ads::AdsController::fullbanner;
        Platform::Text* title = nullptr;
        if (full) {
            title = kit.Text(panel, "Title", At(0, 200, 800, 100), "Ads/Title", 56);
            title->color = Color::White();
        }
        ad->lblTimer = kit.Text(panel, "Timer", At(0, 0, 400, 100), "", 48);
        ad->lblTimer->color = Color::White();
        // Wide enough for the longest word of its label whole, tall enough for a finger.
        const Platform::Vec2 closeSize{220.0f, kTapSide};
        Platform::Button* close =
            kit.Button(panel, "CloseButton",
                       Box{{1.0f, 1.0f},
                           {1.0f, 1.0f},
                           {-20.0f - closeSize.x / 2, -20.0f - closeSize.y / 2},
                           closeSize},
                       "Ads/Close", 36);
        if (full) {
            // The reference layout scaled to a landscape screen's height leaves the words and the
            // close button too small there: they grow, the button still in its corner.
            auto* fit = panel->AddComponent<LandscapeFit>();
            constexpr float kWordsScale = 1.3f;
            fit->Add(title->rectTransform(), {0.0f, 260.0f}, kWordsScale);
            fit->Add(ad->lblTimer->rectTransform(), {0.0f, 0.0f}, kWordsScale);
            fit->Add(close->GetComponent<Platform::RectTransform>(),
                     {-20.0f - closeSize.x * kLandscapeScale / 2,
                      -20.0f - closeSize.y * kLandscapeScale / 2},
                     kLandscapeScale);
        }
        close->onClick.AddAuthoredListener([ad] { ad->Close(); });
        ad->onClose.AddAuthoredListener(
            [controller](bool watched) { controller->DummyAdClosed(watched); });
        (controller->*slot.field) = ad;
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
