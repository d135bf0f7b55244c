#pragma once

#include "core/State.h"
#include "platform/Component.h"

namespace Orvel::Core {

// Carries one state record under the state manager's object.
class StateComponent : public Platform::Component {
public:
    State data;

protected:
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core
