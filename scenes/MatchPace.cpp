#include "scenes/MatchPace.h"

#include <algorithm>
#include <tuple>

#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace ZoneControl::Scenes {

using Orvel::Game::ZoneControl::PlayerInfo;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

void MatchPace::Choose(Pace pace) {
    pace_ = pace;
}

bool MatchPace::Watching() const {
    if (!playerManager || playerManager->playerInfos.empty()) {
        return false;
    }
    const Phase phase = playerManager->turnPhase();
    if (phase == Phase::None || phase == Phase::Finished) {
        return false;
    }
    return std::none_of(playerManager->playerInfos.begin(), playerManager->playerInfos.end(),
                        [](const auto& player) {
                            return player && (player->type == PlayerInfo::Type::Player ||
                                              player->type == PlayerInfo::Type::Online);
                        });
}

void MatchPace::OnEnable() {
    // The screen comes up on a match already started: no frame shows the wrong buttons.
    ShowControls(Watching());
}

void MatchPace::Update() {
    const bool watching = Watching();
    if (playerManager) {
        if (playerManager->currentStep < lastStep_) {
            pace_ = Pace::Normal;
        }
        lastStep_ = playerManager->currentStep;
    }
    if (!watching) {
        if (pace_ != Pace::Normal) {
            NormalSpeed();
        }
        pace_ = Pace::Normal;
        ShowControls(false);
        return;
    }
    ShowControls(true);
    // NOTE: a standing clock is the pause's; its Resume sets the normal speed again, which the
    // pace raises on the next frame.
    if (Platform::Time::timeScale() <= 0.0f) {
        return;
    }
    if (pace_ == Pace::ToTheEnd) {
        Platform::Time::timeScale(1.0f);
        PlayOn();
        return;
    }
    Platform::Time::timeScale(static_cast<float>(pace_));
}

void MatchPace::ShowControls(bool watching) {
    if (panel && panel->activeSelf() != watching) {
        panel->SetActive(watching);
    }
    if (watching) {
        for (Platform::GameObject* button : playButtons) {
            if (button && button->activeSelf()) {
                button->SetActive(false);
                hidden_.push_back(button);
            }
        }
    } else {
        for (Platform::GameObject* button : hidden_) {
            button->SetActive(true);
        }
        hidden_.clear();
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool other = kPaces[i] != pace_;
        if (buttons[i] && buttons[i]->interactable != other) {
            buttons[i]->interactable = other;
        }
    }
}

void MatchPace::PlayOn() {
    const auto where = [this] {
        return std::make_tuple(playerManager->currentStep, playerManager->currentID,
                               playerManager->turnPhase(), playerManager->RollInFlight());
    };
    for (int step = 0; step < turnsPerFrame && Watching(); ++step) {
        const auto before = where();
        // Lands the bot's roll, or ends the delay before the next turn, whichever is due.
        playerManager->HurryTurn();
        if (where() == before) {
            break;  // nothing to cut short this frame
        }
    }
}

void MatchPace::NormalSpeed() {
    if (Platform::Time::timeScale() > 0.0f) {
        Platform::Time::timeScale(1.0f);
    }
}

void MatchPace::OnDisable() {
    // The menu and the finish screen never run fast; the next match starts at the normal pace.
    NormalSpeed();
    pace_ = Pace::Normal;
}

void MatchPace::OnCloned(const Platform::CloneMap& map) {
    playerManager = map.Remap(playerManager);
    panel = map.Remap(panel);
    for (Platform::Button*& button : buttons) {
        button = map.Remap(button);
    }
    for (Platform::GameObject*& button : playButtons) {
        button = map.Remap(button);
    }
    for (Platform::GameObject*& button : hidden_) {
        button = map.Remap(button);
    }
}

}  // namespace ZoneControl::Scenes
