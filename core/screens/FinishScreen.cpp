/*
 * Fills the result screen in a single Init call, skipping each text or button that is not
 * assigned. The score lines are built from a format, a label and a number.
 */
#include "core/screens/FinishScreen.h"

#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace Orvel::ScreenSystem {

namespace {
// Fills {0} and {1} of a composite format; other text stays as it is.
std::string Fill(const std::string& format, const std::string& first, const std::string& second) {
    std::string out;
    out.reserve(format.size() + first.size() + second.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // With "{0}: {1}", "Score" and "120" the result is "Score: 120". Other braces, such as
        // "{2}" or an unclosed "{0", are copied as they are.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            // Inserted text is not scanned again, so braces within it stay literal.
            out += format[i + 1] == '0' ? first : second;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}
}  // namespace

void FinishScreen::OnCloned(const Platform::CloneMap& map) {
    titleText = map.Remap(titleText);
    scoreText = map.Remap(scoreText);
    bestScoreText = map.Remap(bestScoreText);
    btnContinue = map.Remap(btnContinue);
    btnContinueAds = map.Remap(btnContinueAds);
}

void FinishScreen::Init(bool isWin, int score, int bestScore, bool canContinue) {
    // The keys are shown as they are: this screen does not go through the language tables.
    if (titleText) {
        titleText->text = isWin ? winKey : loseKey;
    }
    // After a win the button keeps whatever state it had.
    if (!isWin && btnContinueAds) {
        btnContinueAds->gameObject()->SetActive(canContinue);
    }
    if (scoreText) {
        scoreText->text = Fill(scoreFormat, scoreKey, std::to_string(score));
    }
    if (bestScoreText) {
        // A tie counts as a new best: 50 against 50 shows "NewBest: 50", while 40 against 50 shows
        // "Best: 50".
        bestScoreText->text = score < bestScore
                                  ? Fill(bestScoreFormat, bestScoreKey, std::to_string(bestScore))
                                  : Fill(bestScoreFormat, newBestScoreKey, std::to_string(score));
    }
}

}  // namespace Orvel::ScreenSystem
