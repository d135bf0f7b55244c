#pragma once

#include <string>

#include "platform/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// Shows the core game manager's score, high score and last score each time it is shown; it
// does not follow later changes.
class ScoreText : public Platform::Component {
public:
    Platform::Text* scoreText = nullptr;
    Platform::Text* highText = nullptr;
    Platform::Text* singleText = nullptr;
    Platform::Text* lastText = nullptr;
    std::string scoreFormat = "{0}";
    std::string highFormat = "{0}";
    // A slash and the letter n, not a line break.
    std::string singleFormat = "{0}/n{1}";
    std::string lastFormat = "{0}";
    bool scoreIsLast = false;  // read by nothing

    // 0 each when the scene has no core game manager.
    int score() const;
    int high() const;
    int lastScore() const;

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::UIControls
