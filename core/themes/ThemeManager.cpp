/*
 * Colours the camera and the listed screens from one theme and remembers which theme was chosen.
 * Start, Refresh, Next and Previous differ only in how they pick an index; all of them end in
 * ApplyTheme, which records it, recolours and then tells the listeners. `currentID` is the shared
 * state: the search for a neighbour starts from it, and it changes even when the choice is not
 * stored.
 */
#include "core/themes/ThemeManager.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "core/themes/ThemeScreen.h"
#include "core/ui/Helpers.h"
#include "platform/Camera.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace Orvel::Core::ThemeSystem {

ThemeManager* ThemeManager::instance() {
    return Platform::Instance<ThemeManager>::Get();
}

void ThemeManager::instance(ThemeManager* value) {
    Platform::Instance<ThemeManager>::Set(value);
}

// Points into `themes`, so the pointer must not be kept across a change to that list. Null when
// `currentID` is outside it, as with an empty list.
ThemeTemplate* ThemeManager::currentTheme() {
    if (currentID < 0 || static_cast<std::size_t>(currentID) >= themes.size()) {
        return nullptr;
    }
    return &themes[static_cast<std::size_t>(currentID)];
}

int ThemeManager::savedCurrentID() const {
    const int stored = PlayerData::GetInt(PlayerData::Keys::themeID, 0);
    if (stored == 0) {
        return 0;  // the first theme, which a game gives without a purchase
    }
    // Themes removed from the scene since the choice was stored leave an index past the end.
    if (stored < 0 || static_cast<std::size_t>(stored) >= themes.size()) {
        Platform::Log::Warning("ThemeManager: stored themeID " + std::to_string(stored) +
                               " is outside the " + std::to_string(themes.size()) +
                               " themes; using 0");
        return 0;
    }
    // A stored index is no purchase: a theme not in use (not bought) is not worn from it.
    if (themes[static_cast<std::size_t>(stored)].used) {
        return stored;
    }
    // With themes 1 and 3 in use and 2 stored, the result is 1, the first in use and not the
    // nearest. When none is in use it is 0.
    const auto owned = std::find_if(themes.begin(), themes.end(),
                                    [](const ThemeTemplate& theme) { return theme.used; });
    const int first = owned == themes.end() ? 0 : static_cast<int>(owned - themes.begin());
    if (first != stored) {
        Platform::Log::Warning("ThemeManager: stored themeID " + std::to_string(stored) +
                               " is a theme not in use; using " + std::to_string(first));
    }
    return first;
}

void ThemeManager::savedCurrentID(int value) {
    PlayerData::SetInt(PlayerData::Keys::themeID, value);
}

void ThemeManager::ApplyTheme(int id, bool write) {
    // Checked before anything changes, so a bad index leaves the current theme, the stored choice
    // and the colours alone. Whether the theme is `used` is not asked here; that is up to whoever
    // picks the index.
    if (id < 0 || static_cast<std::size_t>(id) >= themes.size()) {
        Platform::Log::Error("ThemeManager: theme " + std::to_string(id) + " is outside the " +
                             std::to_string(themes.size()) + " themes; nothing applied");
        return;
    }
    // Set before the listeners run, so one that asks for the current theme gets the new one. With
    // `write` false the theme is worn but the stored choice stays.
    currentID = id;
    if (usePreferences && write) {
        savedCurrentID(id);
    }
    // A copy: a listener below may edit the list.
    const ThemeTemplate theme = themes[static_cast<std::size_t>(id)];
    if (camera) {
        camera->backgroundColor = theme.colorCamera;
    }
    for (const Screen& screen : screens) {
        screen.ApplyTheme(theme);
    }
    onApplyTheme.Invoke(theme);
    onChangeTheme.Invoke(theme.name);
}

void ThemeManager::Refresh() {
    ApplyTheme(currentID, true);
}

int ThemeManager::FindUsed(int add) const {
    const int length = static_cast<int>(themes.size());
    int index = currentID;
    // Every index is visited within `length` steps, wherever `currentID` starts.
    for (int step = 0; step < length; ++step) {
        // Steps before testing, so `currentID` itself comes up last. With themes 0 and 2 in use
        // and 0 current, +1 passes over 1 and returns 2. If only the current one is in use, it is
        // returned again and its theme is applied anew. An empty list gives -1 without a step.
        index = Helps::Helpers::GetCycledID(index, length, add);
        if (themes[static_cast<std::size_t>(index)].used) {
            return index;
        }
    }
    return -1;
}

void ThemeManager::Next() {
    const int index = FindUsed(+1);
    if (index < 0) {
        Platform::Log::Warning("ThemeManager: no theme is in use; Next changes nothing");
        return;
    }
    ApplyTheme(index, true);
}

void ThemeManager::Previous() {
    const int index = FindUsed(-1);
    if (index < 0) {
        Platform::Log::Warning("ThemeManager: no theme is in use; Previous changes nothing");
        return;
    }
    ApplyTheme(index, true);
}

void ThemeManager::AnimationBackSetActive(bool active) {
    for (const Screen& screen : screens) {
        if (Platform::GameObject* animations = screen.backAnimations.get()) {
            animations->SetActive(active);
        }
    }
}

void ThemeManager::Start() {
    if (!applyAtStart) {
        return;
    }
    if (usePreferences) {
        currentID = savedCurrentID();
    }
    // Writing here also replaces a stored index that savedCurrentID turned down, so its warning
    // does not return at the next start. Without `usePreferences` the scene's own `currentID` is
    // applied and nothing is stored.
    ApplyTheme(currentID, true);
}

void ThemeManager::OnCloned(const Platform::CloneMap& clones) {
    // Without remapping, applying a theme on the copy would recolour the original's elements and
    // camera.
    for (Screen& screen : screens) {
        screen.Remap(clones);
    }
    for (ThemeScreen*& themeScreen : themeScreens) {
        themeScreen = clones.Remap(themeScreen);
    }
    camera = clones.Remap(camera);
}

}  // namespace Orvel::Core::ThemeSystem
