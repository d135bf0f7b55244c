/*
 * Offers to resume a saved match and asks before a new one replaces it. StartOver parks the start
 * action while the question is up, ConfirmStartOver drops the saved match, and Update runs the
 * action once the screen stack is free.
 */
#include "scenes/ContinueOffer.h"

#include <string>
#include <utility>
#include <vector>

#include "core/localization/LocalizationManager.h"
#include "core/screens/ScreenManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scenes/ConfirmPopup.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Scenes {

using Orvel::Core::LocalizationSystem::LocalizationManager;

void ContinueOffer::Refresh() {
    // Without a flow nothing counts as saved, so the button is hidden.
    const std::optional<::ZoneControl::Model::MatchState> saved =
        flow ? flow->SavedMatch() : std::nullopt;
    offered_ = saved.has_value();
    if (button) {
        button->SetActive(offered_);
    }
    if (offered_ && detail) {
        detail->text =
            LocalizationManager::TryLocalize(
                "Menu/ContinueDetail",
                std::vector<std::string>{
                    std::to_string(saved->board.Width()), std::to_string(saved->board.Height()),
                    std::to_string(saved->players.size()), std::to_string(saved->cycle.step)})
                .value_or(std::string());
    }
}

void ContinueOffer::StartOver(std::function<void()> start) {
    // With nothing to lose, or no way to ask, the start runs at once.
    if (!offered_ || !question || !screens) {
        start();
        return;
    }
    // Stays parked if the question is refused, and the next StartOver overwrites it.
    pending_ = std::move(start);
    screens->Show(question);
}

void ContinueOffer::ConfirmStartOver() {
    std::function<void()> start = std::move(pending_);
    pending_ = nullptr;
    if (screens) {
        screens->Hide();
    }
    if (flow) {
        flow->DiscardSavedMatch();
    }
    // Reads the save again, which withdraws the offer now that it is discarded.
    Refresh();
    // The stack takes no other request until the question is gone.
    afterQuestion_ = std::move(start);
}

void ContinueOffer::Update() {
    if (!afterQuestion_ || (screens && screens->pending())) {
        return;
    }
    if (screens && question && screens->Current == question) {
        // A hide asked while the question was still coming up is not taken: ask again.
        if (!question->Transition()) {
            screens->Hide();
        }
        return;
    }
    // Cleared before the call, so the action runs once and may itself queue another.
    std::function<void()> start = std::move(afterQuestion_);
    afterQuestion_ = nullptr;
    start();
}

void ContinueOffer::OnEnable() {
    Refresh();
}

void ContinueOffer::OnCloned(const Platform::CloneMap& map) {
    flow = map.Remap(flow);
    button = map.Remap(button);
    detail = map.Remap(detail);
    question = map.Remap(question);
    screens = map.Remap(screens);
}

}  // namespace ZoneControl::Scenes
