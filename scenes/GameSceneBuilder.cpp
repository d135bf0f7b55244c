#include "scenes/GameSceneBuilder.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/ActionHistory.h"
#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "core/SettingManager.h"
#include "core/StateButton.h"
#include "core/StateComponent.h"
#include "core/StateManager.h"
#include "core/ads/AdsController.h"
#include "core/ads/AdsSettings.h"
#include "core/ads/DummyAd.h"
#include "core/ads/PolicyButton.h"
#include "core/ads/PolicyChecker.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizationSelector.h"
#include "core/localization/LocalizedText.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/CancelTrigger.h"
#include "core/screens/ScreenManager.h"
#include "core/sound/MySound.h"
#include "core/sound/SoundController.h"
#include "core/themes/Screen.h"
#include "core/themes/ThemeManager.h"
#include "core/themes/ThemeSelectorUI.h"
#include "core/themes/ThemeTemplate.h"
#include "core/ui/CountPanel.h"
#include "core/ui/DuoToggleUI.h"
#include "match/DiceManager.h"
#include "match/GameConfigSelector.h"
#include "match/GameManager.h"
#include "match/LocationSelectPanel.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateList.h"
#include "match/PlayerTemplateSelector.h"
#include "match/SliderTextMapSize.h"
#include "match/SliderTextValue.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/BorrowedPreferenceStore.h"
#include "scenes/MatchFlow.h"
#include "scenes/MatchSounds.h"
#include "scenes/QuickPopup.h"
#include "scenes/QuickTweenScreen.h"
#include "scenes/SceneAssets.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
namespace MM = Orvel::MultiMap;
using Orvel::Core::SettingManager;
using Orvel::Core::StateManager;
using Orvel::Core::States;
using Orvel::Core::LocalizationSystem::LocalizedText;
using Orvel::Core::SoundSystem::MySound;
using Orvel::Core::SoundSystem::SoundController;
using Orvel::Core::UIControls::CountPanel;
using Orvel::Core::UIControls::DuoToggleUI;
using Orvel::ScreenSystem::BaseScreen;
using Orvel::ScreenSystem::ScreenManager;
using Platform::Color;
using Platform::GameObject;
using Platform::Scene;
using Platform::Vec2;

