#include "scenes/ConfirmPopup.h"

#include "core/localization/LocalizationManager.h"
#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/InterfaceKit.h"
#include "scenes/LandscapeFit.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes {

using Orvel::Core::LocalizationSystem::LocalizationManager;

void ConfirmPopup::OnShow() {
    // Set ahead of the base call, so the popup opens with this text. A key with no translation is
    // shown as it stands.
    Message = LocalizationManager::TryLocalize(messageKey).value_or(messageKey);
    QuickPopup::OnShow();
}

void ConfirmPopup::OnCloned(const Platform::CloneMap& map) {
    QuickPopup::OnCloned(map);
    // A clone has to answer with its own buttons, not those of the popup it was copied from.
    yes = map.Remap(yes);
    no = map.Remap(no);
}

namespace Builders {

using Platform::GameObject;

ConfirmPopup* MakeConfirmPopup(InterfaceKit& kit, GameObject* parent, const std::string& name,
                               const std::string& messageKey, const std::string& yesName,
                               const std::string& yesKey, const std::string& noName,
                               const std::string& noKey) {
    GameObject* popup = kit.Object(name, parent, Fill());
    GameObject* backdrop = kit.Object("Backdrop", popup, Fill());
    kit.Mark(kit.Image(backdrop, "", {0.0f, 0.0f, 0.0f, 0.55f}), ThemeRole::Backdrop);
    // Larger than the pause popup's window, which it covers.
    GameObject* window = kit.Object("Window", popup, At(0, 0, 900, 660));
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    // First text of the popup: the question goes here when it opens.
    kit.Text(window, "Message", At(0, 130, 820, 260), "", 56);
    auto* confirm = popup->AddComponent<ConfirmPopup>();
    confirm->messageKey = messageKey;
    confirm->yes = kit.Button(window, yesName, At(210, -190, 380, 130), yesKey);
    confirm->no = kit.Button(window, noName, At(-210, -190, 380, 130), noKey);
    confirm->layerPriority = Orvel::ScreenSystem::ScreenManager::LayerPriority::High;
    CancelsWith(confirm, confirm->no);
    // A landscape screen has room to spare beside the window: all of it grows, the backdrop
    // still covering the screen.
    popup->AddComponent<LandscapeFit>()->Add(popup->GetComponent<Platform::RectTransform>(), {0, 0},
                                             kLandscapeGrowth);
    return confirm;
}

}  // namespace Builders
}  // namespace ZoneControl::Scenes
