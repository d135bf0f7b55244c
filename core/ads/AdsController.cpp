/*
 * Keeps a single controller registered across scene loads and passes advert requests through its
 * state flags. An accepted ShowAds request leaves its completion pending until AdFinished delivers
 * the result or a newer accepted request displaces it. The TryToShow methods ask IsReady first,
 * while Start calls ShowAds directly. Consent is kept apart from this flow, in PlayerData, and the
 * consent data methods only write diagnostics.
 */
#include "core/ads/AdsController.h"

#include "core/PlayerData.h"
#include "core/ads/AdsSettings.h"
#include "core/ads/DummyAd.h"
#include "platform/Application.h"
#include "platform/CloneMap.h"
#include "platform/DebugConsole.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace Orvel::Core::AdsSystem {
namespace {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Keeps the insertion order and writes a missing value as null. The data of GetGdprConsentDataA
// becomes {key_A1: value_A1, key_A2: value_A2, key_A3: null}, and an empty list becomes {}.
std::string ConsentDataText(const AdsController::GdprConsentData& data) {
    std::string text = "{";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += data[i].first + ": " + data[i].second.value_or("null");
    }
    return text + "}";
}

}  // namespace

AdsController* AdsController::instance() {
    if (AdsController* current = Platform::Instance<AdsController>::Get()) {
        return current;
    }
    Platform::Scene* scene = Platform::Scene::Active();
    if (!scene) {
        return nullptr;
    }
    auto* created = scene->CreateObject("AdsController")->AddComponent<AdsController>();
    // Registered here so that the next call finds this controller instead of creating another
    // object.
    Platform::Instance<AdsController>::Set(created);
    return created;
}

void AdsController::instance(AdsController* value) {
    Platform::Instance<AdsController>::Set(value);
}

void AdsController::Awake() {
    AdsController* current = Platform::Instance<AdsController>::Get();
    // The comparison with this lets a controller that is already registered carry on; any other
    // newcomer destroys its whole object, not just the component, and leaves the registration
    // alone.
    if (current && current != this) {
        scene()->Destroy(gameObject());
        return;
    }
    instance(this);
    // Only a root object can be kept across scene loads.
    Platform::GameObject* object = gameObject();
    if (object->parent()) {
        object->SetParent(nullptr);
    }
    object->keepOnLoad(true);
}

void AdsController::Start() {
    // A duplicate that removed itself in Awake still gets this frame.
    if (gameObject()->destroying()) {
        return;
    }
    Platform::Application::sleepTimeout(Platform::Screen::kNeverSleep);
    if (!ready) {
        // Must be set before the banner request, because ShowAds returns early while ready is
        // false.
        ready = true;
        if (!noAds) {
            ShowAds(AdType::banner, nullptr);
        }
    }
}

// The console is not passed through the map, because it belongs to the application rather than to
// the cloned objects.
void AdsController::OnCloned(const Platform::CloneMap& map) {
    adsSettings = map.Remap(adsSettings.get());
    dummyads = map.Remap(dummyads.get());
    banner = map.Remap(banner.get());
    fullbanner = map.Remap(fullbanner.get());
}

// The default is false, so a player who has never answered reads the same as one who refused.
bool AdsController::check() const {
    return PlayerData::GetBool(PlayerData::Keys::GDPR_Accepted, false);
}

void AdsController::check(bool value) {
    PlayerData::SetBool(PlayerData::Keys::GDPR_Accepted, value);
}

// An advert on display makes every kind unavailable, the banner included. The showing line is
// logged even with debugging off; the availability lines need debugging, and only the console's
// copy carries the object's tag.
bool AdsController::IsReady(AdType type) {
    Platform::Log::Info("showing = " + BoolText(showing));
    if (showing) {
        return false;
    }
    // Without a network only the banner slot counts as available.
    const bool result = type == AdType::banner;
    if (debugging) {
        const std::string state = result ? "available" : "not available";
        if (console) {
            console->AddLine(AdTypeName(type) + " with tag: " + gameObject()->tag() + " is " +
                             state);
        }
        Platform::Log::Info(AdTypeName(type) + " is " + state);
    }
    return result;
}

void AdsController::ShowAds(AdType type, Callback onFinish) {
    // Tested before ready and inited, so with adverts off the completion runs with true inside
    // this call, even before Start. An unskipablevideo request is exempt and goes on to the checks
    // below.
    if (noAds && type != AdType::unskipablevideo) {
        // With adverts off a rewarded request is granted without an advert.
        if (onFinish) {
            onFinish(true);
        }
        return;
    }
    const std::string name = AdTypeName(type);
    if (debugging) {
        Debug("Show ad " + name + " " + BoolText(ready), true);
    }
    if (!ready) {
        return;
    }
    if (debugging) {
        Debug("1 ShowAds " + name + "is inited = " + BoolText(inited), false);
    }
    if (!inited || showing) {
        return;
    }
    // NOTE: a request still pending is answered "not watched" rather than dropped, so every
    // caller hears back exactly once. The new completion is in place before the old one runs,
    // in case that one asks for another advert.
    Callback earlier = std::exchange(pendingFinish_, std::move(onFinish));
    // If A is pending when B arrives, pendingFinish_ becomes B, hadEarlier is true and A is called
    // with false; a later AdFinished(true) then calls B with true. For a first request hadEarlier
    // is false and nothing is called.
    const bool hadEarlier = std::exchange(waitingForAdEnd, true);
    if (debugging) {
        Debug("2 ShowAds " + name + "is inited = " + BoolText(inited), false);
    }
    if (hadEarlier && earlier) {
        earlier(false);
    }
}

