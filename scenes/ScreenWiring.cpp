/*
 * Attaches components and listeners to buttons and screens that are already built.
 */
#include "scenes/ScreenWiring.h"

#include "core/StateButton.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/CancelTrigger.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

namespace ZoneControl::Scenes::Builders {

void ActivatesState(Platform::Button* button, Orvel::Core::States state) {
    auto* trigger = button->gameObject()->AddComponent<Orvel::Core::StateButton>();
    trigger->state = state;
    // The listener borrows the trigger, which lives on the button's own object.
    button->onClick.AddAuthoredListener([trigger] { trigger->Activate(); });
}

// Call it once the screen is filled: selectables added later get no CancelTrigger from here.
void CancelsWith(Orvel::ScreenSystem::BaseScreen* screen, Platform::Button* button) {
    screen->cancelSelection = button;
    for (Platform::Selectable* element :
         screen->gameObject()->GetComponentsInChildren<Platform::Selectable>(true)) {
        element->gameObject()->AddComponent<Orvel::ScreenSystem::CancelTrigger>();
    }
}

}  // namespace ZoneControl::Scenes::Builders
