#pragma once

#include "core/themes/Screen.h"
#include "platform/Component.h"

namespace Orvel::Core::ThemeSystem {

// A screen's themed elements kept on the screen's own object.
class ThemeScreen : public Platform::Component {
public:
    Screen screen;

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::ThemeSystem
