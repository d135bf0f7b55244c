#pragma once

#include <string>

#include "platform/Component.h"

namespace Orvel::Core {

class PanelFinish;

// The base of game controllers: the core game manager forwards a run's life-cycle requests
// here. The defaults drive the finish panel on the manager's win panel and the state machine.
class Game : public Platform::Component {
public:
    bool gameDebug = false;  // read by nothing

    // Stops the run through the core game manager.
    virtual void FindGame();
    virtual void StartGame(bool newGame);
    virtual void RestartGame();
    virtual void ContinueGame();
    virtual void StopGame();
    // With a popup: the finish panel in its pause state, then the Pause state.
    virtual void Pause(bool showPopup);
    virtual void UnPause();
    // The finish panel with the outcome, score and high score, and the Finish state.
    virtual void Win();
    virtual void Loose();
    virtual void ResumeGame();
    // One unit of money per point of the run's score.
    virtual int GetMoneyByScore();
    // The controller takes no rewarded items; the shop's deliverer then gets them.
    virtual bool AddItem(const std::string& itemName, int count);
    virtual bool useAdsAction() const;

protected:
    // The finish panel on the core game manager's win panel; null when any link is missing.
    static PanelFinish* WinPanelFinish();
};

}  // namespace Orvel::Core
