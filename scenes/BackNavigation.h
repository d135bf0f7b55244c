#pragma once

#include "platform/Component.h"

namespace Platform {
class GameObject;
}

namespace Orvel::ScreenSystem {
class BaseScreen;
class ScreenManager;
}  // namespace Orvel::ScreenSystem

namespace ZoneControl::Scenes {

// The Escape key and a phone's back button: they close whatever is on top, as its own back
// button would (the cancel button of the screen on top), and on the menu ask whether to quit.
// While the consent question is up they wait for its answer. A modal panel over the screens
// takes them first: a stand-in advert (which closes only once it may), and the template picker
// open on the screen on top (which closes, leaving its screen).
class BackNavigation : public Platform::Component {
public:
    Orvel::ScreenSystem::ScreenManager* screens = nullptr;
    Orvel::ScreenSystem::BaseScreen* menu = nullptr;
    Orvel::ScreenSystem::BaseScreen* quitQuestion = nullptr;
    Platform::GameObject* consent = nullptr;

    // What one back input does now; true when something took it.
    bool Back();

protected:
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    bool AdvertTakesBack() const;
    bool PickerTakesBack(const Orvel::ScreenSystem::BaseScreen& top) const;
};

}  // namespace ZoneControl::Scenes
