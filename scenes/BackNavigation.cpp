#include "scenes/BackNavigation.h"

#include "core/ads/DummyAd.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "match/PlayerTemplateList.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace ZoneControl::Scenes {

using Platform::Input;

namespace {

bool IsUnder(const Platform::GameObject& object, const Platform::GameObject& ancestor) {
    for (const Platform::GameObject* at = &object; at; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    if (AdvertTakesBack()) {
        return true;
    }
    Orvel::ScreenSystem::BaseScreen* top = screens->Current;
    // Mid-change the screen on top is about to go; a second press would act on the wrong one.
    if (!top || screens->pending() || top->Transition()) {
        return false;
    }
    if (PickerTakesBack(*top)) {
        return true;
    }
    if (top == menu) {
        if (!quitQuestion) {
            return false;
        }
        screens->Show(quitQuestion);
        return true;
    }
    if (!top->cancelSelection) {
        return false;
    }
    top->OnCancel();
    return true;
}

bool BackNavigation::AdvertTakesBack() const {
    for (Orvel::Core::AdsSystem::DummyAd* advert :
         scene()->FindAll<Orvel::Core::AdsSystem::DummyAd>()) {
        if (advert->Back()) {
            return true;
        }
    }
    return false;
}

bool BackNavigation::PickerTakesBack(const Orvel::ScreenSystem::BaseScreen& top) const {
    for (auto* picker : scene()->FindAll<Orvel::Game::ZoneControl::PlayerTemplateList>()) {
        // A picker left open under another screen is not what the player sees.
        if (!IsUnder(*picker->gameObject(), *top.gameObject())) {
            continue;
        }
        // Closed as a choice closes it: its panel goes, the slots keep what they hold.
        picker->gameObject()->SetActive(false);
        return true;
    }
    return false;
}

void BackNavigation::OnCloned(const Platform::CloneMap& map) {
    screens = map.Remap(screens);
    menu = map.Remap(menu);
    quitQuestion = map.Remap(quitQuestion);
    consent = map.Remap(consent);
}

}  // namespace ZoneControl::Scenes
