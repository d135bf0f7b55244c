#pragma once

#include <vector>

#include "core/Game.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Orvel::Core {

// A template controller: starting restarts a set of scene objects, and the outcome shows the
// manager's win or loss panel.
class MyGameExample : public Game {
public:
    static MyGameExample* instance();

    Platform::RectTransform* fader = nullptr;  // read by nothing
    // Destroyed entries read as null and are skipped.
    std::vector<Platform::WeakRef<Platform::GameObject>> objectsToStart;
    Platform::GameObject* BtnFinishContinue = nullptr;  // read by nothing
    Platform::GameObject* BtnAction = nullptr;          // read by nothing

    // Switches every object to start off and on again; a new game also clears the score.
    void StartGame(bool newGame) override;
    void RestartGame() override;
    void StopGame() override;
    void ContinueGame() override;
    void Win() override;
    void Loose() override;
    bool AddItem(const std::string& itemName, int count) override;
    // True when the finished run was begun as a new game or a restart.
    bool useAdsAction() const override;

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core
