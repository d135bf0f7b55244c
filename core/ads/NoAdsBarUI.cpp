/*
 * Feeds purchased minutes to the timer and fills two labels with localised text. The labels and
 * the timer are optional, and a label keeps its old text when the lookup gives none.
 */
#include "core/ads/NoAdsBarUI.h"

#include <cstdio>
#include <optional>

#include "core/localization/LocalizationManager.h"
#include "core/ui/DownTimer.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Core::AdsSystem {

using LocalizationSystem::LocalizationManager;

void NoAdsBarUI::AddCost() {
    if (UIControls::DownTimer* timer = downTimer.get()) {
        timer->AddTime(cost, 0);
    } else {
        Platform::Log::Warning("NoAdsBarUI on " + name() + " has no timer");
    }
}

void NoAdsBarUI::SetValue() {
    if (!valueText) {
        return;
    }
    const std::string& format = key.empty() ? keyValue : key;
    if (std::optional<std::string> text =
            LocalizationManager::TryLocalize(format, DurationText(GetTime()))) {
        valueText->text = *text;
    }
}

std::chrono::seconds NoAdsBarUI::GetTime() const {
    // A fixed duration, independent of downTimer: SetValue shows it as 10:30:00.
    return std::chrono::hours(10) + std::chrono::minutes(30);
}

void NoAdsBarUI::UpdateCost() {
    if (!costText) {
        return;
    }
    if (std::optional<std::string> text = LocalizationManager::TryLocalize(keyCost, 1, cost)) {
        costText->text = *text;
    }
}

void NoAdsBarUI::Localize() {
    UpdateCost();
}

std::string NoAdsBarUI::DurationText(std::chrono::seconds duration) {
    long long total = duration.count();
    const bool negative = total < 0;
    if (negative) {
        // The sign is taken off first, since division and remainder would otherwise put a minus in
        // each field. For -3725 seconds the fields are 1, 62 % 60 = 2 and 5, giving "-01:02:05".
        total = -total;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                  total / 3600, total / 60 % 60, total % 60);
    return buffer;
}

// Copied references still name the original's objects until they are remapped here.
void NoAdsBarUI::OnCloned(const Platform::CloneMap& map) {
    slider = map.Remap(slider);
    valueText = map.Remap(valueText);
    costText = map.Remap(costText);
    downTimer = map.Remap(downTimer.get());
}

}  // namespace Orvel::Core::AdsSystem
