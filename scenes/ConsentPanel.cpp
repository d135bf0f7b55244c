/*
 * Builds the consent question as a full-screen panel with a sheet at the bottom. Accept and
 * decline each pass the answer on to the ads code first and then hide the panel, so it can be
 * shown again later.
 */
#include "scenes/ConsentPanel.h"

#include "core/ads/AdsController.h"
#include "core/ads/PolicyButton.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "scenes/InterfaceKit.h"

namespace ZoneControl::Scenes::Builders {

using Platform::GameObject;

GameObject* ConsentPanel(InterfaceKit& kit, GameObject* canvas) {
    GameObject* panel = kit.Object("ConsentPanel", canvas, Fill());
    kit.Mark(kit.Image(kit.Object("Backdrop", panel, Fill()), "", {0.0f, 0.0f, 0.0f, 0.55f}),
             ThemeRole::Backdrop);
    // A sheet along the bottom edge: the menu's title and buttons stay in sight above it, so
    // the question comes over the game rather than instead of it.
    Box sheet{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 350.0f}, {1040.0f, 660.0f}};
    // Anchored to the middle of the bottom edge: with its centre 350 up and a height of 660, the
    // sheet runs from 20 to 680.
    GameObject* window = kit.Object("Window", panel, sheet);
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(window, "Title", At(0, 255, 960, 90), "Consent/Title", 56);
    kit.Text(window, "Text", At(0, 40, 960, 300), "Consent/Text", 34);
    Platform::Button* accept =
        kit.Button(window, "AcceptButton", At(240, -230, 440, 120), "Consent/Accept");
    auto* consent = accept->gameObject()->AddComponent<Orvel::Core::AdsSystem::PolicyButton>();
    accept->onClick.AddAuthoredListener([consent, panel] {
        consent->Accept();
        panel->SetActive(false);
    });
    kit.Button(window, "DeclineButton", At(-240, -230, 440, 120), "Consent/Decline")
        ->onClick.AddAuthoredListener([panel] {
            // There may be no ads controller; the panel closes all the same.
            if (auto* ads = Orvel::Core::AdsSystem::AdsController::instance()) {
                ads->RejectGdprButton();
            }
            panel->SetActive(false);
        });
    // Hidden last, once both buttons are wired.
    panel->SetActive(false);
    return panel;
}

}  // namespace ZoneControl::Scenes::Builders
