/*
 * Fills whichever of four optional texts are set, from numbers read from the game manager on
 * enabling. The three getters look the manager up anew on each call, so nothing is cached between
 * showings.
 */
#include "core/ScoreText.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"

namespace Orvel::Core::UIControls {

int ScoreText::score() const {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->score : 0;
}

int ScoreText::high() const {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->GetHighScore() : 0;
}

int ScoreText::lastScore() const {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->GetLastScore() : 0;
}

// Points the clone at its own texts through the map, so that OnEnable does not go on writing to
// those of the source.
void ScoreText::OnCloned(const Platform::CloneMap& map) {
    scoreText = map.Remap(scoreText);
    highText = map.Remap(highText);
    singleText = map.Remap(singleText);
    lastText = map.Remap(lastText);
}

void ScoreText::OnEnable() {
    const std::string current = std::to_string(score());
    const std::string best = std::to_string(high());
    if (scoreText) {
        scoreText->text = TextFormat::Format(scoreFormat, {current});
    }
    if (highText) {
        highText->text = TextFormat::Format(highFormat, {best});
    }
    if (singleText) {
        // The only format with two arguments: {0} is the score, {1} the high score. With 12 and 90
        // the default format gives "12/n90".
        singleText->text = TextFormat::Format(singleFormat, {current, best});
    }
    if (lastText) {
        lastText->text = TextFormat::Format(lastFormat, {std::to_string(lastScore())});
    }
}

}  // namespace Orvel::Core::UIControls
