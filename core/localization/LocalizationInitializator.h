#pragma once

#include "platform/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Reads the language tables of the resources when the scene creates it, so that components
// created after it find them.
class LocalizationInitializator : public Platform::Component {
public:
    // Kept for the scene's wiring; nothing reads it.
    Platform::Text* FormattedText = nullptr;

    // Wired from scene controls; does nothing.
    void SetLocalization(int localization);

protected:
    void Awake() override;
};

}  // namespace Orvel::Core::LocalizationSystem
