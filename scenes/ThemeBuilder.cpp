/*
 * Turns the table of theme looks into a theme manager and tells it which elements of each screen
 * to colour. Themes must run first, because ThemeScreen and FollowThemeLook search the scene for
 * the manager it creates and do nothing without one. When the theme changes, the manager reports
 * its name; listeners find the matching look by that name and colour what the manager's own
 * records don't cover, such as sliders and the board preview. The board's back tile is changed
 * through a separate hook.
 */
#include "scenes/ThemeBuilder.h"

#include <array>
#include <string>
#include <utility>

#include "board/MapManager.h"
#include "core/localization/LocalizedText.h"
#include "core/themes/Screen.h"
#include "core/themes/ThemeManager.h"
#include "core/themes/ThemeTemplate.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scenes/BoardBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneCatalogue.h"

namespace ZoneControl::Scenes::Builders {

namespace MM = Orvel::MultiMap;
using Orvel::Core::LocalizationSystem::LocalizedText;
using Platform::GameObject;

namespace {

// The elements of the screen under `root` that a theme colours. Pictures go by their role; a
// text takes the text colour on a themed picture, the special text colour on the camera's
// background, and keeps its own on any other picture (score cards, template circles, the
// history), which stays light in every theme.
Orvel::Core::ThemeSystem::Screen ThemedScreen(const std::string& name, GameObject* root,
                                              const InterfaceKit& kit) {
    Orvel::Core::ThemeSystem::Screen screen;
    screen.name = name;
    // The true argument takes in inactive children too, so popups and panels hidden during the
    // build are coloured as well. A picture without a role is left out and keeps its colours.
    for (Platform::Image* image : root->GetComponentsInChildren<Platform::Image>(true)) {
        if (const ThemeRole* role = kit.RoleOf(image)) {
            switch (*role) {
                case ThemeRole::Panel:
                    screen.themeImages.emplace_back(image);
                    break;
                case ThemeRole::Button:
                    screen.themeImagesSpecial.emplace_back(image);
                    break;
                case ThemeRole::Backdrop:
                    screen.themeTransparent.emplace_back(image);
                    break;
            }
        }
    }
    for (Platform::Text* text : root->GetComponentsInChildren<Platform::Text>(true)) {
        const Platform::Image* under = nullptr;
        // Climbs from the text's own object and stops at the nearest picture, with the root as the
        // last object tried. A text in a button on a panel is therefore judged by the button, not
        // the panel.
        for (GameObject* object = text->gameObject(); object && !under;
             object = object == root ? nullptr : object->parent()) {
            under = object->GetComponent<Platform::Image>();
        }
        // No picture up to and including the root: the text stands directly on the camera's
        // background.
        if (!under) {
            screen.themeTextsSpecial.emplace_back(text);
        } else if (const ThemeRole* role = kit.RoleOf(under);
                   role && *role != ThemeRole::Backdrop) {
            // Reached for Panel and Button only. A text over a backdrop or over a picture without
            // a role is not recorded and keeps its own colour.
            screen.themeTexts.emplace_back(text);
        }
    }
    return screen;
}

// What the theme's colours make of the controls that draw themselves and of the pictures a
// theme record cannot hold (the corner preview is a small board).
struct ThemeExtras {
    // Weak references, since these controls may be destroyed while the manager goes on reporting
    // changes.
    std::vector<Platform::WeakRef<Platform::Slider>> sliders;
    std::vector<Platform::WeakRef<Platform::Image>> boards;

