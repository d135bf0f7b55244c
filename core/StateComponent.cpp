/*
 * Keeps the record's back pointer on its own component, which a clone must set afresh.
 */
#include "core/StateComponent.h"

#include "core/screens/BaseScreen.h"
#include "platform/CloneMap.h"

namespace Orvel::Core {

void StateComponent::Awake() {
    data.behaviour = this;
}

void StateComponent::OnCloned(const Platform::CloneMap& map) {
    data.panel = map.Remap(data.panel);
    data.behaviour = this;
}

}  // namespace Orvel::Core
