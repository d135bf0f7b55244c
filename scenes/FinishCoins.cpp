/*
 * Writes the finish screen's two lines, coins and best score, from the outcome held by the payout,
 * which it only reads. OnEnable starts the count at zero; each Update moves it on and draws both
 * lines again, so a save that fails during the count shows on the next frame.
 */
#include "scenes/FinishCoins.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/FinishPayout.h"

namespace ZoneControl::Scenes {

using Orvel::Core::LocalizationSystem::LocalizationManager;

namespace {

// Written only on a change, because Show runs every frame and the text is mostly the same.
void Put(Platform::Text* text, const std::string& value) {
    if (text && text->text != value) {
        text->text = value;
    }
}

// A key without a translation is shown as the key itself, so the line never goes blank for that
// reason.
std::string Line(const std::string& key, const std::vector<std::string>& values = {}) {
    return LocalizationManager::TryLocalize(key, values).value_or(key);
}

}  // namespace

int FinishCoins::shown() const {
    if (!payout) {
        return 0;
    }
    // Fractions are cut off: 7 coins at half a second show 3. The full sum appears once elapsed_
    // reaches kCountSeconds.
    const float part = std::clamp(elapsed_ / kCountSeconds, 0.0f, 1.0f);
    return static_cast<int>(static_cast<float>(payout->outcome.coins) * part);
}

void FinishCoins::OnEnable() {
    elapsed_ = 0.0f;
    Show();
}

void FinishCoins::Update() {
    // Real time: the count runs at the same pace whatever the clock of the match does.
    elapsed_ = std::min(elapsed_ + Platform::Time::unscaledDeltaTime(), kCountSeconds);
    Show();
}

void FinishCoins::Show() {
    if (!payout) {
        return;
    }
    const FinishPayout::Outcome& outcome = payout->outcome;
    if (outcome.human && !outcome.saved) {
        Put(coinsText, Line(std::string(Orvel::Core::PlayerData::kNotSavedKey)));
        // NotSaved has put the best score from before the match back into the outcome.
        Put(bestText, Line("Finish/BestScore", {std::to_string(outcome.best)}));
        return;
    }
    if (!outcome.human) {
        Put(coinsText, Line("Finish/NoCoins"));
        Put(bestText, "");
        return;
    }
    Put(coinsText, Line("Finish/Coins", {"+" + std::to_string(shown())}));
    Put(bestText, Line(outcome.newBest ? "Finish/NewBest" : "Finish/BestScore",
                       {std::to_string(outcome.best)}));
}

void FinishCoins::OnCloned(const Platform::CloneMap& map) {
    payout = map.Remap(payout);
    coinsText = map.Remap(coinsText);
    bestText = map.Remap(bestText);
}

}  // namespace ZoneControl::Scenes