    void Apply(const ThemeLook& look) const {
        Platform::Slider::Colors colors;
        // Moves 22 percent of the way from the picture's colour to the text's, so the track stands
        // out a little on any theme. A channel of 1.0 against a text of 0.1 gives 1.0 - 0.22 * 0.9
        // = 0.802.
        colors.track = Platform::Color::Lerp(look.image, look.text, 0.22f);
        // The blend mixes alpha as well, so the track is made opaque again.
        colors.track.a = 1.0f;
        colors.fill = look.accent;
        colors.handle = look.text;
        colors.knob = look.imageSpecial;
        for (const auto& slider : sliders) {
            if (Platform::Slider* alive = slider.get()) {
                alive->colors = colors;
            }
        }
        for (const auto& board : boards) {
            if (Platform::Image* alive = board.get()) {
                alive->color = look.board;
            }
        }
    }
};

// Returns a pointer into the table itself, or null for a name it doesn't hold; callers skip the
// null case.
const ThemeLook* LookNamed(const std::string& name) {
    for (const ThemeLook& look : kThemeLooks) {
        if (name == look.name) {
            return &look;
        }
    }
    return nullptr;
}

}  // namespace

void ThemeScreen(InterfaceKit& kit, const std::string& name, GameObject* root,
                 GameObject* backAnimations) {
    auto* manager = kit.scene().FindFirst<Orvel::Core::ThemeSystem::ThemeManager>(
        Platform::FindInactive::Include);
    // A scene without themes or a screen that was not built is passed over quietly.
    if (!manager || !root) {
        return;
    }
    // The name is the key: a second call for the same screen rebuilds its record instead of adding
    // another, which is how elements created since the first call get picked up.
    for (Orvel::Core::ThemeSystem::Screen& screen : manager->screens) {
        if (screen.name == name) {
            screen = ThemedScreen(name, root, kit);
            // Set after the assignment above, which replaces the whole record.
            screen.backAnimations = Platform::WeakRef<GameObject>(backAnimations);
            return;
        }
    }
    manager->screens.push_back(ThemedScreen(name, root, kit));
    manager->screens.back().backAnimations = Platform::WeakRef<GameObject>(backAnimations);
}

// Only registers the function. It is not run for the theme already in use, so a caller who needs
// the colours before the next change must apply them itself.
void FollowThemeLook(InterfaceKit& kit, std::function<void(const ThemeLook&)> apply) {
    auto* manager = kit.scene().FindFirst<Orvel::Core::ThemeSystem::ThemeManager>(
        Platform::FindInactive::Include);
    if (!manager || !apply) {
        return;
    }
    manager->onChangeTheme.AddAuthoredListener([apply](const std::string& name) {
        if (const ThemeLook* look = LookNamed(name)) {
            apply(*look);
        }
    });
}

void Themes(InterfaceKit& kit, const InterfaceParts& ui, GameObject* consent, SceneAssets& assets,
            const BoardTiles& tiles, MM::MapManager& map, Platform::Camera& camera) {
    using namespace Orvel::Core::ThemeSystem;
    auto* manager = kit.scene().CreateObject("ThemeManager")->AddComponent<ThemeManager>();
    for (const ThemeLook& look : kThemeLooks) {
        ThemeTemplate theme;
        theme.name = look.name;
        theme.used = true;
        theme.colorCamera = look.camera;
        theme.colorTransparent = look.transparent;
        theme.colorImage = look.image;
        theme.colorImageSpecial = look.imageSpecial;
        theme.colorText = look.text;
        theme.colorTextSpecial = look.textSpecial;
        // The first theme reuses the board's existing back tile; the others get a tile of their
        // own in the look's board colour. The test compares addresses, so the loop has to go over
        // the table by reference: a copy would not match.
        theme.mapTile = &look == &kThemeLooks[0]
                            ? tiles.back
                            : assets.MakeTile(std::string("Back ") + look.name, look.board,
                                              kit.sprites().Get("Tiles/Back"));
        manager->themes.push_back(theme);
    }
    // ThemedScreen uses each root without a null check, so all seven must exist before this call.
    const std::array<std::pair<const char*, GameObject*>, 7> screens{{
        {"Menu", ui.menuScreen},
        {"Match", ui.matchScreen},
        {"Config", ui.configScreen},
        {"Settings", ui.settingsScreen},
        {"Finish", ui.finishScreen},
        {"Pause", ui.pausePopup},
        {"Consent", consent},
    }};
    for (const auto& [name, root] : screens) {
        manager->screens.push_back(ThemedScreen(name, root, kit));
    }
    manager->camera = &camera;
    MM::MapManager* board = &map;
    // The map is kept as a plain pointer and must live as long as the manager applies themes.
    manager->onApplyTheme.AddAuthoredListener(
        [board](const ThemeTemplate& theme) { board->InitMap(theme.mapTile); });
    manager->applyAtStart = true;
    manager->usePreferences = true;
    // Also needed before the change listener below has run for the first time.
    LocalizedText* label = ui.themeName;
    // A key that exists until the stored theme is applied on the first frame.
    label->LocalizationKey = std::string("Settings/Theme") + kThemeLooks[0].name;
    ThemeExtras extras;
    // Only these two screens are searched for sliders; one placed elsewhere would need its root
    // added here.
    for (GameObject* root : {ui.configScreen, ui.settingsScreen}) {
        for (Platform::Slider* slider : root->GetComponentsInChildren<Platform::Slider>(true)) {
            extras.sliders.emplace_back(slider);
        }
    }
    // Without a child of this name the preview is simply not coloured.
    if (GameObject* corners = ui.configScreen->FindChild("Corners")) {
        extras.boards.emplace_back(corners->GetComponent<Platform::Image>());
    }
    // The extras are copied into the listener, so they must be complete by now; anything added
    // later would not be seen.
    manager->onChangeTheme.AddAuthoredListener([label, extras](const std::string& name) {
        label->LocalizationKey = "Settings/Theme" + name;
        // The key is changed first, then the label is translated again, so the new theme's name
        // shows at once. Each theme name needs an entry under Settings/Theme.
        label->Localize();
        if (const ThemeLook* look = LookNamed(name)) {
            extras.Apply(*look);
        }
    });
}

}  // namespace ZoneControl::Scenes::Builders
