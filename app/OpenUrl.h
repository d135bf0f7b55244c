#pragma once

#include <string>

#include "platform/Component.h"

namespace Orvel::Core {

// A link button's action. A button without a link hides itself.
class OpenUrl : public Platform::Component {
public:
    std::string URL;
    bool checkURL = true;  // not read

    // The platform opens only safe links (web and mail) and logs a refusal.
    void Open();

protected:
    void Awake() override;
};

}  // namespace Orvel::Core
