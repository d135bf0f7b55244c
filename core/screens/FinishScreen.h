#pragma once

#include <string>

#include "platform/Component.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Orvel::ScreenSystem {

// A simple result screen: a title, the score and the best score.
class FinishScreen : public Platform::Component {
public:
    Platform::Text* titleText = nullptr;
    Platform::Text* scoreText = nullptr;
    Platform::Text* bestScoreText = nullptr;
    std::string scoreFormat = "{0}: {1}";
    std::string bestScoreFormat = "{0}: {1}";
    std::string scoreKey = "Score";
    std::string bestScoreKey = "Best";
    std::string newBestScoreKey = "NewBest";
    std::string winKey = "YouWin!";
    std::string loseKey = "YouLose!";
    Platform::Button* btnContinue = nullptr;  // read by nothing
    Platform::Button* btnContinueAds = nullptr;

    void Init(bool isWin, int score, int bestScore, bool canContinue);

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::ScreenSystem
