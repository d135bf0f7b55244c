#include "scenes/ShellTemplateDrop.h"

#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateList.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/PointerEventData.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;

void ShellTemplateDrop::OnDrop(const Platform::PointerEventData& eventData) {
    // Only the picker's cells carry a look to give; a slot dragged onto another is no choice.
    const auto* cell = eventData.pointerDrag
                           ? eventData.pointerDrag->GetComponent<ZC::PlayerTemplateElement>()
                           : nullptr;
    if (!cell || !cell->inList) {
        return;
    }
    dropped_ = cell->playerTemplate;
    pending_ = true;
}

void ShellTemplateDrop::Update() {
    if (!pending_ || !list || !slot) {
        return;
    }
    pending_ = false;
    list->Set(slot);
    // The "no template" cell carries the list's empty template or none.
    list->Select(dropped_ ? dropped_ : list->empty);
}

void ShellTemplateDrop::OnCloned(const Platform::CloneMap& map) {
    list = map.Remap(list);
    slot = map.Remap(slot);
}

}  // namespace ZoneControl::Scenes