namespace {

constexpr int kSlots = 4;
constexpr int kStartLives = 3;
constexpr const char* kClickSound = "Click";
constexpr int kVolumeSteps = 10;
// The keyed sounds of the game, each in resources/Sounds under its key.
constexpr std::array<const char*, 5> kSoundKeys{{"Click", "Place", "Roll", "Skip", "Finish"}};

// The catalogue of player looks, in catalogue order: stored template choices are indexes into
// it, so entries are only ever added at the end.
struct PlayerLook {
    const char* name;
    Color color;
};
constexpr std::array<PlayerLook, 8> kLooks{{
    {"Red", {0.835f, 0.369f, 0.0f, 1.0f}},
    {"Blue", {0.0f, 0.447f, 0.698f, 1.0f}},
    {"Green", {0.0f, 0.620f, 0.451f, 1.0f}},
    {"Yellow", {0.941f, 0.894f, 0.259f, 1.0f}},
    {"Pink", {0.8f, 0.475f, 0.655f, 1.0f}},
    {"Sky", {0.337f, 0.706f, 0.914f, 1.0f}},
    {"Orange", {0.902f, 0.624f, 0.0f, 1.0f}},
    {"Grey", {0.431f, 0.431f, 0.431f, 1.0f}},
}};

// The colour themes, the first being the look the game is built with.
struct ThemeLook {
    const char* name;  // also names the label's key, "Settings/Theme" + name
    Color camera;
    Color transparent;
    Color image;
    Color imageSpecial;
    Color text;
    Color textSpecial;
    Color board;
};
// Stored choices are indexes: themes are only ever added at the end.
constexpr std::array<ThemeLook, 3> kThemeLooks{{
    {"Light",
     {0.16f, 0.2f, 0.27f, 1.0f},
     {0.0f, 0.0f, 0.0f, 0.55f},
     {0.97f, 0.96f, 0.93f, 1.0f},
     {0.96f, 0.96f, 0.96f, 1.0f},
     {0.0f, 0.0f, 0.0f, 1.0f},
     {0.95f, 0.95f, 0.92f, 1.0f},
     {0.93f, 0.93f, 0.9f, 1.0f}},
    {"Dark",
     {0.07f, 0.08f, 0.1f, 1.0f},
     {0.0f, 0.0f, 0.0f, 0.7f},
     {0.14f, 0.15f, 0.18f, 1.0f},
     {0.3f, 0.32f, 0.38f, 1.0f},
     {0.93f, 0.93f, 0.9f, 1.0f},
     {0.93f, 0.93f, 0.9f, 1.0f},
     {0.5f, 0.52f, 0.57f, 1.0f}},
    {"Sand",
     {0.33f, 0.24f, 0.15f, 1.0f},
     {0.15f, 0.09f, 0.03f, 0.6f},
     {0.95f, 0.89f, 0.76f, 1.0f},
     {1.0f, 0.97f, 0.9f, 1.0f},
     {0.24f, 0.16f, 0.08f, 1.0f},
     {0.98f, 0.94f, 0.85f, 1.0f},
     {0.96f, 0.88f, 0.72f, 1.0f}},
}};

Color Shade(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Sprites are only looked up for a scene that is drawn.
struct SpriteSource {
    bool load = false;
    const Platform::Sprite* Get(const std::string& path) const {
        return load ? Platform::Resources::LoadSprite("Sprites/" + path) : nullptr;
    }
};

// ---------------------------------------------------------------------------------------------
// Interface helpers: rectangles in canvas units of the 1080 x 1920 reference layout.

struct Box {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 100.0f};
};

Box At(float x, float y, float width, float height) {
    return Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
}

Box Fill() {
    return Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

// What a theme does with a picture of the interface; pictures with no role keep their colour.
enum class ThemeRole { Panel, Button, Backdrop };

class InterfaceKit {
public:
    InterfaceKit(Scene& scene, const SpriteSource& sprites) : scene_(scene), sprites_(sprites) {}

    GameObject* Object(const std::string& name, GameObject* parent, const Box& box) {
        GameObject* object = scene_.CreateObject(name, parent);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->anchorMin = box.anchorMin;
        rect->anchorMax = box.anchorMax;
        rect->sizeDelta = box.size;
        rect->anchoredPosition(box.position);
        return object;
    }

    Platform::Image* Image(GameObject* object, const std::string& sprite, Color color) {
        auto* image = object->AddComponent<Platform::Image>();
        image->sprite = sprite.empty() ? nullptr : sprites_.Get(sprite);
        image->color = color;
        return image;
    }

    Platform::Text* Text(GameObject* parent, const std::string& name, const Box& box,
                         const std::string& key, int fontSize,
                         Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter) {
        GameObject* object = Object(name, parent, box);
        auto* text = object->AddComponent<Platform::Text>();
        text->fontSize = fontSize;
        text->alignment = alignment;
        text->raycastTarget = false;
        if (!key.empty()) {
            object->AddComponent<LocalizedText>()->LocalizationKey = key;
        }
        return text;
    }

    // A press plays the keyed `sound`; null for none.
    Platform::Button* Button(GameObject* parent, const std::string& name, const Box& box,
                             const std::string& key, int fontSize = 40,
                             const char* sound = kClickSound) {
        GameObject* object = Object(name, parent, box);
        Mark(Image(object, "UI/Button", {0.96f, 0.96f, 0.96f, 1.0f}), ThemeRole::Button);
        auto* button = object->AddComponent<Platform::Button>();
        if (!key.empty()) {
            Text(object, "Label", Fill(), key, fontSize);
        }
        if (sound) {
            auto* press = object->AddComponent<MySound>();
            press->isButton = true;
            press->key = sound;
        }
        return button;
    }

    Platform::Slider* Slider(GameObject* parent, const std::string& name, const Box& box, float min,
                             float max) {
        GameObject* object = Object(name, parent, box);
        Image(object, "UI/Panel", {0.85f, 0.85f, 0.85f, 1.0f});
        auto* slider = object->AddComponent<Platform::Slider>();
        slider->wholeNumbers(true);
        slider->maxValue(max);
        slider->minValue(min);
        return slider;
    }

    // A full-screen panel with a plain background.
    GameObject* Screen(const std::string& name, GameObject* parent, Color background) {
        GameObject* screen = Object(name, parent, Fill());
        Mark(Image(screen, "", background), ThemeRole::Panel);
        return screen;
    }

    void Mark(const Platform::Image* image, ThemeRole role) { roles_[image] = role; }
    const ThemeRole* RoleOf(const Platform::Image* image) const {
        const auto found = roles_.find(image);
        return found == roles_.end() ? nullptr : &found->second;
    }

    Scene& scene() { return scene_; }
    const SpriteSource& sprites() const { return sprites_; }

private:
    Scene& scene_;
    const SpriteSource& sprites_;
    std::map<const Platform::Image*, ThemeRole> roles_;
};

// ---------------------------------------------------------------------------------------------
// Parts of the scene.

struct BoardTiles {
    Platform::TileRef back = nullptr;
    Platform::TileRef selection = nullptr;
    Platform::TileRef diagonals = nullptr;
    Platform::TileRef white = nullptr;
    Platform::TileRef debug = nullptr;
};

BoardTiles MakeBoardTiles(SceneAssets& assets, const SpriteSource& sprites) {
    BoardTiles tiles;
    tiles.back = assets.MakeTile("Back", kThemeLooks[0].board, sprites.Get("Tiles/Back"));
    tiles.selection = assets.MakeTile("Selection", Color::White(), sprites.Get("Tiles/Selection"));
    tiles.diagonals =
        assets.MakeTile("Diagonals", {1.0f, 1.0f, 1.0f, 0.5f}, sprites.Get("Tiles/Diagonals"));
    tiles.white = assets.MakeTile("White", Color::White(), sprites.Get("Tiles/White"));
    tiles.debug = assets.MakeTile("Debug", {1.0f, 0.0f, 1.0f, 1.0f}, sprites.Get("Tiles/Debug"));
    return tiles;
}

ZC::PlayerTemplateScriptable::Catalogue MakeCatalogue(SceneAssets& assets,
                                                      const SpriteSource& sprites) {
    ZC::PlayerTemplateScriptable::Catalogue catalogue;
    for (const PlayerLook& look : kLooks) {
        const std::string name = look.name;
        ZC::PlayerTemplateScriptable* entry = assets.MakeTemplate(name);
        ZC::PlayerTemplate& data = entry->data;
        data.name = name;
        data.tile = assets.MakeTile(name, look.color, sprites.Get("Players/Tiles/" + name));
        data.marker = assets.MakeTile(name + " Marker", Shade(look.color, 0.75f),
                                      sprites.Get("Players/Markers/" + name));
        data.selector = assets.MakeTile(name + " Selector", look.color,
                                        sprites.Get("Players/Selectors/" + name));
        data.tileSkins = {sprites.Get("Players/Icons/" + name)};
        data.markerSkins = {sprites.Get("Players/Markers/" + name)};
        data.scoreSelector = sprites.Get("Players/Lives/" + name);
        catalogue.push_back(entry);
    }
    return catalogue;
}

MM::MapManager* MakeBoard(Scene& scene, const BoardTiles& tiles) {
    GameObject* boardObject = scene.CreateObject("Board");
    auto* map = boardObject->AddComponent<MM::MapManager>();
    GameObject* gridObject = scene.CreateObject("Grid", boardObject);
    map->grid = gridObject->AddComponent<Platform::Grid>();
    // Bottom first: background, territory, markers, the rectangle, its hatching, debug marks.
    struct LayerSlot {
        const char* name;
        Platform::TileLayer* MM::MapManager::*field;
        int order;
    };
    const std::array<LayerSlot, 6> layers{{
        {"Map", &MM::MapManager::layer_map, 0},
        {"Players", &MM::MapManager::layer_players, 1},
        {"Markers", &MM::MapManager::layer_markers, 2},
        {"Selections", &MM::MapManager::layer_selections, 3},
        {"Mask", &MM::MapManager::layer_mask, 4},
        {"Debug", &MM::MapManager::layer_debug, 5},
    }};
    for (const LayerSlot& slot : layers) {
        auto* layer =
            scene.CreateObject(slot.name, gridObject)->AddComponent<Platform::TileLayer>();
        layer->sortingOrder = slot.order;
        map->*(slot.field) = layer;
    }
    map->tile_Selection = tiles.selection;
    map->tile_Diagonals = tiles.diagonals;
    // The theme sets the background on the first frame; an undrawn board falls back to tile_Back.
    map->tile_Map = nullptr;
    map->tile_Back = tiles.back;
    map->tile_White = tiles.white;
    map->debug_1 = tiles.debug;
    // The match drags only the rectangle; territory drag and the editing aids stay off.
    map->isMove = false;
    map->moveSelection = true;
    map->moveSelectionByTile = true;
    map->canEdit = false;
    map->canKill = false;
    map->moveByMask = false;
    return map;
}

// One score entry per slot. `ranked` entries carry a rank number and a layout weight.
void MakeScoreEntries(ZC::PlayerScorePanel& panel, InterfaceKit* kit, bool ranked) {
    Scene& scene = *panel.gameObject()->scene();
    for (int i = 0; i < kSlots; ++i) {
        ZC::PlayerScorePanel::PlayerScoreUI entry;
        const std::string name = "Entry " + std::to_string(i + 1);
        if (!kit) {
            entry.main = scene.CreateObject(name, panel.gameObject());
            entry.selector = scene.CreateObject("Selector", entry.main);
            entry.selector->SetActive(false);
            panel.playerScoreUIs.push_back(entry);
            continue;
        }
        entry.main = kit->Object(name, panel.gameObject(), At(0, 0, 240, 180));
        entry.main->AddComponent<Platform::LayoutElement>();
        // A light card of its own keeps the dark texts readable on any theme and under the
        // highlight alike.
        kit->Image(entry.main, "UI/Button", {0.96f, 0.96f, 0.96f, 1.0f});
        entry.selector = kit->Object("Selector", entry.main, Fill());
        // The button's picture has about the entry's proportions, so its corners stay round.
        kit->Image(entry.selector, "UI/Button", {1.0f, 0.85f, 0.2f, 1.0f});
        entry.selector->SetActive(false);
        // A finish row reads left to right across the screen; a match entry is a small tile.
        if (ranked) {
            entry.numberText = kit->Text(entry.main, "Place", At(-340, 0, 80, 80), "", 56);
        }
        GameObject* icon =
            kit->Object("Icon", entry.main, ranked ? At(-220, 0, 90, 90) : At(-60, 20, 80, 80));
        entry.playerImage = kit->Image(icon, "", Color::White());
        entry.scoreText = kit->Text(entry.main, "Score",
                                    ranked ? At(-40, 0, 200, 80) : At(50, 20, 120, 80), "", 48);
        entry.scoreText->text = "0";
        GameObject* lives =
            kit->Object("Lives", entry.main, ranked ? At(230, 0, 180, 50) : At(0, -55, 180, 50));
        auto* lifePanel = lives->AddComponent<CountPanel>();
        lifePanel->behaviour = CountPanel::Behaviour::SetActive;
        lifePanel->countValue = Orvel::Core::Helps::IntRange(kStartLives, kStartLives);
        for (int k = 0; k < kStartLives; ++k) {
            GameObject* heart = kit->Object("Life " + std::to_string(k + 1), lives,
                                            At(-60.0f + 60.0f * static_cast<float>(k), 0, 48, 48));
            kit->Image(heart, "UI/Heart", Color::White());
            lifePanel->objects.emplace_back(heart);
        }
        entry.lifePanel = lifePanel;
        panel.playerScoreUIs.push_back(entry);
    }
}

// The history's entry row: a number, the entry text and (when drawn) a background to stripe.
GameObject* MakeHistoryRow(Scene& scene, GameObject* templates, InterfaceKit* kit) {
    if (!kit) {
        // Nobody reads the rows of an undrawn history: a bare object costs the frame loop
        // nothing, while the entries themselves are still kept.
        return scene.CreateObject("HistoryRow", templates);
    }
    GameObject* row = kit->Object("HistoryRow", templates, At(0, 0, 1000, 70));
    kit->Image(row, "", {0.97f, 0.97f, 0.97f, 1.0f});
    row->AddComponent<Platform::LayoutElement>()->preferredHeight = 70;
    kit->Text(row, "Number", At(-440, 0, 100, 70), "", 36);
    kit->Text(row, "Entry", At(60, 0, 880, 70), "", 36, Platform::TextAnchor::MiddleLeft);
    return row;
}

// Everything a drawn scene adds: camera, canvas, the screen stack and its screens.
struct InterfaceParts {
    GameObject* screens = nullptr;  // the screen stack's object on the canvas
    ScreenManager* screenManager = nullptr;
    GameObject* menuScreen = nullptr;
    GameObject* configScreen = nullptr;
    GameObject* settingsScreen = nullptr;
    GameObject* matchScreen = nullptr;
    GameObject* finishScreen = nullptr;
    GameObject* pausePopup = nullptr;
    GameObject* historyPanel = nullptr;
    BaseScreen* menu = nullptr;
    BaseScreen* config = nullptr;
    BaseScreen* settings = nullptr;
    BaseScreen* match = nullptr;
    BaseScreen* finish = nullptr;
    Orvel::ScreenSystem::Popup* pause = nullptr;
    Platform::Button* pauseButton = nullptr;
    Platform::Button* privacyButton = nullptr;  // opens the consent question again
    LocalizedText* themeName = nullptr;         // the settings' label of the current theme
};

// A press asks the state machine for `state`, after the press's other listeners.
void ActivatesState(Platform::Button* button, States state) {
    auto* trigger = button->gameObject()->AddComponent<Orvel::Core::StateButton>();
    trigger->state = state;
    button->onClick.AddAuthoredListener([trigger] { trigger->Activate(); });
}

// A cancel (back) input on any element of the screen presses `button`.
void CancelsWith(BaseScreen* screen, Platform::Button* button) {
    screen->cancelSelection = button;
    for (Platform::Selectable* element :
         screen->gameObject()->GetComponentsInChildren<Platform::Selectable>(true)) {
        element->gameObject()->AddComponent<Orvel::ScreenSystem::CancelTrigger>();
    }
}

void BuildMatchButtons(InterfaceKit& kit, InterfaceParts& ui, ZC::GameManager& gameManager,
                       ZC::PlayerManager& playerManager) {
    // The roll sounds on its own; the placement sounds when the score goes up.
    gameManager.bntDiceGo = kit.Button(ui.matchScreen, "RollButton", At(-270, -640, 480, 120),
                                       "Match/Roll", 40, "Roll");
    gameManager.btnConfirm = kit.Button(ui.matchScreen, "ConfirmButton", At(270, -640, 480, 120),
                                        "Match/Confirm", 40, nullptr);
    // The rectangle keeps the dice's width and height, so the match has no rotate button.
    gameManager.btnHistory =
        kit.Button(ui.matchScreen, "HistoryButton", At(0, -800, 480, 100), "Match/History");
    ui.pauseButton =
        kit.Button(ui.matchScreen, "PauseButton", At(-390, -800, 220, 100), "Match/Pause");
    ActivatesState(ui.pauseButton, States::Pause);
    ZC::PlayerManager* players = &playerManager;
    GameObject* historyPanel = ui.historyPanel;
    gameManager.bntDiceGo->onClick.AddAuthoredListener([players] { players->PlayerDices(); });
    gameManager.btnConfirm->onClick.AddAuthoredListener([players] { players->PlayerConfirm(); });
    gameManager.btnHistory->onClick.AddAuthoredListener(
        [historyPanel] { historyPanel->SetActive(!historyPanel->activeSelf()); });
    gameManager.bntDiceGo->interactable = false;
    gameManager.btnConfirm->interactable = false;
}

void BuildMenuScreen(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow) {
    kit.Text(ui.menuScreen, "Title", At(0, 500, 1000, 160), "Menu/Title", 96);
    MatchFlow* match = &flow;
    Platform::Button* fast =
        kit.Button(ui.menuScreen, "FastGameButton", At(0, 100, 640, 130), "Menu/FastGame");
    fast->onClick.AddAuthoredListener([match] { match->nextMatch = MatchFlow::MatchKind::Fast; });
    ActivatesState(fast, States::NewGame);
    ScreenManager* screens = ui.screenManager;
    BaseScreen* config = ui.config;
    BaseScreen* settings = ui.settings;
    kit.Button(ui.menuScreen, "CustomGameButton", At(0, -60, 640, 130), "Menu/CustomGame")
        ->onClick.AddAuthoredListener([screens, config] { screens->Show(config); });
    kit.Button(ui.menuScreen, "SettingsButton", At(0, -220, 640, 130), "Menu/Settings")
        ->onClick.AddAuthoredListener([screens, settings] { screens->Show(settings); });
}

void BuildFinishButtons(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow) {
    MatchFlow* match = &flow;
    Platform::Button* restart =
        kit.Button(ui.finishScreen, "RestartButton", At(0, -600, 640, 130), "Finish/Restart");
    restart->onClick.AddAuthoredListener(
        [match] { match->nextMatch = MatchFlow::MatchKind::Again; });
    ActivatesState(restart, States::NewGame);
    Platform::Button* menu =
        kit.Button(ui.finishScreen, "MenuButton", At(0, -760, 640, 130), "Finish/Menu");
    ActivatesState(menu, States::MainMenu);
    CancelsWith(ui.finish, menu);
}

// The pause: a dimmed match under a small window that goes on or back to the menu. Its title
// is the popup's message, set when the pause begins.
void BuildPausePopup(InterfaceKit& kit, InterfaceParts& ui) {
    ui.pausePopup = kit.Object("PausePopup", ui.screens, Fill());
    GameObject* backdrop = kit.Object("Backdrop", ui.pausePopup, Fill());
    kit.Mark(kit.Image(backdrop, "", {0.0f, 0.0f, 0.0f, 0.55f}), ThemeRole::Backdrop);
    GameObject* window = kit.Object("Window", ui.pausePopup, At(0, 0, 820, 620));
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(window, "Message", At(0, 190, 760, 120), "", 72);
    Platform::Button* resume =
        kit.Button(window, "ResumeButton", At(0, 10, 640, 130), "Pause/Continue");
    ActivatesState(resume, States::Resume);
    ActivatesState(kit.Button(window, "PauseMenuButton", At(0, -170, 640, 130), "Pause/Menu"),
                   States::MainMenu);
    ui.pause = ui.pausePopup->AddComponent<QuickPopup>();
    ui.pause->layerPriority = ScreenManager::LayerPriority::Popup;
    CancelsWith(ui.pause, resume);
}

// The consent question over everything else, with its own dimmed backdrop; hidden until the
// policy checker shows it.
GameObject* BuildConsentPanel(InterfaceKit& kit, GameObject* canvas) {
    GameObject* panel = kit.Object("ConsentPanel", canvas, Fill());
    kit.Mark(kit.Image(kit.Object("Backdrop", panel, Fill()), "", {0.0f, 0.0f, 0.0f, 0.55f}),
             ThemeRole::Backdrop);
    GameObject* window = kit.Object("Window", panel, At(0, 0, 960, 1120));
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(window, "Title", At(0, 450, 880, 120), "Consent/Title", 60);
    kit.Text(window, "Text", At(0, 110, 860, 520), "Consent/Text", 38);
    Platform::Button* accept =
        kit.Button(window, "AcceptButton", At(0, -250, 640, 130), "Consent/Accept");
    auto* consent = accept->gameObject()->AddComponent<Orvel::Core::AdsSystem::PolicyButton>();
    accept->onClick.AddAuthoredListener([consent, panel] {
        consent->Accept();
        panel->SetActive(false);
    });
    kit.Button(window, "DeclineButton", At(0, -420, 640, 130), "Consent/Decline")
        ->onClick.AddAuthoredListener([panel] {
            if (auto* ads = Orvel::Core::AdsSystem::AdsController::instance()) {
                ads->RejectGdprButton();
            }
            panel->SetActive(false);
        });
    panel->SetActive(false);
    return panel;
}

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

// The themes over every screen, the camera and the board; the stored choice is applied on the
// first frame. The screens have no background animations.
void BuildThemes(InterfaceKit& kit, const InterfaceParts& ui, GameObject* consent,
                 SceneAssets& assets, const BoardTiles& tiles, MM::MapManager& map,
                 Platform::Camera& camera) {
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

// The advert facade, kept across scene loads, with its stand-in adverts. No advert network is
// linked, so nothing shows them.
Orvel::Core::AdsSystem::AdsController* BuildAdsController(InterfaceKit& kit) {
    namespace Ads = Orvel::Core::AdsSystem;
    GameObject* root = kit.scene().CreateObject("AdsController");
    auto* controller = root->AddComponent<Ads::AdsController>();
    auto* settings = root->AddComponent<Ads::AdsSettings>();
    settings->applicationIdentifier = "zonecontrol";
    controller->adsSettings = settings;

    GameObject* dummies = kit.Object("DummyAds", root, Fill());
    auto* canvas = dummies->AddComponent<Platform::Canvas>();
    canvas->uiScaleMode = Platform::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080.0f, 1920.0f};
    canvas->matchWidthOrHeight = 0.5f;
    controller->dummyads = dummies;
    struct Slot {
        const char* name;
        Box box;
        Platform::WeakRef<Ads::DummyAd> Ads::AdsController::*field;
    };
    const std::array<Slot, 2> slots{{
        {"Banner", Box{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 90.0f}, {0.0f, 180.0f}},
         &Ads::AdsController::banner},
        {"FullBanner", Fill(), &Ads::AdsController::fullbanner},
    }};
    for (const Slot& slot : slots) {
        GameObject* panel = kit.Object(slot.name, dummies, slot.box);
        kit.Image(panel, "", {0.2f, 0.2f, 0.2f, 0.95f});
        auto* ad = panel->AddComponent<Ads::DummyAd>();
        ad->lblTimer = kit.Text(panel, "Timer", At(0, 0, 400, 100), "", 48);
        ad->lblTimer->color = Color::White();
        Platform::Button* close = kit.Button(
            panel, "CloseButton",
            Box{{1.0f, 1.0f}, {1.0f, 1.0f}, {-80.0f, -60.0f}, {120.0f, 100.0f}}, "Ads/Close", 28);
        close->onClick.AddAuthoredListener([ad] { ad->Close(); });
        ad->onClose.AddAuthoredListener(
            [controller](bool watched) { controller->DummyAdClosed(watched); });
        (controller->*slot.field) = ad;
        panel->SetActive(false);
    }
    return controller;
}

// One sound controller plays every keyed sound of the game as a one-shot on its own source.
SoundController* BuildSounds(Scene& scene) {
    GameObject* object = scene.CreateObject("SoundController");
    auto* source = object->AddComponent<Platform::AudioSource>();
    auto* sounds = object->AddComponent<SoundController>();
    sounds->commonSource = source;
    for (const char* key : kSoundKeys) {
        SoundController::Sound sound;
        sound.key = key;
        sound.type = SoundController::Sound::Type::sound;
        sound.volume = 1.0f;
        sound.audioClip = Platform::Resources::LoadAudioClip(std::string("Sounds/") + key);
        sounds->sounds.push_back(std::move(sound));
    }
    return sounds;
}

// The configuration screen: board size, player and human counts, a template slot per player
// with the template picker, and the corner chooser.
ZC::GameConfigSelector* BuildConfigScreen(InterfaceKit& kit, GameObject* templates,
                                          InterfaceParts& ui, MatchFlow& flow, MM::MapManager& map,
                                          ZC::PlayerManager& playerManager,
                                          const ZC::PlayerTemplate* emptyTemplate) {
    ui.configScreen = kit.Screen("ConfigScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* screen = ui.configScreen;
    kit.Text(screen, "Title", At(0, 820, 1000, 120), "Config/Title", 72);

    auto labelledSlider = [&](const std::string& name, const std::string& key, float y, float min,
                              float max, Platform::Text*& valueText) {
        kit.Text(screen, name + "Label", At(-250, y + 70, 500, 60), key, 40,
                 Platform::TextAnchor::MiddleLeft);
        valueText = kit.Text(screen, name + "Value", At(400, y, 160, 80), "", 44);
        return kit.Slider(screen, name + "Slider", At(-80, y, 760, 60), min, max);
    };
    Platform::Text* sizeText = nullptr;
    Platform::Text* totalText = nullptr;
    Platform::Text* splitText = nullptr;
    Platform::Slider* sizeSlider = labelledSlider(
        "MapSize", "Config/MapSize", 600, 0, static_cast<float>(map.mapSizes.size() - 1), sizeText);
    Platform::Slider* totalSlider =
        labelledSlider("Players", "Config/Players", 400, 2, 4, totalText);
    Platform::Slider* splitSlider = labelledSlider("Humans", "Config/Humans", 200, 0, 4, splitText);

    auto* mapSize = sizeSlider->gameObject()->AddComponent<ZC::SliderTextMapSize>();
    mapSize->slider = sizeSlider;
    mapSize->text = sizeText;
    mapSize->map = &map;
    auto* total = totalSlider->gameObject()->AddComponent<ZC::SliderTextValue>();
    total->slider = totalSlider;
    total->text = totalText;
    total->changeMax = splitSlider;
    auto* split = splitSlider->gameObject()->AddComponent<ZC::SliderTextValue>();
    split->slider = splitSlider;
    split->text = splitText;
    split->useSplitValue = true;

    // The template picker: a cell per template and one for "no template".
    GameObject* pickerPanel = kit.Object("TemplatePicker", screen, At(0, 0, 1000, 260));
    kit.Image(pickerPanel, "", Color::White());
    GameObject* pickerContent = kit.Object("Content", pickerPanel, At(0, 0, 980, 120));
    auto* pickerRow = pickerContent->AddComponent<Platform::HorizontalLayoutGroup>();
    pickerRow->spacing = 8;
    pickerRow->childForceExpandWidth = false;
    GameObject* cell = kit.Object("TemplateCell", templates, At(0, 0, 100, 100));
    kit.Image(cell, "UI/Circle", {0.85f, 0.85f, 0.85f, 1.0f});
    // "No template" shows the question mark; a template's icon covers it.
    kit.Text(cell, "Random", Fill(), "", 56)->text = "?";
    auto* cellElement = cell->AddComponent<ZC::PlayerTemplateElement>();
    cellElement->image = kit.Image(kit.Object("Icon", cell, Fill()), "", Color::White());
    cellElement->button = cell->AddComponent<Platform::Button>();
    cellElement->inList = true;
    auto* picker = pickerPanel->AddComponent<ZC::PlayerTemplateList>();
    picker->playerManager = &playerManager;
    picker->elementTemplate = cell;
    picker->content = pickerContent;
    picker->empty = emptyTemplate;
    picker->onSelect.AddAuthoredListener([pickerPanel] { pickerPanel->SetActive(false); });

    // One slot per player; a hidden slot gives its template back.
    kit.Text(screen, "ColoursLabel", At(-250, 80, 500, 60), "Config/Colors", 40,
             Platform::TextAnchor::MiddleLeft);
    GameObject* slotRow = kit.Object("TemplateSlots", screen, At(0, -20, 760, 140));
    auto* selector = slotRow->AddComponent<ZC::PlayerTemplateSelector>();
    std::vector<GameObject*> slotObjects;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot = kit.Object("Slot " + std::to_string(i + 1), slotRow,
                                      At(-270.0f + 180.0f * static_cast<float>(i), 0, 140, 140));
        kit.Image(slot, "UI/Circle", {0.85f, 0.85f, 0.85f, 1.0f});
        kit.Text(slot, "Random", Fill(), "", 64)->text = "?";
        GameObject* icon = kit.Object("Icon", slot, At(0, 0, 110, 110));
        auto* element = slot->AddComponent<ZC::PlayerTemplateElement>();
        element->image = kit.Image(icon, "", Color::White());
        element->button = slot->AddComponent<Platform::Button>();
        element->inList = false;
        element->emptyByDisable = true;
        element->button->onClick.AddAuthoredListener(
            [pickerPanel] { pickerPanel->SetActive(true); });
        picker->playerTemplates.push_back(element);
        slotObjects.push_back(slot);
    }
    // Drawn over the slots while open.
    pickerPanel->SetSiblingIndex(screen->childCount());
    pickerPanel->SetActive(false);

    // The corner chooser: spot i is corner i, clockwise from the lower left.
    kit.Text(screen, "CornersLabel", At(-250, -160, 500, 60), "Config/Corners", 40,
             Platform::TextAnchor::MiddleLeft);
    GameObject* picture = kit.Object("Corners", screen, At(0, -390, 360, 360));
    kit.Image(picture, "Tiles/Back", {0.9f, 0.9f, 0.86f, 1.0f});
    auto* corners = picture->AddComponent<ZC::LocationSelectPanel>();
    const std::array<Vec2, 4> spots{{{-130, -130}, {-130, 130}, {130, 130}, {130, -130}}};
    for (int i = 0; i < kSlots; ++i) {
        corners->locations.push_back(kit.Object("Spot " + std::to_string(i), picture,
                                                At(spots[static_cast<std::size_t>(i)].x,
                                                   spots[static_cast<std::size_t>(i)].y, 90, 90)));
    }
    for (int i = 0; i < kSlots; ++i) {
        GameObject* icon =
            kit.Object("Player " + std::to_string(i + 1),
                       corners->locations[static_cast<std::size_t>(i)], At(0, 0, 90, 90));
        kit.Image(icon, "UI/Circle", Color::White());
        kit.Text(icon, "Number", Fill(), "", 44)->text = std::to_string(i + 1);
        corners->players.push_back(icon);
    }
    // Under the picture, in a row: the labels are long in some languages.
    corners->btnTurnLeft =
        kit.Button(screen, "TurnLeftButton", At(-350, -655, 340, 100), "Config/TurnLeft", 30);
    corners->btnTurnRand =
        kit.Button(screen, "ShuffleButton", At(0, -655, 340, 100), "Config/Shuffle", 30);
    corners->btnTurnRight =
        kit.Button(screen, "TurnRightButton", At(350, -655, 340, 100), "Config/TurnRight", 30);

    // The player count decides how many corner icons and template slots show.
    totalSlider->onValueChanged.AddAuthoredListener([corners, slotObjects](float value) {
        const int count = static_cast<int>(value);
        corners->SetMax(count);
        for (std::size_t i = 0; i < slotObjects.size(); ++i) {
            slotObjects[i]->SetActive(static_cast<int>(i) < count);
        }
    });

    auto* config = screen->AddComponent<ZC::GameConfigSelector>();
    config->mapManager = &map;
    config->playerManager = &playerManager;
    config->mapSizeSlider = mapSize;
    config->totalSlider = total;
    config->splitSlider = split;
    config->playerTemplateSelector = selector;
    config->locationSelectPanel = corners;
    playerManager.configSelector = config;
    playerManager.playerTemplateList = picker;

    MatchFlow* match = &flow;
    Platform::Button* start =
        kit.Button(screen, "StartButton", At(250, -830, 420, 120), "Config/Start");
    start->onClick.AddAuthoredListener(
        [match] { match->nextMatch = MatchFlow::MatchKind::Configured; });
    ActivatesState(start, States::NewGame);
    ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(screen, "BackButton", At(-250, -830, 420, 120), "Config/Back");
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });

    auto* shown = screen->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    ui.config = shown;
    CancelsWith(shown, back);
    return config;
}

