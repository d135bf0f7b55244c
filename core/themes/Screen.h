#pragma once

#include <string>
#include <vector>

#include "core/themes/ThemeTemplate.h"
#include "platform/WeakRef.h"

namespace Platform {
class CloneMap;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Orvel::Core::ThemeSystem {

// The elements of one screen that a theme colours, in groups.
struct Screen {
    // A label for whoever edits the scene.
    std::string name;
    // Empty slots and elements destroyed elsewhere are skipped.
    std::vector<Platform::WeakRef<Platform::Image>> themeImages;
    std::vector<Platform::WeakRef<Platform::Image>> themeImagesSpecial;
    std::vector<Platform::WeakRef<Platform::Image>> themeTransparent;
    std::vector<Platform::WeakRef<Platform::Text>> themeTexts;
    std::vector<Platform::WeakRef<Platform::Text>> themeTextsSpecial;
    // The screen's background animations; none when it has none.
    Platform::WeakRef<Platform::GameObject> backAnimations;

    // Sets every element's colour at once, group by group.
    void ApplyTheme(const ThemeTemplate& theme) const;

    // Points references into a cloned hierarchy at the clone's elements.
    void Remap(const Platform::CloneMap& map);
};

}  // namespace Orvel::Core::ThemeSystem