void AdsController::AdFinished(bool watched) {
    // A second report for the same advert stops here, so a completion cannot run twice.
    if (!waitingForAdEnd) {
        return;
    }
    // The flag is cleared and the completion moved out before it runs, so it may call ShowAds
    // itself without its new request being wiped on return.
    waitingForAdEnd = false;
    Callback done = std::exchange(pendingFinish_, nullptr);
    if (done) {
        done(watched);
    }
}

void AdsController::TryToShowVideoBanner() {
    if (!IsReady(AdType::unskipablevideo)) {
        return;
    }
    // The completion can run long after this call, so it holds a weak reference and does nothing
    // once the controller is gone.
    Platform::WeakRef<AdsController> self(this);
    ShowAds(AdType::unskipablevideo, [self](bool b) {
        AdsController* controller = self.get();
        if (!controller) {
            return;
        }
        if (controller->debugging) {
            Platform::Log::Info("VideoFinished " + BoolText(b));
        }
        // Reads onFinish when the advert ends, not when it was requested, and runs a copy so the
        // hook may replace itself.
        if (Callback hook = controller->onFinish) {
            hook(b);
        }
    });
}

void AdsController::TryToShowVideoBannerSkippable() {
    if (IsReady(AdType::skipablevideo)) {
        ShowAds(AdType::skipablevideo, nullptr);
    }
}

// The request carries no completion, so when its end is reported AdFinished just clears the
// waiting flag.
void AdsController::TryToShowBanner() {
    if (IsReady(AdType::banner)) {
        ShowAds(AdType::banner, nullptr);
    }
}

void AdsController::HideBanner() {
    shouldShowBanner = false;
}

void AdsController::DestroyBanner() {
    shouldShowBanner = false;
}

// Affects later requests only: a completion already pending stays in place until AdFinished
// reports or another accepted request displaces it.
void AdsController::NoAds() {
    noAds = true;
    shouldShowBanner = false;
}

void AdsController::DummyAdClosed(bool b) {
    // A copy, so a callback that replaces itself is not destroyed while it runs.
    if (Callback callback = dummyCallback) {
        callback(b);
    }
    // The debug hooks run after the callback and only in debug builds.
    if (Platform::Application::isDebugBuild()) {
        (b ? onDebugRewardTrue : onDebugRewardFalse).Invoke();
    }
}

void AdsController::ShowMediationTest() {
    if (debugging) {
        Debug("Showing mediation test suite", false);
    }
}

void AdsController::AcceptGdprButton() {
    if (debugging) {
        Debug("Accepting GDPR", true);
    }
    check(true);
}

void AdsController::RejectGdprButton() {
    if (debugging) {
        Debug("Rejecting GDPR", true);
    }
    check(false);
}

AdsController::GdprConsentData AdsController::GetGdprConsentDataA() const {
    return {{"key_A1", "value_A1"}, {"key_A2", "value_A2"}, {"key_A3", std::nullopt}};
}

AdsController::GdprConsentData AdsController::GetGdprConsentDataB() const {
    return {{"key_B1", "value_B1"}};
}

void AdsController::SetGdprDataA() {
    if (debugging) {
        Debug("Set GDPR Data A: ", true);
    }
    // SetGdprData takes a pointer but does not keep it, so a local that lives for the length of
    // the call is enough.
    const GdprConsentData data = GetGdprConsentDataA();
    SetGdprData(&data);
}

void AdsController::SetGdprDataB() {
    if (debugging) {
        Debug("Set GDPR Data B: ", true);
    }
    const GdprConsentData data = GetGdprConsentDataB();
    SetGdprData(&data);
}

// A null pointer prints as null, while an empty list prints as {}, so the two stay distinct in the
// log.
void AdsController::SetGdprData(const GdprConsentData* gdprConsentData) {
    if (debugging) {
        Debug(gdprConsentData ? ConsentDataText(*gdprConsentData) : "null", false);
    }
}

void AdsController::ClearGdprData() {
    if (debugging) {
        Debug("Clearing GDPR Data", true);
    }
}

// Does not test debugging itself; the callers do so first, which also spares them building the
// text. Lines with copyToConsole false go to the log alone.
void AdsController::Debug(std::string_view line, bool copyToConsole) const {
    Platform::Log::Info(line);
    // A console attached to the log has the line already.
    if (copyToConsole && console && !console->attached()) {
        console->AddLine(line);
    }
}

}  // namespace Orvel::Core::AdsSystem
