#pragma once

#include <vector>

#include "platform/Component.h"

namespace Orvel::Game::ZoneControl {

class PlayerTemplateElement;
struct PlayerTemplate;

// The players' template slots of the configuration screen: the shown PlayerTemplateElements
// below it, in hierarchy order.
class PlayerTemplateSelector : public Platform::Component {
public:
    // One entry per shown slot; none for a slot that holds none or the empty template.
    std::vector<const PlayerTemplate*> GetPlayerTemplates() const;
    // Entry i goes into shown slot i; a missing entry (none, or past the end) empties it.
    void SetPlayetTemplates(const std::vector<const PlayerTemplate*>& playerTemplates);

private:
    std::vector<PlayerTemplateElement*> Slots() const;
};

}  // namespace Orvel::Game::ZoneControl
