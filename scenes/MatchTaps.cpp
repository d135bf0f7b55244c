/*
 * Keeps the match's dice tap, Roll and Place row and undo button in step with the match, through
 * pointers set from outside. The two button components recheck their state every frame but write
 * only what differs, and a missing pointer makes a call do nothing.
 */
#include "scenes/MatchTaps.h"

#include "match/DiceManager.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace ZoneControl::Scenes {

void DiceTap::OnPointerDown(Platform::PointerEventData& /*eventData*/) {
    if (dice && dice->rolling()) {
        dice->CompleteRoll();
    }
}

void DiceTap::OnCloned(const Platform::CloneMap& map) {
    dice = map.Remap(dice);
}

void ButtonRow::Apply() {
    if (!roll || !place) {
        return;
    }
    const auto* rollRect = roll->GetComponent<Platform::RectTransform>();
    // Negating Roll's x mirrors Place across the middle: Roll at -270 puts Place at 270, and a
    // hidden Roll gives 0.
    const float x = roll->activeSelf() && rollRect ? -rollRect->anchoredPosition().x : 0.0f;
    const Platform::Vec2 at = place->anchoredPosition();
    if (at.x != x) {
        place->anchoredPosition({x, at.y});
    }
}

void ButtonRow::OnCloned(const Platform::CloneMap& map) {
    roll = map.Remap(roll);
    place = map.Remap(place);
}

void UndoButton::Apply() {
    if (playerManager) {
        allowed_ = playerManager->configAllowUndo();
    }
    Show();
}

void UndoButton::Show() {
    if (!playerManager || !button || !button->gameObject()) {
        return;
    }
    // This component sits on the column, not on the button, so hiding the button does not stop the
    // updates that call this.
    if (button->gameObject()->activeSelf() != allowed_) {
        button->gameObject()->SetActive(allowed_);
    }
    const bool usable = allowed_ && playerManager->CanUndo();
    if (button->interactable != usable) {
        button->interactable = usable;
    }
}

void UndoButton::OnCloned(const Platform::CloneMap& map) {
    playerManager = map.Remap(playerManager);
    button = map.Remap(button);
}

}  // namespace ZoneControl::Scenes
