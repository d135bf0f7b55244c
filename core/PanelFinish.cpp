/*
 * Drives the panel that shows a run's outcome: its title, its buttons, and the current and best
 * score. Enabling the panel applies its state to the title and buttons, while InitScore separately
 * stores the scores and shows them. The run's score lives in the core game manager, and disabling
 * the panel in the Win state pays it out as money and clears it. Button clicks are passed on to
 * the panel's own hooks.
 */
#include "core/PanelFinish.h"

#include <string>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "core/UIPanelBase.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "platform/WeakRef.h"

namespace Orvel::Core {

namespace {

// Labels are optional; a null one is skipped.
void Show(Platform::Text* text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

}  // namespace

void PanelFinish::OnEnable() {
    // Applies the state already held, so one set while the panel was disabled takes effect here.
    Init(state);
}

// Payment waits until the panel goes away. Because AddScore clears the score it has paid,
// disabling the panel again does not pay the same score twice.
void PanelFinish::OnDisable() {
    if (state == State::Win) {
        AddScore();
    }
}

// Each object reference goes through the map so the copy can point at its own labels and buttons.
// The loops take the pointers by reference, which writes the result back into the lists; a new
// reference field needs its own line here.
void PanelFinish::OnCloned(const Platform::CloneMap& map) {
    textTitle = map.Remap(textTitle);
    countCurrent = map.Remap(countCurrent);
    countTotal = map.Remap(countTotal);
    for (Platform::Text*& text : otherCountCurrent) {
        text = map.Remap(text);
    }
    for (Platform::Text*& text : otherCountTotal) {
        text = map.Remap(text);
    }
    customButtonEvents.btnClose = map.Remap(customButtonEvents.btnClose);
    customButtonEvents.btnRestart = map.Remap(customButtonEvents.btnRestart);
    customButtonEvents.btnContinue = map.Remap(customButtonEvents.btnContinue);
    AdsActionPanel = map.Remap(AdsActionPanel);
}

// Every state other than Win takes the loss title.
std::string PanelFinish::Title() const {
    const bool win = state == State::Win;
    if (useLocalization) {
        if (titleLookup) {
            // A failed lookup has logged its own line; the plain title stands in for it.
            if (std::optional<std::string> text = titleLookup(win ? titleWinKey : titleLooseKey)) {
                return *text;
            }
        } else {
            Platform::Log::Warning(
                "PanelFinish: no title lookup is wired; showing the plain title");
        }
    }
    return win ? titleWin : titleLoose;
}

void PanelFinish::Init(State newState) {
    // Stored first, because the title and the continue button below are both chosen from it.
    state = newState;
    if (changeTitle && textTitle) {
        textTitle->text = Title();
    }
    if (!useButtonEvents) {
        return;
    }
    WireButtons();
    if (Platform::Button* button = customButtonEvents.btnContinue) {
        if (button->gameObject()) {
            // Set both ways, so a button hidden by a loss comes back when the panel is next used
            // for another state.
            button->gameObject()->SetActive(state != State::Loose);
        }
    }
}

// The hook is kept as a pointer to member and looked up at the click, so listeners added to it
// after wiring are still called.
void PanelFinish::WireButtons() {
    using Hook = Platform::EventHook<> CustomButtonEvents::*;
    const Platform::WeakRef<PanelFinish> self(this);
    const auto wire = [&self](Platform::Button* button, Hook hook) {
        if (!button) {
            return;
        }
        // Init runs at every enable; without this the listeners would pile up and one click would
        // call the hook several times. It also drops listeners that other code added to the
        // button.
        button->onClick.RemoveAllListeners();
        // The panel may go before its buttons do.
        button->onClick.AddListener([self, hook] {
            if (PanelFinish* panel = self.get()) {
                (panel->customButtonEvents.*hook).Invoke();
            }
        });
    };
    wire(customButtonEvents.btnClose, &CustomButtonEvents::onClose);
    wire(customButtonEvents.btnRestart, &CustomButtonEvents::onRestart);
    wire(customButtonEvents.btnContinue, &CustomButtonEvents::onContinue);
}

// The caller passes the high score known so far. With 120 against 100, both numbers become 120;
// with 80, the last score is stored and the best stays 100.
void PanelFinish::InitScore(int score, int highScore) {
    // The two scores are one change, maybe part of a larger one (the finish's); when it is
    // not kept, the numbers shown are the stored ones again.
    Platform::PreferenceStore::Transaction scores;
    Platform::PreferenceStore::Current().WhenTransactionEnds(
        [self = Platform::WeakRef<PanelFinish>(this)](bool kept) {
            if (PanelFinish* panel = self.get(); panel && !kept) {
                panel->ShowScore(PlayerData::GetInt(PlayerData::Keys::LastScore, 0),
                                 PlayerData::GetInt(PlayerData::Keys::HighScore, 0));
            }
        });
    PlayerData::SetInt(PlayerData::Keys::LastScore, score);
    if (score > highScore) {
        PlayerData::SetInt(PlayerData::Keys::HighScore, score);
        highScore = score;
    }
    // Shown before the commit; the callback above puts the stored numbers back if the change is
    // not kept.
    ShowScore(score, highScore);
    scores.Commit();
}

// Each text is formatted once and shared, so the main label and its extra copies show the same
// thing.
void PanelFinish::ShowScore(int score, int highScore) {
    const std::string current = TextFormat::Format(countCurrentFormat, {std::to_string(score)});
    const std::string best = TextFormat::Format(countTotalFormat, {std::to_string(highScore)});
    Show(countCurrent, current);
    for (Platform::Text* text : otherCountCurrent) {
        Show(text, current);
    }
    Show(countTotal, best);
    for (Platform::Text* text : otherCountTotal) {
        Show(text, best);
    }
}

void PanelFinish::AddScore() {
    GameManager* manager = GameManager::instance();
    if (!manager) {
        return;
    }
    const int score = manager->score;
    if (manager->useDebugLogs) {
        Platform::Log::Info("Score Added: " + std::to_string(score));
    }
    // A score of 0 or less pays nothing and goes straight to the reset.
    if (score > 0) {
        if (onMoneyEarned.Empty()) {
            // NOTE: clearing the score with nobody to pay it to would lose it for good.
            Platform::Log::Warning("PanelFinish: no money receiver is wired; the score of " +
                                   std::to_string(score) + " stays unpaid");
            return;
        }
        // Paid before the score is cleared, so a receiver that looks at the manager still finds
        // the amount there.
        onMoneyEarned.Invoke(score);
    }
    manager->score = 0;
}

// Drops the run's score without paying it; a Win panel closed afterwards has nothing left to pay.
void PanelFinish::ResetScore() {
    if (GameManager* manager = GameManager::instance()) {
        manager->score = 0;
    }
}

// AdsActionPanel acts only as a switch here: what gets shown is the manager's continue panel.
void PanelFinish::CheckContinue() {
    if (!AdsActionPanel) {
        return;
    }
    GameManager* manager = GameManager::instance();
    if (manager && manager->panelContinue) {
        manager->panelContinue->Show();
    }
}

}  // namespace Orvel::Core
