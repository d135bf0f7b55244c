/*
 * Reads and presets the players' choices by slot position. Both directions collect the slots
 * afresh, so entry i means the i-th slot shown at that moment, and hiding a slot moves the later
 * ones down by one.
 */
#include "match/PlayerTemplateSelector.h"

#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateElement.h"
#include "platform/GameObject.h"

namespace Orvel::Game::ZoneControl {

std::vector<PlayerTemplateElement*> PlayerTemplateSelector::Slots() const {
    std::vector<PlayerTemplateElement*> slots;
    if (!gameObject()) {
        return slots;
    }
    // "Shown" is judged below the selector: the screen may be hidden while it is preset.
    for (PlayerTemplateElement* element :
         gameObject()->GetComponentsInChildren<PlayerTemplateElement>(true)) {
        bool shown = true;
        // Climbs from the element to just below the selector; one inactive object on the way, the
        // element's own included, leaves the slot out.
        for (const Platform::GameObject* object = element->gameObject();
             object && object != gameObject(); object = object->parent()) {
            shown = shown && object->activeSelf();
        }
        if (shown) {
            slots.push_back(element);
        }
    }
    return slots;
}

std::vector<const PlayerTemplate*> PlayerTemplateSelector::GetPlayerTemplates() const {
    std::vector<const PlayerTemplate*> templates;
    for (const PlayerTemplateElement* slot : Slots()) {
        const PlayerTemplate* chosen = slot->playerTemplate;
        // A null is still pushed, so the positions match those SetPlayetTemplates expects.
        templates.push_back(chosen && !chosen->name.empty() ? chosen : nullptr);
    }
    return templates;
}

void PlayerTemplateSelector::SetPlayetTemplates(
    const std::vector<const PlayerTemplate*>& playerTemplates) {
    const std::vector<PlayerTemplateElement*> slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // With three slots and the list {A, null}, slot 0 gets A and slots 1 and 2 are emptied;
        // entries beyond the last slot are ignored.
        const PlayerTemplate* entry = i < playerTemplates.size() ? playerTemplates[i] : nullptr;
        slots[i]->SetTemplate(entry, entry != nullptr);
    }
}

}  // namespace Orvel::Game::ZoneControl
