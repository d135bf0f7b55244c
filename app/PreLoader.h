#pragma once

#include "platform/Component.h"

namespace Orvel::Core {

// The start-up scene's one job: hand over to the real first scene.
class PreLoader : public Platform::Component {
public:
    // Build index of the scene that replaces this one.
    int nextScene = 1;

protected:
    void Start() override;
};

}  // namespace Orvel::Core
