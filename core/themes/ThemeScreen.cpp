/*
 * Passes cloning on to the held screen, whose references need remapping.
 */
#include "core/themes/ThemeScreen.h"

namespace Orvel::Core::ThemeSystem {

void ThemeScreen::OnCloned(const Platform::CloneMap& map) {
    screen.Remap(map);
}

}  // namespace Orvel::Core::ThemeSystem
