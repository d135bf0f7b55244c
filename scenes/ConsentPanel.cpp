#include "scenes/ConsentPanel.h"

#include "core/ads/AdsController.h"
#include "core/ads/PolicyButton.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/LandscapeFit.h"
#include "scenes/LandscapeSize.h"

namespace ZoneControl::Scenes::Builders {

using Platform::GameObject;

namespace {

Platform::RectTransform* RectOf(GameObject& object) {
    return object.GetComponent<Platform::RectTransform>();
}

// Landscape: the portrait sheet grown to a finger's size would reach over the menu's buttons,
// so the sheet is wide and short there, the words on its left and the answers stacked on its
// right, and grows as a whole.
void ConsentLandscape(GameObject& window, Platform::Text& title, Platform::Text& text,
                      Platform::Button& accept, Platform::Button& decline) {
    constexpr float kGrowth = 1.8f;
    LandscapeSize::On(window, {1800, 400});
    LandscapeSize::On(*title.gameObject(), {1240, 90});
    LandscapeSize::On(*text.gameObject(), {1240, 230});
    auto* fit = window.AddComponent<LandscapeFit>();
    fit->Add(RectOf(window), {0, 200 * kGrowth + 20}, kGrowth);
    fit->Add(title.rectTransform(), {-260, 150}, 1.0f);
    fit->Add(text.rectTransform(), {-260, -30}, 1.0f);
    fit->Add(RectOf(*accept.gameObject()), {630, 75}, 1.0f);
    fit->Add(RectOf(*decline.gameObject()), {630, -75}, 1.0f);
}

}  // namespace

GameObject* ConsentPanel(InterfaceKit& kit, GameObject* canvas) {
    GameObject* panel = kit.Object("ConsentPanel", canvas, Fill());
    kit.Mark(kit.Image(kit.Object("Backdrop", panel, Fill()), "", {0.0f, 0.0f, 0.0f, 0.55f}),
             ThemeRole::Backdrop);
    // A sheet along the bottom edge: the menu's title and buttons stay in sight above it, so
    // the question comes over the game rather than instead of it.
    Box sheet{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 350.0f}, {1040.0f, 660.0f}};
    GameObject* window = kit.Object("Window", panel, sheet);
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    Platform::Text* title = kit.Text(window, "Title", At(0, 255, 960, 90), "Consent/Title", 56);
    Platform::Text* text = kit.Text(window, "Text", At(0, 40, 960, 300), "Consent/Text", 34);
    Platform::Button* accept =
        kit.Button(window, "AcceptButton", At(240, -230, 440, kTapSide), "Consent/Accept");
    auto* consent = accept->gameObject()->AddComponent<Orvel::Core::AdsSystem::PolicyButton>();
    accept->onClick.AddAuthoredListener([consent, panel] {
        consent->Accept();
        panel->SetActive(false);
    });
    Platform::Button* decline =
        kit.Button(window, "DeclineButton", At(-240, -230, 440, kTapSide), "Consent/Decline");
    decline->onClick.AddAuthoredListener([panel] {
        if (auto* ads = Orvel::Core::AdsSystem::AdsController::instance()) {
            ads->RejectGdprButton();
        }
        panel->SetActive(false);
    });
    ConsentLandscape(*window, *title, *text, *accept, *decline);
    panel->SetActive(false);
    return panel;
}

}  // namespace ZoneControl::Scenes::Builders
