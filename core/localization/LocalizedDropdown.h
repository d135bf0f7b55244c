#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Orvel::Core::LocalizationSystem {

// Shows the text of `LocalizationKeys[i]` as option i of the drop-down on its own object, from
// its first frame on, and again after every language change until it is destroyed.
class LocalizedDropdown : public Platform::Component {
public:
    std::vector<std::string> LocalizationKeys;

    // A key missing from the tables leaves its option as it was (one error line each). Keys
    // past the drop-down's options are skipped with one warning. The caption follows.
    void Localize();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Platform::HookSubscription<> localizationChanged_;
};

}  // namespace Orvel::Core::LocalizationSystem
