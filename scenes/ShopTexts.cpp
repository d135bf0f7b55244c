/*
 * Picks the plural key for the count and the current language, then localizes it with that count;
 * a key without a value gives the fallback text.
 */
#include "scenes/ShopTexts.h"

#include "core/localization/LocalizationManager.h"
#include "core/localization/PluralRule.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::LocalizationSystem::LocalizationManager;

std::string CoinsShortText(long long missing) {
    const std::string key = Orvel::Core::LocalizationSystem::PluralKey(
        "Shop/CoinsShort", LocalizationManager::Language(), missing);
    return LocalizationManager::TryLocalize(key, missing).value_or("");
}

}  // namespace ZoneControl::Scenes::Builders
