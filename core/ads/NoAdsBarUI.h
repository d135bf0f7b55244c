#pragma once

#include <chrono>
#include <string>

#include "core/localization/Localizable.h"
#include "platform/WeakRef.h"

namespace Platform {
class Slider;
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {
class DownTimer;
}  // namespace Orvel::Core::UIControls

namespace Orvel::Core::AdsSystem {

// The bar that sells advert-free time: each purchase adds `cost` minutes to its count-down
// timer. Its texts follow the language.
class NoAdsBarUI : public LocalizationSystem::Localizable {
public:
    Platform::Slider* slider = nullptr;  // read by nothing
    Platform::Text* valueText = nullptr;
    Platform::Text* costText = nullptr;
    // Formats the value text when the inherited `key` is empty.
    std::string keyValue = "Shop/NoAdsValue";
    std::string keyCost = "Shop/NoAdsCost";
    int cost = 5;  // minutes of advert-free time per purchase
    Platform::WeakRef<UIControls::DownTimer> downTimer;

    void AddCost();
    // The value text: the duration of GetTime as {0}.
    void SetValue();
    std::chrono::seconds GetTime() const;
    // The cost text: {0} adverts buy {1} minutes.
    void UpdateCost();

    void Localize() override;

    // "h:mm:ss", hours not limited to a day: 10 hours 30 minutes is "10:30:00".
    static std::string DurationText(std::chrono::seconds duration);

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::AdsSystem
