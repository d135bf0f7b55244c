#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ads/AdType.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Platform {
class DebugConsole;
}

namespace Orvel::Core::AdsSystem {

class AdsSettings;
class DummyAd;

// The game's one advert facade. No advert network is linked: readiness and display follow
// the facade's own rules (a banner counts as ready, nothing else ever is), and a finished
// advert is reported through callbacks the scene or a network integration drives. It also
// keeps the player's consent flag. The controller survives scene changes; a second one
// removes itself.
//
// A network integration derives from this class: it sets `inited` and `showing` and reports
// the end of a shown advert with AdFinished.
class AdsController : public Platform::Component {
public:
    // Consent data handed to a network: keys with optional values, in insertion order.
    using GdprConsentData = std::vector<std::pair<std::string, std::optional<std::string>>>;
    using Callback = std::function<void(bool)>;

    // The controller of the active scene; when there is none, a new object named
    // "AdsController" is created with one. Null only when no scene is running.
    static AdsController* instance();
    static void instance(AdsController* value);

    // NOTE: the controller outlives the scene it was made in, so references into the scene
    // are weak: they read as null once their target is gone.
    Platform::WeakRef<AdsSettings> adsSettings;
    bool testMenu = false;  // read by nothing
    bool debugging = false;
    Callback onFinish;  // where TryToShowVideoBanner forwards the watched result
    Platform::Rect currentBannerDimensions;
    std::function<void(const Platform::Rect&)> onBannerDimensionsChanged;  // raised by nothing
    // Receives copies of the diagnostic lines (none when it is attached to the log already);
    // owned by the application and must outlive the controller (or be reset to null first).
    Platform::DebugConsole* console = nullptr;
    Platform::WeakRef<Platform::GameObject> dummyads;
    Platform::WeakRef<DummyAd> banner;
    Platform::WeakRef<DummyAd> fullbanner;
    Platform::EventHook<> onDebugRewardTrue;
    Platform::EventHook<> onDebugRewardFalse;
    Callback dummyCallback;

    // The consent flag, stored under "GDPR_Accepted".
    bool check() const;
    void check(bool value);

    bool IsReady(AdType type);
    void ShowAds(AdType type, Callback onFinish);
    void TryToShowVideoBanner();
    void TryToShowVideoBannerSkippable();
    void TryToShowBanner();
    bool IsBannerShowing() const { return false; }
    void HideBanner();
    void DestroyBanner();
    // Switches adverts off for the rest of the run; nothing is stored.
    void NoAds();
    bool IsNoAds() const { return noAds; }
    // Where a dummy advert's onClose is wired.
    void DummyAdClosed(bool b);
    void ShowMediationTest();

    // Initialisation steps of an advert network; none is linked.
    void Init() {}
    void ApplyConfig() {}
    void InitHeyzap() {}
    void InitializeBanner() {}
    void InitializeInterstitialStatic() {}
    void InitializeInterstitialVideo() {}
    void InitializeIncentivized() {}

    void AcceptGdprButton();
    void RejectGdprButton();
    GdprConsentData GetGdprConsentDataA() const;
    GdprConsentData GetGdprConsentDataB() const;
    void SetGdprDataA();
    void SetGdprDataB();
    // Null stands for no data at all. Nothing is stored or sent.
    void SetGdprData(const GdprConsentData* gdprConsentData);
    void ClearGdprData();

protected:
    void Awake() override;
    void Start() override;
    void OnCloned(const Platform::CloneMap& map) override;

    // A network reports the end of the advert shown last: its request's own completion runs
    // once with the result.
    void AdFinished(bool watched);

    bool ready = false;
    bool inited = false;   // set by a network integration only
    bool showing = false;  // set by a network integration only
    bool noAds = false;
    bool shouldShowBanner = false;
    bool waitingForAdEnd = false;
    float storedVolume = 0.0f;
    float storedTScale = 0.0f;

private:
    // The completion of the advert now pending; kept apart from the public onFinish hook so
    // that a completion forwarding to onFinish never ends up calling itself.
    Callback pendingFinish_;

    void Debug(std::string_view line, bool copyToConsole) const;
};

}  // namespace Orvel::Core::AdsSystem
