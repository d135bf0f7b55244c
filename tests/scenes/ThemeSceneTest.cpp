#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSteps.h"
#include "board/MapManager.h"
#include "core/themes/ThemeManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::ThemeSystem::ThemeManager;
using SceneSteps::Press;

namespace {

// What a theme changes, as the player sees it.
struct Look {
    Platform::Color camera;
    Platform::Color menu;
    std::string board;  // the background tile of the board's first cell
    std::string label;  // the theme's name on the settings screen

    bool operator==(const Look&) const = default;
};

// A drawn game scene over `store`, past its first frame.
class ThemedGame {
public:
    explicit ThemedGame(Platform::PreferenceStore& store) {
        Platform::Time::Reset();
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }

    Look Seen() const {
        const Platform::TileRef tile = game.map->layer_map->GetTile({0, 0, 0});
        return {game.camera->backgroundColor,
                Element("MenuScreen")->GetComponent<Platform::Image>()->color,
                tile ? tile->name : "",
                Element("ThemeChooser")->FindChild("Theme")->GetComponent<Platform::Text>()->text};
    }

    // Shown or hidden.
    Platform::GameObject* Element(const std::string& name) const {
        return game.canvas->gameObject()->FindChild(name);
    }

    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene};
};

// The next theme from the settings screen recolours the camera, the screens (hidden ones too)
// and the board, and the next start of the game shows it again.
TEST(ThemeSceneTest, TheChosenThemeRecoloursTheGameAndSurvivesARestart) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("ThemeDark", 1);  // bought in the shop
    Look chosen;
    {
        ThemedGame run(store);
        const Look first = run.Seen();
        EXPECT_EQ(first.label, "Light");
        Press(run.scene, "SettingsButton");
        ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "SettingsScreen"));
        Press(run.scene, "NextThemeButton");
        chosen = run.Seen();
        EXPECT_EQ(chosen.label, "Dark");
        EXPECT_NE(chosen.camera, first.camera);
        EXPECT_NE(chosen.menu, first.menu);
        EXPECT_NE(chosen.board, first.board);
        EXPECT_EQ(store.GetInt("themeID", -1), 1);
    }
    ThemedGame again(store);
    EXPECT_EQ(again.Seen(), chosen);
}

// Themes removed since the choice was stored leave an index that names none.
TEST(ThemeSceneTest, AStoredThemeOutsideTheListStartsWithTheFirst) {
    SceneSteps::ForgetStore forget;
    for (const int stored : {3, 99, -1}) {
        Platform::MemoryPreferenceStore store;
        store.SetInt("themeID", stored);
        ThemedGame run(store);
        ThemeManager* themes = ThemeManager::instance();
        ASSERT_NE(themes, nullptr);
        EXPECT_EQ(themes->currentID, 0) << stored;
        EXPECT_EQ(run.game.camera->backgroundColor, themes->themes[0].colorCamera) << stored;
        EXPECT_EQ(run.Seen().label, "Light") << stored;
    }
}

// In every theme, each screen around the board follows it: the panels, buttons and texts of
// menus, settings, configuration, popups and consent, the colour picker, the slider tracks and
// the corner preview (a small board, in the board's colour).
TEST(ThemeSceneTest, EveryScreenAroundTheBoardFollowsEachTheme) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    ThemedGame run(store);
    ThemeManager* themes = ThemeManager::instance();
    ASSERT_NE(themes, nullptr);
    std::vector<Platform::Slider::Colors> trackColours;
    int buttonsSeen = 0;
    for (std::size_t id = 0; id < themes->themes.size(); ++id) {
        themes->ApplyTheme(static_cast<int>(id), false);
        const auto& theme = themes->themes[id];
        const std::string name = theme.name;
        // The window (or the whole screen) of each, and everything on it.
        for (const char* window :
             {"MenuScreen", "SettingsScreen", "ConfigScreen", "PausePopup/Window",
              "LeaveMatchPopup/Window", "QuitPopup/Window", "ConsentPanel/Window"}) {
            std::string path = window;
            Platform::GameObject* object = nullptr;
            if (const auto slash = path.find('/'); slash != std::string::npos) {
                object = run.Element(path.substr(0, slash))->FindChild(path.substr(slash + 1));
            } else {
                object = run.Element(path);
            }
            ASSERT_NE(object, nullptr) << window;
            EXPECT_EQ(object->GetComponent<Platform::Image>()->color, theme.colorImage)
                << name << ": " << window;
            for (Platform::Button* button :
                 object->GetComponentsInChildren<Platform::Button>(true)) {
                auto* image = button->GetComponent<Platform::Image>();
                if (image && image->sprite == nullptr && !image->gameObject()->FindChild("Label")) {
                    continue;  // the colour slots' and picker cells' own looks
                }
                if (image && button->gameObject()->FindChild("Label")) {
                    ++buttonsSeen;
                    EXPECT_EQ(image->color, theme.colorImageSpecial)
                        << name << ": " << button->gameObject()->name();
                    EXPECT_EQ(button->gameObject()
                                  ->FindChild("Label")
                                  ->GetComponent<Platform::Text>()
                                  ->color,
                              theme.colorText)
                        << name << ": " << button->gameObject()->name();
                }
            }
        }
        EXPECT_EQ(run.Element("TemplatePicker")->GetComponent<Platform::Image>()->color,
                  theme.colorImageSpecial)
            << name;
        const Platform::Slider* volume =
            run.Element("SoundVolumeSlider")->GetComponent<Platform::Slider>();
        EXPECT_EQ(run.Element("PlayersSlider")->GetComponent<Platform::Slider>()->colors,
                  volume->colors)
            << name;
        EXPECT_EQ(volume->colors.handle, theme.colorText) << name;
        trackColours.push_back(volume->colors);
        const Platform::TileRef board = theme.mapTile;
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(run.Element("Corners")->GetComponent<Platform::Image>()->color, board->color)
            << name;
    }
    EXPECT_GT(buttonsSeen, 3 * 20);
    ASSERT_EQ(trackColours.size(), themes->themes.size());
    ASSERT_GE(trackColours.size(), 3u);
    for (std::size_t i = 1; i < trackColours.size(); ++i) {
        EXPECT_NE(trackColours[i - 1].track, trackColours[i].track) << i;
    }
}

}  // namespace
