#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
}

namespace Orvel::Game::ZoneControl {

class PlayerManager;
class PlayerTemplateElement;
struct PlayerTemplate;

// The template picker of the configuration screen: one cell per catalogue template plus a
// cell for `empty`, and the player slots it fills. A template held by a slot is hidden from
// the picker, so no two players can be given the same template.
class PlayerTemplateList : public Platform::Component {
public:
    static PlayerTemplateList* instance();

    PlayerManager* playerManager = nullptr;
    // Cloned for every cell; carries a PlayerTemplateElement.
    Platform::GameObject* elementTemplate = nullptr;
    Platform::GameObject* content = nullptr;
    // The slot being filled.
    Platform::WeakRef<PlayerTemplateElement> currentElement;
    // Stands for "no template"; its name is empty.
    const PlayerTemplate* empty = nullptr;
    std::vector<PlayerTemplateElement*> playerTemplates;
    // The picker cell of each template, in the order the cells were made.
    std::vector<std::pair<const PlayerTemplate*, Platform::WeakRef<PlayerTemplateElement>>>
        templates;
    Platform::EventHook<> onSelect;
    // Which templates the picker may offer at all (the game's looks the player owns); every
    // template when unset. The empty cell is always offered.
    std::function<bool(const PlayerTemplate*)> offered;

    // The empty cell first, then one cell per template.
    void SetTemplates(const std::vector<const PlayerTemplate*>& playerTemplates);
    void CreatePlayerTemplate(const PlayerTemplate* playerTemplate, bool notEmpty);
    // Shows exactly the cells whose template no slot holds and that may be offered.
    void Refresh();
    // Puts the template (none for `empty`) into the current slot.
    void Select(const PlayerTemplate* playerTemplate);
    void Set(PlayerTemplateElement* playerTemplateElement);
    // True when a slot holds exactly this template; never for none.
    bool checkContains(const PlayerTemplate* playerTemplate) const;

protected:
    void OnEnable() override;
};

}  // namespace Orvel::Game::ZoneControl
