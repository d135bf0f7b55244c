#include "scenes/ThemeBuilder.h"

#include <array>
#include <string>
#include <utility>

#include "core/localization/LocalizedText.h"
#include "core/themes/Screen.h"
#include "core/themes/ThemeManager.h"
#include "core/themes/ThemeTemplate.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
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
        for (GameObject* object = text->gameObject(); object && !under;
             object = object == root ? nullptr : object->parent()) {
            under = object->GetComponent<Platform::Image>();
        }
        if (!under) {
            screen.themeTextsSpecial.emplace_back(text);
        } else if (const ThemeRole* role = kit.RoleOf(under);
                   role && *role != ThemeRole::Backdrop) {
            screen.themeTexts.emplace_back(text);
        }
    }
    return screen;
}

}  // namespace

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
        theme.mapTile = &look == &kThemeLooks[0]
                            ? tiles.back
                            : assets.MakeTile(std::string("Back ") + look.name, look.board,
                                              kit.sprites().Get("Tiles/Back"));
        manager->themes.push_back(theme);
    }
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
    manager->map = &map;
    manager->applyAtStart = true;
    manager->usePreferences = true;
    LocalizedText* label = ui.themeName;
    // A key that exists until the stored theme is applied on the first frame.
    label->LocalizationKey = std::string("Settings/Theme") + kThemeLooks[0].name;
    manager->onChangeTheme.AddAuthoredListener([label](const std::string& name) {
        label->LocalizationKey = "Settings/Theme" + name;
        label->Localize();
    });
}

}  // namespace ZoneControl::Scenes::Builders
