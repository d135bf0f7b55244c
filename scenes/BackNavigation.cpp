/*
 * Polls the back keys once a frame and turns a press into at most one action on the top screen.
 * Back checks first for reasons to do nothing, then treats the menu apart from the other screens,
 * which get their own cancel.
 */
#include "scenes/BackNavigation.h"

#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace ZoneControl::Scenes {

using Platform::Input;

// Both keys going down in one frame still count as one press.
void BackNavigation::Update() {
    if (Input::GetKeyDown(Input::Key::Escape) || Input::GetKeyDown(Input::Key::Back)) {
        Back();
    }
}

bool BackNavigation::Back() {
    if (!screens || (consent && consent->activeInHierarchy())) {
        return false;
    }
    Orvel::ScreenSystem::BaseScreen* top = screens->Current;
    // Mid-change the screen on top is about to go; a second press would act on the wrong one.
    if (!top || screens->pending() || top->Transition()) {
        return false;
    }
    if (top == menu) {
        if (!quitQuestion) {
            return false;
        }
        screens->Show(quitQuestion);
        return true;
    }
    // The menu never gets this far, so its own cancelSelection plays no part here.
    if (!top->cancelSelection) {
        return false;
    }
    top->OnCancel();
    return true;
}

void BackNavigation::OnCloned(const Platform::CloneMap& map) {
    screens = map.Remap(screens);
    menu = map.Remap(menu);
    quitQuestion = map.Remap(quitQuestion);
    consent = map.Remap(consent);
}

}  // namespace ZoneControl::Scenes
