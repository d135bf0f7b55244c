/*
 * Fills the picker with cells and keeps their visibility in step with what the slots hold. A
 * slot's tap reaches Set, which remembers that slot; a cell's tap then reaches Select, which
 * writes the template into it and refreshes the picker. Refresh works out visibility from the
 * slots' own playerTemplate fields through checkContains, so no separate record of taken templates
 * has to be kept in step.
 */
#include "match/PlayerTemplateList.h"

#include <algorithm>
#include <string>

#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateElement.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Orvel::Game::ZoneControl {

PlayerTemplateList* PlayerTemplateList::instance() {
    return Platform::Instance<PlayerTemplateList>::Get();
}

void PlayerTemplateList::SetTemplates(const std::vector<const PlayerTemplate*>& playerTemplates) {
    // Nothing is cleared first: a second call keeps the cells already recorded, adds only new
    // templates and warns about each repeat, `empty` included.
    CreatePlayerTemplate(empty, false);
    for (const PlayerTemplate* playerTemplate : playerTemplates) {
        CreatePlayerTemplate(playerTemplate, true);
    }
}

void PlayerTemplateList::CreatePlayerTemplate(const PlayerTemplate* playerTemplate, bool notEmpty) {
    // NOTE: a template listed twice would get two cells that can never both be hidden; the
    // second one is left out and the rest of the catalogue still gets its cells.
    const bool recorded = std::any_of(templates.begin(), templates.end(), [&](const auto& entry) {
        return entry.first == playerTemplate;
    });
    if (recorded) {
        Platform::Log::Warning("PlayerTemplateList: template \"" +
                               (playerTemplate ? playerTemplate->name : std::string()) +
                               "\" is already in the picker");
        return;
    }
    if (!elementTemplate || !scene()) {
        Platform::Log::Warning("PlayerTemplateList: no element template to make a cell from");
        return;
    }
    Platform::GameObject* cell = scene()->Instantiate(*elementTemplate, content);
    PlayerTemplateElement* element = cell->GetComponent<PlayerTemplateElement>();
    if (element) {
        element->SetTemplate(playerTemplate, notEmpty);
    }
    // The pair is recorded even when the clone has no element, so a repeat is still refused;
    // Refresh skips such an entry.
    templates.emplace_back(playerTemplate, element);
}

void PlayerTemplateList::Refresh() {
    for (const auto& [playerTemplate, cell] : templates) {
        if (PlayerTemplateElement* element = cell.get()) {
            const bool allowed = !offered || playerTemplate == empty || offered(playerTemplate);
            element->gameObject()->SetActive(allowed && !checkContains(playerTemplate));
        }
    }
}

void PlayerTemplateList::Select(const PlayerTemplate* playerTemplate) {
    // The slot stores null instead of `empty`, so checkContains does not count the empty cell as
    // taken and it stays on offer for other slots.
    if (playerTemplate == empty) {
        playerTemplate = nullptr;
    }
    PlayerTemplateElement* slot = currentElement.get();
    if (!slot) {
        Platform::Log::Warning("PlayerTemplateList: no player slot is being filled");
        return;
    }
    slot->SetTemplate(playerTemplate, playerTemplate != nullptr);
    // The slot is already changed here, so listeners read the new choice. Refresh follows because
    // two cells may change: when a slot goes from A to B, B's cell hides and A's returns if it is
    // offered and no other slot holds it.
    onSelect.Invoke();
    Refresh();
}

void PlayerTemplateList::Set(PlayerTemplateElement* playerTemplateElement) {
    currentElement = playerTemplateElement;
}

bool PlayerTemplateList::checkContains(const PlayerTemplate* playerTemplate) const {
    // Unfilled slots hold null too, so without this test null would count as taken as soon as one
    // slot is unfilled.
    if (!playerTemplate) {
        return false;
    }
    return std::any_of(playerTemplates.begin(), playerTemplates.end(),
                       [&](const PlayerTemplateElement* slot) {
                           return slot && slot->playerTemplate == playerTemplate;
                       });
}

void PlayerTemplateList::OnEnable() {
    Refresh();
}

}  // namespace Orvel::Game::ZoneControl