// The settings switches of the match: each shows its stored setting and changes it.
SettingManager* BuildSettingsScreen(InterfaceKit& kit, InterfaceParts& ui,
                                    ZC::PlayerManager& playerManager, SoundController& sounds) {
    ui.settingsScreen = kit.Screen("SettingsScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* screen = ui.settingsScreen;
    kit.Text(screen, "Title", At(0, 820, 1000, 120), "Settings/Title", 72);
    auto* settings = screen->AddComponent<SettingManager>();
    ZC::PlayerManager* players = &playerManager;
    struct Switch {
        const char* key;
        const char* label;
        void (ZC::PlayerManager::*set)(bool);
    };
    const std::array<Switch, 4> switches{{
        {"Animations", "Settings/Animations", &ZC::PlayerManager::configAnimations},
        {"AutoDices", "Settings/AutoDices", &ZC::PlayerManager::configAutoDices},
        {"Delays", "Settings/Delays", &ZC::PlayerManager::configDelays},
        {"AnimationsBack", "Settings/AnimationsBack", &ZC::PlayerManager::configAnimationBack},
    }};
    // One row per setting, a label on the left and its control on the right.
    constexpr float kRowStep = 140;
    float y = 580;
    for (const Switch& entry : switches) {
        kit.Text(screen, std::string(entry.key) + "Label", At(-200, y, 560, 100), entry.label, 44,
                 Platform::TextAnchor::MiddleLeft);
        GameObject* object =
            kit.Object(std::string(entry.key) + "Switch", screen, At(330, y, 260, 100));
        auto* toggle = object->AddComponent<DuoToggleUI>();
        toggle->btnOn = kit.Button(object, "On", Fill(), "Settings/On");
        toggle->btnOff = kit.Button(object, "Off", Fill(), "Settings/Off");
        auto set = entry.set;
        toggle->onSetOn.AddAuthoredListener([players, set] { (players->*set)(true); });
        toggle->onSetOff.AddAuthoredListener([players, set] { (players->*set)(false); });
        settings->settings.push_back({entry.key, toggle});
        y -= kRowStep;
    }
    // A choice among named values: the current one between a step back and a step on.
    struct Chooser {
        Platform::Text* value;
        Platform::Button* previous;
        Platform::Button* next;
    };
    auto chooserRow = [&](const std::string& name, const std::string& key) {
        kit.Text(screen, name + "Label", At(-200, y, 560, 100), key, 44,
                 Platform::TextAnchor::MiddleLeft);
        GameObject* row = kit.Object(name + "Chooser", screen, At(310, y, 420, 110));
        Chooser chooser;
        chooser.value = kit.Text(row, name, At(0, 0, 240, 110), "", 40);
        chooser.previous = kit.Button(row, "Previous" + name + "Button", At(-165, 0, 90, 110), "");
        kit.Text(chooser.previous->gameObject(), "Label", Fill(), "", 48)->text = "<";
        chooser.next = kit.Button(row, "Next" + name + "Button", At(165, 0, 90, 110), "");
        kit.Text(chooser.next->gameObject(), "Label", Fill(), "", 48)->text = ">";
        y -= kRowStep;
        return std::pair{row, chooser};
    };
    const auto [language, languageParts] = chooserRow("Language", "Settings/Language");
    auto* chooser = language->AddComponent<Orvel::Core::LocalizationSystem::LocalizationSelector>();
    chooser->localise = true;
    chooser->text = languageParts.value;
    chooser->btnPrev = languageParts.previous;
    chooser->btnNext = languageParts.next;

    // The theme's name is a table key, so the label follows the theme and the language alike;
    // the selector only steps.
    const auto [theme, themeParts] = chooserRow("Theme", "Settings/Theme");
    auto* themes = theme->AddComponent<Orvel::Core::ThemeSystem::ThemeSelectorUI>();
    themes->btnPrevious = themeParts.previous;
    themes->btnNext = themeParts.next;
    ui.themeName = themeParts.value->gameObject()->AddComponent<LocalizedText>();

    // The sound volume in tenths: a store write per step rather than per pixel of a drag, and
    // each step is heard at its new loudness.
    kit.Text(screen, "SoundVolumeLabel", At(-200, y, 560, 100), "Settings/SoundVolume", 44,
             Platform::TextAnchor::MiddleLeft);
    Platform::Slider* volume =
        kit.Slider(screen, "SoundVolumeSlider", At(0, y - 100, 760, 60), 0, kVolumeSteps);
    volume->SetValueWithoutNotify(
        std::round(SoundController::soundVolume() * static_cast<float>(kVolumeSteps)));
    SoundController* controller = &sounds;
    volume->onValueChanged.AddAuthoredListener([controller](float value) {
        SoundController::soundVolume(value / static_cast<float>(kVolumeSteps));
        controller->ReValueAllSounds();
        controller->Play(kClickSound);
    });

    // The consent question can be answered again at any time, as it promises.
    ui.privacyButton =
        kit.Button(screen, "PrivacyButton", At(0, -560, 640, 110), "Settings/Privacy");

    ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(screen, "BackButton", At(0, -720, 640, 120), "Settings/Back");
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    auto* shown = screen->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    ui.settings = shown;
    CancelsWith(shown, back);
    return settings;
}

// The game's states. Only the pause has a screen of its own: the full-screen states show
// theirs from their start hooks, which keeps a state's show from waiting on the hide of the
// one left.
void BuildStates(Scene& scene, GameObject& statesObject, StateManager& states, InterfaceParts& ui,
                 MatchFlow& flow, SoundController& sounds) {
    auto add = [&](States which, const char* name,
                   BaseScreen* panel = nullptr) -> Orvel::Core::State& {
        auto* component =
            scene.CreateObject(name, &statesObject)->AddComponent<Orvel::Core::StateComponent>();
        component->data.name = name;
        component->data.state = which;
        component->data.panel = panel;
        return component->data;
    };
    ScreenManager* screens = ui.screenManager;
    StateManager* machine = &states;
    MatchFlow* match = &flow;
    SoundController* sound = &sounds;
    BaseScreen* menu = ui.menu;
    BaseScreen* matchScreen = ui.match;
    BaseScreen* finish = ui.finish;
    Orvel::ScreenSystem::Popup* pause = ui.pause;

    add(States::MainMenu, "MainMenu").onStart.AddAuthoredListener([=] {
        match->StopMatch();
        Platform::Time::timeScale(1.0f);
        sound->StopAll();
        screens->HideAllAndShow(menu);
    });
    add(States::NewGame, "NewGame").onStart.AddAuthoredListener([=] {
        // A pause asked for as the match ended has no popup to resume from; a new match runs.
        Platform::Time::timeScale(1.0f);
        match->StartNextMatch();
        machine->ChangeState(States::Game);
    });
    add(States::Game, "Game").onStart.AddAuthoredListener([=] {
        screens->HideAllAndShow(matchScreen);
    });
    add(States::Pause, "Pause", pause).onStart.AddAuthoredListener([=] {
        pause->Message =
            Orvel::Core::LocalizationSystem::LocalizationManager::Localize("Pause/Title");
        // Game time stands: turns, rolls and the board's animations wait.
        Platform::Time::timeScale(0.0f);
        sound->PauseAll();
    });
    add(States::Resume, "Resume").onStart.AddAuthoredListener([=] {
        Platform::Time::timeScale(1.0f);
        sound->UnPauseAll();
        machine->ChangeStateNow(States::Game);
    });
    add(States::Finish, "Finish").onStart.AddAuthoredListener([=] {
        match->MatchFinished();
        screens->HideAllAndShow(finish);
    });
    // Leaving a state may ask for an advert (onAdsRequest); there is no advert broker to
    // answer it yet, so it stays unwired.
    states.UpdateStates();
}

}  // namespace

