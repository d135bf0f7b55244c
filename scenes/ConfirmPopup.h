#pragma once

#include <string>

#include "scenes/QuickPopup.h"

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace ZoneControl::Scenes {

// A yes-or-no question before a step that cannot be undone (leaving a match, quitting). The
// question is looked up each time the popup opens, so it follows the language.
class ConfirmPopup : public QuickPopup {
public:
    std::string messageKey;
    Platform::Button* yes = nullptr;
    Platform::Button* no = nullptr;

protected:
    void OnShow() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

namespace Builders {

class InterfaceKit;

// The popup `name` under `parent` (the screen stack's object): the question and two buttons,
// "yes" on the right. The back input answers "no".
ConfirmPopup* MakeConfirmPopup(InterfaceKit& kit, Platform::GameObject* parent,
                               const std::string& name, const std::string& messageKey,
                               const std::string& yesName, const std::string& yesKey,
                               const std::string& noName, const std::string& noKey);

}  // namespace Builders
}  // namespace ZoneControl::Scenes
