/*
 * Colours the element groups of a screen from a theme, and redirects the same groups after
 * cloning. Both jobs run over the lists through a small template, so images and texts share one
 * loop. A new group needs a line in ApplyTheme and another in Remap.
 */
#include "core/themes/Screen.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace Orvel::Core::ThemeSystem {
namespace {

template <class T>
void Paint(const std::vector<Platform::WeakRef<T>>& elements, Platform::Color color) {
    for (const Platform::WeakRef<T>& element : elements) {
        if (T* graphic = element.get()) {
            graphic->color = color;
        }
    }
}

template <class T>
void RemapAll(std::vector<Platform::WeakRef<T>>& elements, const Platform::CloneMap& map) {
    for (Platform::WeakRef<T>& element : elements) {
        element = Platform::WeakRef<T>(map.Remap(element.get()));
    }
}

}  // namespace

void Screen::ApplyTheme(const ThemeTemplate& theme) const {
    // The order counts for an image listed in more than one group: the last call that reaches it
    // wins, so transparent beats special.
    Paint(themeImages, theme.colorImage);
    Paint(themeImagesSpecial, theme.colorImageSpecial);
    Paint(themeTransparent, theme.colorTransparent);
    Paint(themeTexts, theme.colorText);
    Paint(themeTextsSpecial, theme.colorTextSpecial);
}

void Screen::Remap(const Platform::CloneMap& map) {
    RemapAll(themeImages, map);
    RemapAll(themeImagesSpecial, map);
    RemapAll(themeTransparent, map);
    RemapAll(themeTexts, map);
    RemapAll(themeTextsSpecial, map);
    backAnimations = Platform::WeakRef<Platform::GameObject>(map.Remap(backAnimations.get()));
}

}  // namespace Orvel::Core::ThemeSystem
