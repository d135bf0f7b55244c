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
    GameObject* window = kit.Object("Window", panel, At(0, 0, 960, 1120));
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(window, "Title", At(0, 450, 880, 120), "Consent/Title", 60);
    kit.Text(window, "Text", At(0, 110, 860, 520), "Consent/Text", 38);
    Platform::Button* accept =
        kit.Button(window, "AcceptButton", At(0, -250, 640, 130), "Consent/Accept");
    auto* consent = accept->gameObject()->AddComponent<Orvel::Core::AdsSystem::PolicyButton>();
    accept->onClick.AddAuthoredListener([consent, panel] {
        consent->Accept();
        panel->SetActive(false);
    });
    kit.Button(window, "DeclineButton", At(0, -420, 640, 130), "Consent/Decline")
        ->onClick.AddAuthoredListener([panel] {
            if (auto* ads = Orvel::Core::AdsSystem::AdsController::instance()) {
                ads->RejectGdprButton();
            }
            panel->SetActive(false);
        });
    panel->SetActive(false);
    return panel;
}

}  // namespace ZoneControl::Scenes::Builders
