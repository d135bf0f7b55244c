#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
class Image;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {

struct PlayerTemplate;

// A cell of the template picker (`inList`) or a player's template slot. A slot with
// `emptyByDisable` gives its template back to the picker while hidden and takes it again when
// shown, unless another slot took it meanwhile.
class PlayerTemplateElement : public Platform::Component {
public:
    PlayerTemplateElement() = default;
    // A copy keeps the fields, not the button subscription.
    PlayerTemplateElement(const PlayerTemplateElement& other);

    Platform::Image* image = nullptr;
    Platform::Button* button = nullptr;  // optional
    bool inList = true;
    bool emptyByDisable = false;
    const PlayerTemplate* playerTemplate = nullptr;

    // A picker cell's tap: its template goes into the slot being filled.
    void Select();
    // A slot's tap: this slot is the one the picker fills.
    void Set();
    // Shows the template's icon when `notEmpty`, hides the image otherwise.
    void SetTemplate(const PlayerTemplate* playerTemplate, bool notEmpty);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    const PlayerTemplate* previous = nullptr;
    Platform::WeakRef<Platform::Button> subscribedButton_;
    Platform::EventHook<>::ListenerId clickListener_ = 0;
};

}  // namespace Orvel::Game::ZoneControl
