#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::Core {

// The panel at the end of a run, reused as the pause popup: a title for the outcome, the
// run's score and the best score, and up to three buttons. Closing a won panel pays the
// run's score out as money, one unit per point.
class PanelFinish : public Platform::Component {
public:
    enum class State : std::int32_t {
        Pause = 0,
        Win = 1,
        Loose = 2,
    };

    struct CustomButtonEvents {
        Platform::Button* btnClose = nullptr;
        Platform::EventHook<> onClose;
        Platform::Button* btnRestart = nullptr;
        Platform::EventHook<> onRestart;
        Platform::Button* btnContinue = nullptr;
        Platform::EventHook<> onContinue;
    };

    // Finds the text of a key in the current language, or none; the scene wires it to the
    // language tables (LocalizationManager::TryLocalize).
    using TitleLookup = std::function<std::optional<std::string>(std::string_view)>;

    Platform::Text* textTitle = nullptr;
    bool changeTitle = true;
    Platform::Text* countCurrent = nullptr;
    Platform::Text* countTotal = nullptr;
    std::vector<Platform::Text*> otherCountCurrent;
    std::vector<Platform::Text*> otherCountTotal;
    std::string countCurrentFormat = "{0}";
    std::string countTotalFormat = "{0}";
    Platform::EventHook<> onEnable;  // scene hook; the panel never runs it
    bool useButtonEvents = false;
    CustomButtonEvents customButtonEvents;
    Platform::GameObject* AdsActionPanel = nullptr;
    std::string titleWin = "Level completed!";
    std::string titleLoose = "Level failed!";
    bool useLocalization = true;
    std::string titleWinKey = "finish";
    std::string titleLooseKey = "gameOver";
    State state = State::Pause;

    TitleLookup titleLookup;
    // The run's score paid out as money; the scene wires it to the shop
    // (Shop::AddMoney(count, false)).
    Platform::EventHook<int> onMoneyEarned;

    void Init(State state);
    // Stores the last score and a strictly higher high score, and shows both numbers; when
    // that change is not kept, the stored numbers are shown instead.
    void InitScore(int score, int highScore);
    // Pays the core game manager's score out as money and clears it.
    void AddScore();
    // Clears the core game manager's score without paying it or refreshing its text.
    void ResetScore();
    // Shows the core game manager's continue panel when an advert action panel is set.
    void CheckContinue();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    std::string Title() const;
    void ShowScore(int score, int highScore);
    void WireButtons();
};

}  // namespace Orvel::Core
