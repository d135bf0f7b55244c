/*
 * Plays QuickTweenScreen's two animations on the child at index 1 alone, so the first child is not
 * scaled.
 */
#include "scenes/QuickPopup.h"

#include "platform/GameObject.h"
#include "scenes/QuickTweenScreen.h"

namespace ZoneControl::Scenes {

void QuickPopup::OnAnimationIn() {
    QuickTweenScreen::GrowIn(*this, gameObject()->GetChild(1));
}

void QuickPopup::OnAnimationOut() {
    QuickTweenScreen::ShrinkOut(*this, gameObject()->GetChild(1));
}

}  // namespace ZoneControl::Scenes
