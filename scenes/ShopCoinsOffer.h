#pragma once

#include <string>

#include "core/localization/LanguageCode.h"
#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {
class DownTimer;
}

namespace ZoneControl::Scenes::Builders {

// "Watch for coins": the advert pays the broker's reward, then the offer waits out a stored
// countdown of play time, hidden, while the time until the next one shows instead.
class ShopCoinsOffer : public Platform::Component {
public:
    static constexpr const char* kTimerKey = "coinsOfferTimer";
    static constexpr const char* kWaitingKey = "coinsOfferWaiting";
    // One offer an hour of play: a few a day for a player who plays a few hours.
    static constexpr float kWaitSeconds = 3600.0f;

    Orvel::Core::UIControls::DownTimer* timer = nullptr;
    Platform::GameObject* offer = nullptr;    // the button
    Platform::GameObject* waiting = nullptr;  // the time until the next one
    Platform::Text* countdown = nullptr;      // "Next coins in mm:ss", under `waiting`
    Platform::Text* message = nullptr;        // says when an advert was cut short

    bool Waiting() const;
    // Plays the dummy advert; watched to the end, it pays and the wait begins.
    void Watch();
    // The advert's result.
    void Watched(bool watched);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();

    Platform::HookSubscription<> timeEnd_;
    // What the countdown line shows, so it is worded again only when either changes.
    std::string shownTime_;
    Orvel::Core::LocalizationSystem::LanguageCode shownLanguage_ =
        Orvel::Core::LocalizationSystem::LanguageCode::English;
};

}  // namespace ZoneControl::Scenes::Builders
