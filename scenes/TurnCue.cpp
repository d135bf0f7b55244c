/*
 * Puts the turn's state into words on the match screen and switches the hand-over panel along with
 * them. Current() only reads: from the phase, the seated players and the last roll that fitted
 * nowhere it picks text keys and values. Refresh() compares that cue and the language with what
 * was shown last, and localizes and writes only on a difference. It runs from the phase hook that
 * Listen() adds and again from each Update(), so an unchanged frame costs little more than a
 * comparison.
 */
#include "scenes/TurnCue.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "match/PlacementHint.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Phase = ZC::PlayerManager::TurnPhase;

TurnCue::Cue TurnCue::Current() const {
    Cue cue;
    if (!playerManager) {
        return cue;
    }
    const auto& players = playerManager->playerInfos;
    const int id = playerManager->currentID;
    // Ids count from zero and the text from one: id 0 is told as "1". The id is never used as an
    // index here, so it needs no range check.
    const std::string number = std::to_string(id + 1);
    const int humans =
        static_cast<int>(std::count_if(players.begin(), players.end(), [](const auto& p) {
            return p && p->type == ZC::PlayerInfo::Type::Player;
        }));
    // With one human the cue speaks to them; with several it names whose turn it is.
    const auto whoseTurn = [&] {
        if (humans <= 1) {
            cue.key = "Match/YourTurn";
        } else {
            cue.key = "Match/PlayerTurn";
            cue.values = {number};
        }
    };
    const Phase phase = playerManager->turnPhase();
    // A roll that fitted nowhere is told for a while over the turns that follow at once; the
    // hand-over panel, which shows the line too, keeps its own words.
    if (placementHint && placementHint->LastNoPlace() && phase != Phase::None &&
        phase != Phase::Finished && phase != Phase::HandOver) {
        const ZC::PlacementHint::NoPlace& noPlace = *placementHint->LastNoPlace();
        // With noPlace.at at 10.0 the line holds until 12.5; the first Update() after that finds
        // the phase's own cue again and swaps it in.
        if (Platform::Time::unscaledTime() - noPlace.at < kNoPlaceSeconds) {
            // A 3 by 2 rectangle gives the values "3" and "2"; a width of zero or less takes the
            // key that carries no size.
            cue.key = noPlace.width > 0 ? "Hint/NoPlace" : "Hint/NoPlaceForRoll";
            if (noPlace.width > 0) {
                cue.values = {std::to_string(noPlace.width), std::to_string(noPlace.height)};
            }
            return cue;
        }
    }
    switch (phase) {
        case Phase::None:
        // The cue stays empty, and Refresh() then clears the line.
        case Phase::Finished:
            break;
        case Phase::HandOver:
            cue.key = "Match/PassDevice";
            cue.values = {number};
            break;
        case Phase::WaitingForRoll:
            whoseTurn();
            cue.hint = "Match/RollHint";
            break;
        case Phase::Rolling:
            whoseTurn();
            cue.hint = "Match/StopDiceHint";
            break;
        case Phase::Placing:
            whoseTurn();
            // Without a confirm button the cue keeps to the drag wording.
            cue.hint = confirmButton && confirmButton->IsInteractable() ? "Match/PlaceHint"
                                                                        : "Match/DragCue";
            break;
        case Phase::BotTurn:
            cue.key = "Match/BotTurn";
            cue.values = {number};
            break;
        case Phase::BetweenTurns:
            cue.key = "Match/NextTurn";
            break;
    }
    return cue;
}

void TurnCue::Refresh() {
    const Cue cue = Current();
    const auto language = static_cast<std::int32_t>(LocalizationManager::Language());
    // The hand-over panel is switched below this check as well. That works because
    // "Match/PassDevice" belongs to the HandOver phase alone, so entering or leaving it changes
    // the cue; another phase sharing that key could leave the panel in its old state.
    if (cue == shown_ && language == shownLanguage_) {
        return;
    }
    shown_ = cue;
    shownLanguage_ = language;
    std::string line;
    if (!cue.key.empty()) {
        line = LocalizationManager::TryLocalize(cue.key, cue.values).value_or(std::string());
        if (!cue.hint.empty()) {
            const std::string hint =
                LocalizationManager::TryLocalize(cue.hint).value_or(std::string());
            // The joining text lets each language arrange the two sentences; without it they are
            // set side by side with a space.
            line =
                LocalizationManager::TryLocalize("Match/Cue", std::vector<std::string>{line, hint})
                    .value_or(line + " " + hint);
        }
    }
    if (cueText) {
        cueText->text = line;
    }
    const bool handOver = playerManager && playerManager->turnPhase() == Phase::HandOver;
    if (handOverText && handOver) {
        handOverText->text = line;
    }
    if (handOverPanel && handOverPanel->activeSelf() != handOver) {
        handOverPanel->SetActive(handOver);
    }
}

void TurnCue::Listen() {
    // At every change, even while the screen is hidden, so the cue never lags behind the
    // turn by a frame.
    if (!placementHint && scene()) {
        placementHint = scene()->FindFirst<ZC::PlacementHint>(Platform::FindInactive::Include);
    }
    // Awake() and every OnEnable() come through here, so the flag keeps the hook from being added
    // twice, while a player manager assigned after Awake() is still picked up.
    if (playerManager && !listening_) {
        listening_ = true;
        phaseChanged_.Add(playerManager, playerManager->onTurnPhaseChanged, [this] { Refresh(); });
    }
}

void TurnCue::Awake() {
    Listen();
}

void TurnCue::OnEnable() {
    Listen();
    Refresh();
}

void TurnCue::Update() {
    // Also follows what no phase change tells: the Place button's state and the language.
    Refresh();
}

void TurnCue::OnDestroy() {
    // The hook's callback holds `this`, so it must go before the component does.
    phaseChanged_.Remove();
    listening_ = false;
}

void TurnCue::OnCloned(const Platform::CloneMap& map) {
    playerManager = map.Remap(playerManager);
    confirmButton = map.Remap(confirmButton);
    cueText = map.Remap(cueText);
    handOverPanel = map.Remap(handOverPanel);
    handOverText = map.Remap(handOverText);
    placementHint = map.Remap(placementHint);
    // Back to the starting values, so the copy compares against nothing shown and writes its own
    // texts.
    shown_ = {};
    shownLanguage_ = -1;
    // Left at true, this would keep Listen() from hooking the copy to its player manager.
    listening_ = false;
}

}  // namespace ZoneControl::Scenes
