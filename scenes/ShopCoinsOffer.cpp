#include "scenes/ShopCoinsOffer.h"

#include "core/PlayerData.h"
#include "core/ads/AdsShop.h"
#include "core/localization/LocalizationManager.h"
#include "core/shop/Shop.h"
#include "core/ui/DownTimer.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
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
            // The timer's end may not be kept; the offer shows what is stored once it is over.
            Platform::PreferenceStore::Current().WhenTransactionEnds(
                [self = Platform::WeakRef<ShopCoinsOffer>(this)](bool) {
                    if (ShopCoinsOffer* offer = self.get()) {
                        offer->Show();
                    }
                });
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

void ShopCoinsOffer::Update() {
    if (!countdown) {
        return;
    }
    using Orvel::Core::LocalizationSystem::LocalizationManager;
    const std::string time = timer && timer->active && Waiting() ? timer->timeString() : "";
    if (time == shownTime_ && LocalizationManager::Language() == shownLanguage_) {
        return;
    }
    shownTime_ = time;
    shownLanguage_ = LocalizationManager::Language();
    // The words and the time are one text, so the line centres as a whole.
    countdown->text =
        time.empty() ? "" : LocalizationManager::TryLocalize("Shop/NextCoins", time).value_or("");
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
    if (!watched) {
        if (message) {
            message->text = Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(
                                "Shop/AdNotWatched")
                                .value_or("");
        }
        return;
    }
    Orvel::Core::AdsShop* broker = Orvel::Core::AdsShop::instance();
    // The reward and its hour of rest are one change: a kill between them would pay twice.
    const bool saved = PlayerData::Transact([&] {
        if (broker) {
            broker->AddReward(true);
        }
        PlayerData::SetBool(kWaitingKey, true);
        if (timer) {
            timer->StartTimer(true);
            timer->time(static_cast<int>(timer->timeMax));
        }
    });
    if (!saved) {
        // Nothing was paid and no rest began: the offer stands as it was.
        if (timer) {
            timer->active = false;
            timer->LoadTime();
        }
        Orvel::Core::ShopSystem::Shop::UpdateMoney();
        if (message) {
            message->text = Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(
                                PlayerData::kNotSavedKey)
                                .value_or("");
        }
    } else if (broker && message) {
        message->text = Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(
                            "Shop/Reward", broker->rewardCount)
                            .value_or("");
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
