#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Orvel::Core::LocalizationSystem {

// Shows the text of `LocalizationKey` on the interface text of its own object, from its first
// frame on, and again after every language change until it is destroyed.
class LocalizedText : public Platform::Component {
public:
    std::string LocalizationKey;

    // A key missing from the tables leaves the text as it was (one error line).
    void Localize();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Platform::HookSubscription<> localizationChanged_;
};

}  // namespace Orvel::Core::LocalizationSystem
