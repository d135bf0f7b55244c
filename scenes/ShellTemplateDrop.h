#pragma once

#include "platform/Component.h"
#include "platform/PointerHandlers.h"
#include "platform/WeakRef.h"

namespace Orvel::Game::ZoneControl {
class PlayerTemplateElement;
class PlayerTemplateList;
struct PlayerTemplate;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// A player slot of the set-up that takes a look dragged onto it from the picker, as a tap on
// the slot and then on the look would. The look is put in after the drag has ended, so the
// picker closing with the choice does not cut the drag short.
class ShellTemplateDrop : public Platform::Component, public Platform::IDropHandler {
public:
    Orvel::Game::ZoneControl::PlayerTemplateList* list = nullptr;
    Orvel::Game::ZoneControl::PlayerTemplateElement* slot = nullptr;

    void OnDrop(const Platform::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    bool pending_ = false;
    const Orvel::Game::ZoneControl::PlayerTemplate* dropped_ = nullptr;
};

}  // namespace ZoneControl::Scenes
