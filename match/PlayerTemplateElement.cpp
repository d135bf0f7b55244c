#include "match/PlayerTemplateElement.h"

#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateList.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Image.h"

namespace Orvel::Game::ZoneControl {

PlayerTemplateElement::PlayerTemplateElement(const PlayerTemplateElement& other)
    : Platform::Component(other),
      image(other.image),
      button(other.button),
      inList(other.inList),
      emptyByDisable(other.emptyByDisable),
      playerTemplate(other.playerTemplate),
      previous(other.previous) {}

void PlayerTemplateElement::Awake() {
    if (!button) {
        return;
    }
    // The button may outlive this element, so the listener checks that the element still exists.
    Platform::WeakRef<PlayerTemplateElement> self(this);
    clickListener_ = button->onClick.AddListener([self] {
        if (PlayerTemplateElement* element = self.get()) {
            if (element->inList) {
                element->Select();
            } else {
                element->Set();
            }
        }
    });
    subscribedButton_ = Platform::WeakRef<Platform::Button>(button);
}

void PlayerTemplateElement::OnDestroy() {
    if (Platform::Button* subscribed = subscribedButton_.get()) {
        subscribed->onClick.RemoveListener(clickListener_);
    }
}

void PlayerTemplateElement::OnCloned(const Platform::CloneMap& map) {
    image = map.Remap(image);
    button = map.Remap(button);
}

void PlayerTemplateElement::Select() {
    if (PlayerTemplateList* list = PlayerTemplateList::instance()) {
        list->Select(playerTemplate);
    }
}

void PlayerTemplateElement::Set() {
    if (PlayerTemplateList* list = PlayerTemplateList::instance()) {
        list->Set(this);
    }
}

void PlayerTemplateElement::SetTemplate(const PlayerTemplate* playerTemplate, bool notEmpty) {
    this->playerTemplate = playerTemplate;
    if (!image) {
        return;
    }
    image->enabled(notEmpty);
    if (notEmpty && playerTemplate && !playerTemplate->tileSkins.empty()) {
        image->sprite = playerTemplate->tileSkins.front();
    }
}

void PlayerTemplateElement::OnDisable() {
    if (!emptyByDisable) {
        return;
    }
    previous = playerTemplate;
    playerTemplate = nullptr;
    if (image) {
        image->enabled(false);
    }
    if (PlayerTemplateList* list = PlayerTemplateList::instance()) {
        list->Refresh();
    }
}

void PlayerTemplateElement::OnEnable() {
    // A slot hidden before it was ever shown holds nothing, so nothing may show in it either
    // (an icon without a picture would cover the slot's "?" with a blank square).
    if (emptyByDisable && !playerTemplate && image) {
        image->enabled(false);
    }
    if (!emptyByDisable || !previous || previous->name.empty()) {
        return;
    }
    PlayerTemplateList* list = PlayerTemplateList::instance();
    if (!list) {
        return;
    }
    // A template another slot took while this one was hidden stays with that slot.
    if (!list->checkContains(previous)) {
        SetTemplate(previous, true);
    }
    list->Refresh();
}

}  // namespace Orvel::Game::ZoneControl
