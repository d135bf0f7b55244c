/*
 * Fills a text once, in Awake, with the broker's rewardCount put through rewardFormat; a later
 * change of the count is not picked up. If either the text or the broker is absent, it logs a
 * warning and changes nothing.
 */
#include "core/ads/AdsRewardText.h"

#include "core/TextFormat.h"
#include "core/ads/AdsShop.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core::AdsSystem {

void AdsRewardText::Awake() {
    // The component found here stays in a local, so rewardText itself remains null.
    Platform::Text* text = rewardText ? rewardText : GetComponent<Platform::Text>();
    if (!text) {
        Platform::Log::Warning("AdsRewardText on " + name() + " has no text");
        return;
    }
    AdsShop* broker = AdsShop::instance();
    if (!broker) {
        Platform::Log::Warning("AdsRewardText on " + name() + ": there is no AdsShop in the scene");
        return;
    }
    text->text = TextFormat::Format(rewardFormat, {TextFormat::ToText(broker->rewardCount)});
}

void AdsRewardText::OnCloned(const Platform::CloneMap& map) {
    rewardText = map.Remap(rewardText);
}

}  // namespace Orvel::Core::AdsSystem
