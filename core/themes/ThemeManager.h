#pragma once

#include <string>
#include <vector>

#include "core/themes/Screen.h"
#include "core/themes/ThemeTemplate.h"
#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Camera;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::ThemeSystem {

class ThemeScreen;

// Recolours the game with one of its themes: the camera background, the screens' element
// groups and, through `onApplyTheme`, the board background. Steps through the themes in use and,
// with `usePreferences`, remembers the choice.
class ThemeManager : public Platform::Component {
public:
    // The cached manager, or the first one in the scene.
    static ThemeManager* instance();
    static void instance(ThemeManager* value);

    std::vector<ThemeTemplate> themes;
    std::vector<Screen> screens;
    // Kept for the scene's bookkeeping; colouring goes through `screens`.
    std::vector<ThemeScreen*> themeScreens;
    int currentID = 1;
    Platform::Camera* camera = nullptr;
    bool applyAtStart = false;
    bool usePreferences = false;
    // Told the whole theme after the camera and the screens, before `onChangeTheme`: the game
    // scene redraws the board background with its `mapTile` here. The framework knows no board.
    Platform::EventHook<const ThemeTemplate&> onApplyTheme;
    // Told the theme's name after every application, once the board has been redrawn.
    Platform::EventHook<std::string> onChangeTheme;

    // `themes[currentID]`; null while `currentID` is outside the list.
    ThemeTemplate* currentTheme();
    // The stored theme index. NOTE: a stored index outside `themes` reads as 0, and one of a
    // theme not in use (not bought) as the first theme in use, each with one warning; the
    // stored value is left as it is.
    int savedCurrentID() const;
    void savedCurrentID(int value);

    // NOTE: an index outside `themes` changes nothing and stores nothing, with one error.
    void ApplyTheme(int id, bool write);
    void Refresh();
    // The next or previous theme in use, wrapping at either end; the current one again when
    // it is the only one in use. NOTE: with no theme in use nothing changes, with a warning.
    void Next();
    void Previous();
    void AnimationBackSetActive(bool active);

protected:
    void Start() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // Steps from `currentID` by `add` until a theme in use; -1 when none is.
    int FindUsed(int add) const;
};

}  // namespace Orvel::Core::ThemeSystem
