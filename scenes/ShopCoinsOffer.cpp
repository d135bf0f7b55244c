/*
 * Runs the cycle of offer, advert, reward and wait. Watch plays the advert, Watched pays and
 * starts the countdown, and the timer's end opens the offer again. The stored waiting flag is the
 * only record of the phase, so it outlasts the session, and Show must follow every change to it.
 */
#include "scenes/ShopCoinsOffer.h"

#include "core/PlayerData.h"
#include "core/ads/AdsShop.h"
#include "core/localization/LocalizationManager.h"
#include "core/ui/DownTimer.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scenes/ShopAdvert.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::PlayerData;

bool ShopCoinsOffer::Waiting() const {
    return PlayerData::GetBool(kWaitingKey, false);
}

void ShopCoinsOffer::Awake() {
    if (timer) {
        timeEnd_.Add(timer, timer->onTimeEnd, [this] {
            PlayerData::SetBool(kWaitingKey, false);
            Show();
        });
    }
}

void ShopCoinsOffer::Start() {
    // A wait under way when the game closed goes on from its stored time.
    if (Waiting() && timer) {
        timer->StartTimer(false);
    }
    Show();
}

// The timer's callback captures this component, so it has to be dropped before the component goes.
void ShopCoinsOffer::OnDestroy() {
    timeEnd_.Remove();
}

void ShopCoinsOffer::Watch() {
    // No advert can be started during the wait, even if the call does not come from the hidden
    // button.
    if (Waiting()) {
        return;
    }
    if (message) {
        message->text.clear();
    }
    Orvel::Core::AdsShop* broker = Orvel::Core::AdsShop::instance();
    if (broker) {
        broker->AdsReward();
    }
    // The advert may end after this component is destroyed; the weak reference then drops the
    // result.
    Platform::WeakRef<ShopCoinsOffer> self(this);
    PlayDummyAdvert([self](bool watched) {
        if (ShopCoinsOffer* alive = self.get()) {
            alive->Watched(watched);
        }
    });
}

void ShopCoinsOffer::Watched(bool watched) {
    // A cut-short advert pays nothing and starts no wait, so the offer stays open for another try.
    if (!watched) {
        if (message) {
            message->text = Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(
                                "Shop/AdNotWatched")
                                .value_or("");
        }
        return;
    }
    if (Orvel::Core::AdsShop* broker = Orvel::Core::AdsShop::instance()) {
        broker->AddReward(true);
        if (message) {
            message->text = Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(
                                "Shop/Reward", broker->rewardCount)
                                .value_or("");
        }
    }
    // The wait begins even if there was no broker to pay the reward.
    PlayerData::SetBool(kWaitingKey, true);
    if (timer) {
        timer->StartTimer(true);
        timer->time(static_cast<int>(timer->timeMax));
    }
    Show();
}

void ShopCoinsOffer::Show() {
    const bool wait = Waiting();
    if (offer) {
        offer->SetActive(!wait);
    }
    if (waiting) {
        waiting->SetActive(wait);
    }
    if (timer) {
        timer->UpdateValue();
    }
}

}  // namespace ZoneControl::Scenes::Builders