GameScene GameSceneBuilder::Build(Scene& scene, const GameSceneOptions& options) {
    BorrowedPreferenceStore::MakeCurrent(options.store);
    GameScene result;
    result.scene = &scene;
    SpriteSource sprites;
    sprites.load = options.buildInterface;
    {
        Platform::SceneBuild build(scene);

        // The camera maps the pointer onto the board every frame, drawn or not; first in the
        // scene, so it is found at once.
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag("MainCamera");
        result.camera = cameraObject->AddComponent<Platform::Camera>();
        result.camera->backgroundColor = {0.16f, 0.2f, 0.27f, 1.0f};
        // Next, so the screen's shape is applied before anything reads the pointer.
        auto* screenFit = scene.CreateObject("ScreenFit")->AddComponent<ScreenFit>();

        GameObject* assetsObject = scene.CreateObject("Assets");
        SceneAssets* assets = assetsObject->AddComponent<SceneAssets>();
        const BoardTiles tiles = MakeBoardTiles(*assets, sprites);
        const ZC::PlayerTemplateScriptable::Catalogue catalogue = MakeCatalogue(*assets, sprites);
        ZC::PlayerTemplate* emptyTemplate = assets->MakeEmptyTemplate();
        // Objects that are cloned at run time sit here, out of sight.
        GameObject* templates = scene.CreateObject("Templates");
        templates->SetActive(false);

        std::optional<InterfaceKit> kit;
        InterfaceParts ui;
        GameObject* canvasObject = nullptr;
        GameObject* statesObject = nullptr;
        StateManager* states = nullptr;
        if (options.buildInterface) {
            kit.emplace(scene, sprites);
            scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
            // NOTE: ahead of the screen stack, so that the start state's request for the menu
            // is waiting when the stack takes its first turn: the menu is up on the first frame.
            statesObject = scene.CreateObject("States");
            states = statesObject->AddComponent<StateManager>();
            states->startState = States::MainMenu;
            canvasObject = scene.CreateObject("Canvas");
            canvasObject->AddComponent<Platform::RectTransform>();
            result.canvas = canvasObject->AddComponent<Platform::Canvas>();
            result.canvas->uiScaleMode = Platform::Canvas::ScaleMode::ScaleWithScreenSize;
            result.canvas->referenceResolution = {1080.0f, 1920.0f};
            result.canvas->matchWidthOrHeight = 0.5f;
            // The screens sit in one object of their own, so that the consent panel after it
            // stays above whichever screen comes up.
            ui.screens = kit->Object("Screens", canvasObject, Fill());
            ui.screenManager = ui.screens->AddComponent<ScreenManager>();
            ui.screenManager->instantCancelButton = true;
        }

        MM::MapManager* map = MakeBoard(scene, tiles);
        auto* botMind = scene.CreateObject("BotMind")->AddComponent<MM::BotMindManager>();
        botMind->mapManager = map;

        auto* gameManager = scene.CreateObject("GameManager")->AddComponent<ZC::GameManager>();
        auto* playerManager =
            scene.CreateObject("PlayerManager")->AddComponent<ZC::PlayerManager>();
        auto* flow = scene.CreateObject("MatchFlow")->AddComponent<MatchFlow>();

        // Screens of a drawn scene; the match screen holds the score panel, dice and history.
        GameObject* scoreHolder = nullptr;
        GameObject* finishHolder = nullptr;
        GameObject* diceHolder = nullptr;
        GameObject* historyHolder = nullptr;
        GameObject* historyContent = nullptr;
        Platform::Text* statusText = nullptr;
        std::array<Platform::Image*, 2> diceImages{};
        if (kit) {
            ui.menuScreen = kit->Screen("MenuScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
            ui.matchScreen = kit->Object("MatchScreen", ui.screens, Fill());
            ui.finishScreen = kit->Screen("FinishScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
            // Full-screen swaps need no animation.
            ui.menu = ui.menuScreen->AddComponent<BaseScreen>();
            ui.match = ui.matchScreen->AddComponent<BaseScreen>();
            ui.finish = ui.finishScreen->AddComponent<BaseScreen>();

            scoreHolder = kit->Object("ScorePanel", ui.matchScreen, At(0, 860, 1040, 180));
            auto* row = scoreHolder->AddComponent<Platform::HorizontalLayoutGroup>();
            row->spacing = 20;
            row->childControlWidth = true;
            row->childControlHeight = true;

            diceHolder = kit->Object("Dice", ui.matchScreen, At(0, -480, 300, 130));
            for (int i = 0; i < 2; ++i) {
                GameObject* die = kit->Object("Die " + std::to_string(i + 1), diceHolder,
                                              At(i == 0 ? -75.0f : 75.0f, 0, 120, 120));
                // The face's pips tell the value; a number over them would hide them.
                diceImages[static_cast<std::size_t>(i)] =
                    kit->Image(die, "Dice/Dice1", Color::White());
            }
            statusText = kit->Text(ui.matchScreen, "Status", At(0, -360, 1000, 70), "", 38);
            statusText->color = {0.95f, 0.95f, 0.92f, 1.0f};  // light on the dark backdrop

            ui.historyPanel = kit->Object("HistoryPanel", ui.matchScreen, At(0, 230, 1040, 1040));
            kit->Image(ui.historyPanel, "", {1.0f, 1.0f, 1.0f, 0.96f});
            kit->Text(ui.historyPanel, "Title", At(0, 470, 1000, 80), "History/Title", 48);
            historyContent = kit->Object("Content", ui.historyPanel, At(0, -40, 1000, 920));
            auto* list = historyContent->AddComponent<Platform::VerticalLayoutGroup>();
            list->childControlHeight = true;
            list->childForceExpandHeight = false;
            ui.historyPanel->SetActive(false);
            historyHolder = ui.matchScreen;

            kit->Text(ui.finishScreen, "Title", At(0, 760, 1000, 120), "finish", 72);
            finishHolder = kit->Object("FinishScorePanel", ui.finishScreen, At(0, 150, 900, 1000));
            auto* column = finishHolder->AddComponent<Platform::VerticalLayoutGroup>();
            column->spacing = 20;
            column->childControlWidth = true;
            column->childControlHeight = true;
        } else {
            scoreHolder = scene.CreateObject("ScorePanel");
            ui.finishScreen = scene.CreateObject("FinishScreen");
            finishHolder = scene.CreateObject("FinishScorePanel", ui.finishScreen);
            diceHolder = scene.CreateObject("Dice");
            historyHolder = scene.CreateObject("History");
            historyContent = scene.CreateObject("Content", historyHolder);
        }

        // Dice: one face set, two dice.
        auto* dice = diceHolder->AddComponent<ZC::DiceManager>();
        ZC::DiceManager::DiceSkin skin;
        skin.name = "Classic";
        for (int value = 1; value <= 6; ++value) {
            skin.sprites.push_back(sprites.Get("Dice/Dice" + std::to_string(value)));
        }
        dice->diceSkins.push_back(skin);
        for (std::size_t i = 0; i < 2; ++i) {
            ZC::DiceManager::Dice die;
            die.diceSkin = 0;
            die.diceImage = diceImages[i];
            dice->dices.push_back(die);
        }

        // Score panels: slot order during the match, ranked on the finish screen.
        auto* scorePanel = scoreHolder->AddComponent<ZC::PlayerScorePanel>();
        MakeScoreEntries(*scorePanel, kit ? &*kit : nullptr, false);
        scorePanel->useSortByScore = false;
        auto* finishPanel = finishHolder->AddComponent<ZC::PlayerScorePanel>();
        MakeScoreEntries(*finishPanel, kit ? &*kit : nullptr, true);
        finishPanel->useSortByScore = true;
        finishPanel->flexibleHeight = true;
        if (!kit) {
            // Ranked by the match flow at the finish; nobody looks at it.
            ui.finishScreen->SetActive(false);
        }

        // Action history.
        auto* history = historyHolder->AddComponent<MM::ActionHistory>();
        history->content = historyContent;
        history->elementTemplate = MakeHistoryRow(scene, templates, kit ? &*kit : nullptr);
        history->actionText = statusText;
        history->showDebugLogs = false;

        gameManager->map = map;
        gameManager->diceManager = dice;
        gameManager->playerManager = playerManager;

        playerManager->map = map;
        playerManager->botMind = botMind;
        playerManager->playerScorePanel = scorePanel;
        playerManager->finishPlayerScorePanel = finishPanel;
        playerManager->playerTemplates = catalogue;
        playerManager->stepDelay = 1.0f;

        flow->gameManager = gameManager;
        flow->playerManager = playerManager;
        flow->map = map;
        flow->boardCamera = result.camera;
        screenFit->canvas = result.canvas;
        screenFit->flow = flow;

        if (kit) {
            SoundController* sounds = BuildSounds(scene);
            BuildMatchButtons(*kit, ui, *gameManager, *playerManager);
            result.configSelector =
                BuildConfigScreen(*kit, templates, ui, *flow, *map, *playerManager, emptyTemplate);
            result.templateList = playerManager->playerTemplateList;
            result.settings = BuildSettingsScreen(*kit, ui, *playerManager, *sounds);
            BuildMenuScreen(*kit, ui, *flow);
            BuildFinishButtons(*kit, ui, *flow);
            BuildPausePopup(*kit, ui);
            CancelsWith(ui.match, ui.pauseButton);
            flow->configSelector = result.configSelector;
            flow->states = states;

            auto* matchSounds = sounds->gameObject()->AddComponent<MatchSounds>();
            matchSounds->playerManager = playerManager;
            flow->onMatchStarted.AddAuthoredListener([matchSounds] { matchSounds->Listen(); });
            playerManager->onFinish.AddAuthoredListener([sounds] { sounds->Play("Finish"); });

            GameObject* consent = BuildConsentPanel(*kit, canvasObject);
            BuildThemes(*kit, ui, consent, *assets, tiles, *map, *result.camera);
            ui.privacyButton->onClick.AddAuthoredListener([consent] { consent->SetActive(true); });
            result.ads = BuildAdsController(*kit);
            auto* policy = scene.CreateObject("PolicyChecker")
                               ->AddComponent<Orvel::Core::AdsSystem::PolicyChecker>();
            policy->policyPanel = consent;
            // The menu is seen first, and the question is up before a first tap is likely.
            policy->delay = 0.5f;

            BuildStates(scene, *statesObject, *states, ui, *flow, *sounds);
            playerManager->onFinish.AddAuthoredListener(
                [states] { states->ChangeState(States::Finish); });
            result.screens = ui.screenManager;
            result.states = states;
            result.sounds = sounds;
            result.policy = policy;
        } else {
            playerManager->onFinish.AddAuthoredListener([flow] { flow->MatchFinished(); });
        }

        result.assets = assets;
        result.flow = flow;
        result.map = map;
        result.botMind = botMind;
        result.history = history;
        result.dice = dice;
        result.gameManager = gameManager;
        result.playerManager = playerManager;
        result.scorePanel = scorePanel;
        result.finishScorePanel = finishPanel;
    }

    // The board starts at the remembered size, so a fast match does not overwrite the stored
    // choice with the first size of the list.
    MM::MapManager& map = *result.map;
    map.currentMapSize = map.savedMapSize();
    map.mapSize = map.mapSizes[static_cast<std::size_t>(map.currentMapSize)];
    if (options.fast) {
        ZC::PlayerManager::GameModeConfig& config = result.playerManager->currentConfig;
        config.useBotDices = false;
        config.useFastDices = true;
        config.usePlayerStepDelay = true;
        result.playerManager->stepDelay = 0.0f;
    }
    result.flow->FitBoardCamera();
    return result;
}

void GameSceneBuilder::Register(const GameSceneOptions& options) {
    Platform::SceneManager::Register(kBuildIndex, kSceneName,
                                     [options](Scene& scene) { Build(scene, options); });
}

GameScene GameScene::Find(Platform::Scene& scene) {
    using Platform::FindInactive;
    GameScene found;
    found.scene = &scene;
    found.assets = scene.FindFirst<SceneAssets>(FindInactive::Include);
    found.flow = scene.FindFirst<MatchFlow>(FindInactive::Include);
    found.map = scene.FindFirst<MM::MapManager>(FindInactive::Include);
    found.botMind = scene.FindFirst<MM::BotMindManager>(FindInactive::Include);
    found.history = scene.FindFirst<MM::ActionHistory>(FindInactive::Include);
    found.dice = scene.FindFirst<ZC::DiceManager>(FindInactive::Include);
    found.gameManager = scene.FindFirst<ZC::GameManager>(FindInactive::Include);
    found.playerManager = scene.FindFirst<ZC::PlayerManager>(FindInactive::Include);
    if (found.playerManager) {
        found.scorePanel = found.playerManager->playerScorePanel;
        found.finishScorePanel = found.playerManager->finishPlayerScorePanel;
        found.configSelector = found.playerManager->configSelector;
        found.templateList = found.playerManager->playerTemplateList;
    }
    found.settings = scene.FindFirst<SettingManager>(FindInactive::Include);
    found.camera = found.flow ? found.flow->boardCamera : nullptr;
    found.canvas = scene.FindFirst<Platform::Canvas>(FindInactive::Include);
    found.screens = scene.FindFirst<ScreenManager>(FindInactive::Include);
    found.states = scene.FindFirst<StateManager>(FindInactive::Include);
    found.sounds = scene.FindFirst<SoundController>(FindInactive::Include);
    found.ads = scene.FindFirst<Orvel::Core::AdsSystem::AdsController>(FindInactive::Include);
    found.policy = scene.FindFirst<Orvel::Core::AdsSystem::PolicyChecker>(FindInactive::Include);
    return found;
}

}  // namespace ZoneControl::Scenes
