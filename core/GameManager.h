#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel {
class UIPanelBase;
}  // namespace Orvel

namespace Orvel::Core {

class Game;
class PanelFinish;

// The hub of one playing run: the run's score and its display, the stored high and last
// score, pausing and resuming the clock (with a 3-2-1 countdown on resume), and the run's
// life-cycle requests, which it forwards to the pluggable game controller.
class GameManager : public Platform::Component {
public:
    enum class GameDataType : std::int32_t {
        Int = 0,
        Float = 1,
        Bool = 2,
        String = 3,
    };

    static GameManager* instance();

    bool useDebugLogs = false;

private:
    bool _isDebug = false;

public:
    bool isDebug() const { return _isDebug; }
    void isDebug(bool value) { _isDebug = value; }

    bool gameStarted = false;  // read by nothing
    Game* gameController = nullptr;
    UIPanelBase* panelGame = nullptr;     // scene reference only
    UIPanelBase* panelMessage = nullptr;  // scene reference only
    UIPanelBase* panelPause = nullptr;
    UIPanelBase* panelWin = nullptr;  // carries the finish panel of pause, win and loss
    UIPanelBase* panelLoose = nullptr;
    UIPanelBase* panelContinue = nullptr;
    UIPanelBase* panelResume = nullptr;
    PanelFinish* panelFinish = nullptr;  // scene reference only
    Platform::Text* resumeLabel = nullptr;
    Platform::Text* scoreText = nullptr;
    int score = 0;

    void FindGame();
    void StartGame(bool newGame);
    void RestartGame();
    void ContinueGame();
    void StopGame();
    void Win();
    void Loose();

    // Stops the clock; shows the pause panel when asked to and there is one, otherwise
    // leaves the pause to the controller.
    void Pause(bool showPopup);
    void UnPause();
    // Counts 3, 2, 1 on real time with the clock stopped, then restarts the clock and tells
    // the controller. Each call starts its own countdown.
    void ResumeGame();

    void SetScore(int count);
    // NOTE: one point per call, whatever `count` says.
    void AddScore(int count);

    // Stored under "HighScore" and "LastScore"; a damaged (negative) stored score reads as 0.
    int GetHighScore() const;
    void SetHighScore(int value);
    int GetLastScore() const;
    void SetLastScore(int value);

    int GetMoneyByScore();

    // A stored value as text: Int in decimal, Float in its shortest form, Bool as "True" or
    // "False" (true only for the integer 1), String as stored; "" for any other tag.
    static std::string GetGameData(GameDataType dataType, std::string_view key);
    // Stores `value` read as the tag's kind (Bool: "True" or "False" in any letter case).
    // Text that does not read as that kind stores nothing, logs one warning and gives false.
    static bool SetGameData(GameDataType dataType, std::string_view key, std::string_view value);

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void DebugLog(std::string_view operation) const;
    Platform::Sequence ResumeCountdown();
};

}  // namespace Orvel::Core
