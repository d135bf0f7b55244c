#pragma once

namespace Orvel::Core::LocalizationSystem {

// A marker for localised widgets; nothing implements it yet.
class ILocalizable {
public:
    virtual ~ILocalizable() = default;
};

}  // namespace Orvel::Core::LocalizationSystem
