#include "scenes/ConfigScreen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/MapManager.h"
#include "core/States.h"
#include "core/localization/LocalizedText.h"
#include "core/screens/ScreenManager.h"
#include "core/ui/DuoToggleUI.h"
#include "match/GameConfigSelector.h"
#include "match/LocationSelectPanel.h"
#include "match/MatchSettings.h"
#include "match/MatchSetup.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateList.h"
#include "match/PlayerTemplateSelector.h"
#include "match/SliderTextMapSize.h"
#include "match/SliderTextValue.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/MatchFlow.h"
#include "scenes/QuickTweenScreen.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/ScreenWiring.h"
#include "scenes/ShellTemplateDrop.h"

#include "app/DnDItem.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
namespace MM = Orvel::MultiMap;
namespace Model = ZoneControl::Model;
using Orvel::Core::States;
using Orvel::Core::LocalizationSystem::LocalizedText;
using Orvel::Core::UIControls::DuoToggleUI;
using Orvel::ScreenSystem::ScreenManager;
using Platform::Color;
using Platform::GameObject;
using Platform::Vec2;

namespace {

constexpr float kSlotStep = 225.0f;
// A bot's level, under its slot.
constexpr float kLevelY = -134.0f;
// Wide enough for the longest level's word ("Средний") at the smallest window.
constexpr float kLevelWidth = 215.0f;
// Every control stands a finger's width tall.
constexpr float kControlHeight = kTapSide;
// The two parts of the screen, each narrow enough for both to stand side by side on a landscape
// screen: the choices above the board's part on a portrait screen, beside it on a landscape one.
constexpr float kPartWidth = 900.0f;
// The parts' middles on a portrait screen.
constexpr float kChoicesY = 290.0f;
constexpr float kBoardY = -530.0f;
// A landscape column's middle: a quarter of a 16:9 screen's width off its middle.
constexpr float kColumnX = 853.0f;
// Between the picker's cells and round them.
constexpr float kCellGap = 10.0f;

// The centre of slot `index` of `count` slots in a centred row.
float SlotX(int index, int count) {
    // Half the row's width is taken off to centre it on 0: four slots stand at -270, -90, 90 and
    // 270, three at -180, 0 and 180.
    return kSlotStep * (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1));
}

// Lays the picker's shown cells out in centred rows, as many to a row as its width holds, and
// fits its height to them: a cell stays a finger's width whatever the catalogue's size.
void PlaceCellsInRows(GameObject* panel, GameObject* content) {
    constexpr float kCellStep = kControlHeight + kCellGap;
    std::vector<Platform::RectTransform*> cells;
    for (GameObject* child : content->children()) {
        auto* rect = child->GetComponent<Platform::RectTransform>();
        if (child->activeSelf() && rect) {
            cells.push_back(rect);
        }
    }
    const int count = static_cast<int>(cells.size());
    const int perRow = std::max(1, static_cast<int>((kPartWidth - kCellGap) / kCellStep));
    const int rows = std::max(1, (count + perRow - 1) / perRow);
    const float height = static_cast<float>(rows) * kCellStep - kCellGap;
    content->GetComponent<Platform::RectTransform>()->sizeDelta = {kPartWidth - 2 * kCellGap,
                                                                   height};
    panel->GetComponent<Platform::RectTransform>()->sizeDelta = {kPartWidth, height + 2 * kCellGap};
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        const float column = static_cast<float>(i % perRow) - 0.5f * static_cast<float>(inRow - 1);
        const float line = 0.5f * static_cast<float>(rows - 1) - static_cast<float>(row);
        cells[static_cast<std::size_t>(i)]->anchoredPosition(
            {kCellStep * column, kCellStep * line});
    }
}

const char* LevelKey(Model::BotLevel level) {
    switch (level) {
        case Model::BotLevel::Easy:
            break;
        case Model::BotLevel::Normal:
            return "Config/LevelNormal";
        case Model::BotLevel::Hard:
            return "Config/LevelHard";
    }
    // Easy breaks out of the switch to here, so a value outside the three levels also gets a
    // usable key.
    return "Config/LevelEasy";
}

// The variants in the order MatchSettings offers them, with their labels.
struct VariantRow {
    // A pointer to member, so one row can both read and set its rule in any MatchRules object.
    bool Model::MatchRules::*flag;
    const char* name;
    const char* label;
};
// The order here is the order down the screen, and the index also pairs each row with its switch.
constexpr std::array<VariantRow, 3> kVariantRows{{
    {&Model::MatchRules::cornerTouch, "CornerTouch", "Config/CornerTouch"},
    {&Model::MatchRules::lastStanding, "LastStanding", "Config/LastStanding"},
    {&Model::MatchRules::fullBoardEnds, "FullBoardEnds", "Config/FullBoardEnds"},
}};
// Checks the number of rows only; their order has to be kept in step by hand.
static_assert(kVariantRows.size() == ZC::MatchSettings::kVariants.size());

}  // namespace

ZC::GameConfigSelector* ConfigScreen(InterfaceKit& kit, GameObject* templates, InterfaceParts& ui,
                                     MatchFlow& flow, MM::MapManager& map,
                                     ZC::PlayerManager& playerManager,
                                     const ZC::PlayerTemplate* emptyTemplate) {
    ui.configScreen = kit.Screen("ConfigScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* screen = ui.configScreen;
    Platform::Text* title =
        kit.Text(screen, "Title", At(0, 820, kPartWidth, 120), "Config/Title", 72);
    GameObject* choices = kit.Object("Choices", screen, At(0, kChoicesY, kPartWidth, 910));
    GameObject* board = kit.Object("Board", screen, At(0, kBoardY, kPartWidth, 720));
    // On a landscape screen the choices take the left column, the title and the board's part
    // the right one, each grown as a whole to be tapped and read there.
    auto* fit = screen->AddComponent<LandscapeFit>();
    fit->Add(choices->GetComponent<Platform::RectTransform>(), {-kColumnX, 0}, kLandscapeGrowth);
    fit->Add(title->rectTransform(), {kColumnX, 675}, kLandscapeGrowth);
    fit->Add(board->GetComponent<Platform::RectTransform>(), {kColumnX, -108}, kLandscapeGrowth);

    // A label over each slider, its value beside it.
    auto labelledSlider = [&](const std::string& name, const std::string& key, float y, float min,
                              float max, Platform::Text*& valueText) {
        kit.Text(choices, name + "Label", At(-200, y + 95, 500, 60), key, 40,
                 Platform::TextAnchor::MiddleLeft);
        valueText = kit.Text(choices, name + "Value", At(330, y, 240, 80), "", 44);
        return kit.Slider(choices, name + "Slider", At(-130, y, 640, kControlHeight), min, max);
    };
    Platform::Text* sizeText = nullptr;
    Platform::Text* totalText = nullptr;
    Platform::Text* splitText = nullptr;
    Platform::Slider* sizeSlider = labelledSlider(
        "MapSize", "Config/MapSize", 325, 0, static_cast<float>(map.mapSizes.size() - 1), sizeText);
    Platform::Slider* totalSlider =
        labelledSlider("Players", "Config/Players", 135, 2, 4, totalText);
    Platform::Slider* splitSlider = labelledSlider("Humans", "Config/Humans", -55, 0, 4, splitText);

    auto* mapSize = sizeSlider->gameObject()->AddComponent<ZC::SliderTextMapSize>();
    mapSize->slider = sizeSlider;
    mapSize->text = sizeText;
    mapSize->map = &map;
    mapSize->format = "{0} x {1}";
    auto* total = totalSlider->gameObject()->AddComponent<ZC::SliderTextValue>();
    total->slider = totalSlider;
    total->text = totalText;
    total->changeMax = splitSlider;
    auto* split = splitSlider->gameObject()->AddComponent<ZC::SliderTextValue>();
    split->slider = splitSlider;
    split->text = splitText;
    split->useSplitValue = true;

    // The template picker: a cell per template and one for "no template". It opens above the
    // slots, so a look can also be dragged from it straight onto a player's slot.
    GameObject* pickerPanel = kit.Object("TemplatePicker", choices, At(0, -10, kPartWidth, 250));
    // The buttons' colour: it stands out from the screen under it in every theme.
    kit.Mark(kit.Image(pickerPanel, "", Color::White()), ThemeRole::Button);
    GameObject* pickerContent =
        kit.Object("Content", pickerPanel, At(0, 0, kPartWidth - 2 * kCellGap, kControlHeight));
    GameObject* cell =
        kit.Object("TemplateCell", templates, At(0, 0, kControlHeight, kControlHeight));
    kit.Image(cell, "UI/Circle", {0.85f, 0.85f, 0.85f, 1.0f});
    // "No template" shows the question mark; a template's icon covers it.
    kit.Text(cell, "Random", Fill(), "", 56)->text = "?";
    auto* cellElement = cell->AddComponent<ZC::PlayerTemplateElement>();
    cellElement->image = kit.Image(kit.Object("Icon", cell, Fill()), "", Color::White());
    cellElement->button = cell->AddComponent<Platform::Button>();
    cellElement->inList = true;
    cell->AddComponent<Orvel::Core::DnDItem>();
    auto* picker = pickerPanel->AddComponent<ZC::PlayerTemplateList>();
    picker->playerManager = &playerManager;
    picker->elementTemplate = cell;
    picker->content = pickerContent;
    picker->empty = emptyTemplate;
    picker->onSelect.AddAuthoredListener([pickerPanel] { pickerPanel->SetActive(false); });

    // One slot per player; a hidden slot gives its template back.
    kit.Text(choices, "ColoursLabel", At(-200, -150, 500, 60), "Config/Colors", 40,
             Platform::TextAnchor::MiddleLeft);
    GameObject* slotRow = kit.Object("TemplateSlots", choices, At(0, -260, 760, 140));
    auto* selector = slotRow->AddComponent<ZC::PlayerTemplateSelector>();
    std::vector<GameObject*> slotObjects;
    // Under a bot's slot, its level; a tap steps it.
    std::vector<GameObject*> levelBadges;
    std::vector<LocalizedText*> levelTexts;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot =
            kit.Object("Slot " + std::to_string(i + 1), slotRow, At(SlotX(i, kSlots), 0, 140, 140));
        // Mid grey: it stands out from the screen in every theme, as the picker's cells do.
        kit.Image(slot, "UI/Circle", {0.85f, 0.85f, 0.85f, 1.0f});
        kit.Text(slot, "Random", Fill(), "", 64)->text = "?";
        GameObject* icon = kit.Object("Icon", slot, At(0, 0, 110, 110));
        auto* element = slot->AddComponent<ZC::PlayerTemplateElement>();
        element->image = kit.Image(icon, "", Color::White());
        // Empty until a template is put in: the "?" underneath shows.
        element->image->enabled(false);
        element->button = slot->AddComponent<Platform::Button>();
        element->inList = false;
        element->emptyByDisable = true;
        element->button->onClick.AddAuthoredListener([pickerPanel, pickerContent] {
            pickerPanel->SetActive(true);
            PlaceCellsInRows(pickerPanel, pickerContent);
        });
        picker->playerTemplates.push_back(element);
        auto* drop = slot->AddComponent<ShellTemplateDrop>();
        drop->list = picker;
        drop->slot = element;
        slotObjects.push_back(slot);
        // Beside the slot rather than on it: the slot's own look stays its icon and "?".
        Platform::Button* level =
            kit.Button(slotRow, "Level " + std::to_string(i + 1),
                       At(SlotX(i, kSlots), kLevelY, kLevelWidth, kControlHeight),
                       LevelKey(Model::BotLevel::Easy), 34);
        levelBadges.push_back(level->gameObject());
        levelTexts.push_back(
            level->gameObject()->FindChild("Label")->GetComponent<LocalizedText>());
    }
    // Drawn over the slots while open.
    pickerPanel->SetSiblingIndex(choices->childCount());
    pickerPanel->SetActive(false);

    // The corner chooser: spot i is corner i, clockwise from the lower left. The rules stand
    // beside it.
    kit.Text(board, "CornersLabel", At(-285, 330, 330, 60), "Config/Corners", 40,
             Platform::TextAnchor::MiddleLeft);
    GameObject* picture = kit.Object("Corners", board, At(-285, 120, 330, 330));
    kit.Image(picture, "Tiles/Back", {0.9f, 0.9f, 0.86f, 1.0f});
    auto* corners = picture->AddComponent<ZC::LocationSelectPanel>();
    // Well inside the picture's border, so no badge hangs over its edge.
    const std::array<Vec2, 4> spots{{{-100, -100}, {-100, 100}, {100, 100}, {100, -100}}};
    for (int i = 0; i < kSlots; ++i) {
        corners->locations.push_back(kit.Object("Spot " + std::to_string(i), picture,
                                                At(spots[static_cast<std::size_t>(i)].x,
                                                   spots[static_cast<std::size_t>(i)].y, 80, 80)));
    }
    for (int i = 0; i < kSlots; ++i) {
        GameObject* icon =
            kit.Object("Player " + std::to_string(i + 1),
                       corners->locations[static_cast<std::size_t>(i)], At(0, 0, 80, 80));
        kit.Image(icon, "UI/Circle", Color::White());
        // The player's look, as their slot shows it, rings a light disc that keeps the number
        // readable on any colour.
        Platform::Image* look = kit.Image(kit.Object("Look", icon, Fill()), "", Color::White());
        look->enabled(false);
        kit.Image(kit.Object("Plate", icon, At(0, 0, 50, 50)), "UI/Circle", Color::White());
        kit.Text(icon, "Number", Fill(), "", 40)->text = std::to_string(i + 1);
        corners->players.push_back(icon);
        corners->looks.push_back(look);
        corners->slotImages.push_back(picker->playerTemplates[static_cast<std::size_t>(i)]->image);
    }
    // Under the picture, in a row: the labels are long in some languages, so a little smaller
    // than the headings to keep each word whole on three buttons side by side.
    constexpr int kCornerButtonFont = 36;
    corners->btnTurnLeft = kit.Button(board, "TurnLeftButton", At(-305, -142, 290, kControlHeight),
                                      "Config/TurnLeft", kCornerButtonFont);
    corners->btnTurnRand = kit.Button(board, "ShuffleButton", At(0, -142, 290, kControlHeight),
                                      "Config/Shuffle", kCornerButtonFont);
    corners->btnTurnRight = kit.Button(board, "TurnRightButton", At(305, -142, 290, kControlHeight),
                                       "Config/TurnRight", kCornerButtonFont);

    // The rule variants, each an on/off switch; on the screen all off unless stored on.
    kit.Text(board, "RulesLabel", At(172, 330, 555, 60), "Config/Rules", 40,
             Platform::TextAnchor::MiddleLeft);
    std::vector<DuoToggleUI*> variantToggles;
    // A step a little more than a switch's height keeps each switch clear of the next.
    constexpr float kRuleStep = kControlHeight + 2;
    float ruleY = 236;
    for (const VariantRow& row : kVariantRows) {
        kit.Text(board, std::string(row.name) + "Label", At(77, ruleY, 365, 110), row.label, 34,
                 Platform::TextAnchor::MiddleLeft);
        GameObject* object = kit.Object(std::string(row.name) + "Switch", board,
                                        At(360, ruleY, 180, kControlHeight));
        auto* toggle = object->AddComponent<DuoToggleUI>();
        toggle->btnOn = kit.Button(object, "On", Fill(), "Settings/On");
        toggle->btnOff = kit.Button(object, "Off", Fill(), "Settings/Off");
        variantToggles.push_back(toggle);
        ruleY -= kRuleStep;
    }

    // The player count decides how many corner icons and template slots show.
    totalSlider->onValueChanged.AddAuthoredListener([corners, slotObjects](float value) {
        const int count = static_cast<int>(value);
        corners->SetMax(count);
        // The shown slots sit centred in their row.
        for (std::size_t i = 0; i < slotObjects.size(); ++i) {
            const bool shown = static_cast<int>(i) < count;
            slotObjects[i]->SetActive(shown);
            if (shown) {
                slotObjects[i]->GetComponent<Platform::RectTransform>()->anchoredPosition(
                    {SlotX(static_cast<int>(i), count), 0.0f});
            }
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

    // A level shows on a bot's slot only: the slots after the humans, up to the player count.
    const auto showLevels = [config, total, split, levelBadges, levelTexts] {
        const int count = total->slider ? static_cast<int>(total->slider->value()) : 0;
        const int humans = split->slider ? static_cast<int>(split->slider->value()) : 0;
        const auto types = ZC::MatchSetup::PlayerTypes(count, humans);
        for (std::size_t i = 0; i < levelBadges.size(); ++i) {
            const bool bot = i < types.size() && types[i] == ZC::PlayerInfo::Type::Bot;
            if (levelBadges[i]->activeSelf() != bot) {
                levelBadges[i]->SetActive(bot);
            }
            levelBadges[i]->GetComponent<Platform::RectTransform>()->anchoredPosition(
                {SlotX(static_cast<int>(i), count), kLevelY});
            const std::string key = LevelKey(config->botLevels[i]);
            if (levelTexts[i] && levelTexts[i]->LocalizationKey != key) {
                levelTexts[i]->LocalizationKey = key;
                levelTexts[i]->Localize();
            }
        }
    };
    totalSlider->onValueChanged.AddAuthoredListener([showLevels](float) { showLevels(); });
    splitSlider->onValueChanged.AddAuthoredListener([showLevels](float) { showLevels(); });
    for (std::size_t i = 0; i < levelBadges.size(); ++i) {
        const int slot = static_cast<int>(i);
        levelBadges[i]->GetComponent<Platform::Button>()->onClick.AddAuthoredListener(
            [config, slot] { config->StepLevel(slot); });
    }
    for (std::size_t i = 0; i < variantToggles.size(); ++i) {
        const auto flag = kVariantRows[i].flag;
        variantToggles[i]->onSetOn.AddAuthoredListener(
            [config, flag] { config->SetVariant(flag, true); });
        variantToggles[i]->onSetOff.AddAuthoredListener(
            [config, flag] { config->SetVariant(flag, false); });
    }
    config->onChoicesChanged.AddAuthoredListener([config, variantToggles, showLevels] {
        for (std::size_t i = 0; i < variantToggles.size(); ++i) {
            variantToggles[i]->SetValue(config->rules.*(kVariantRows[i].flag));
        }
        showLevels();
    });
    config->ShowStoredChoices();

    MatchFlow* match = &flow;
    Platform::Button* start =
        kit.Button(board, "StartButton", At(220, -300, 400, kControlHeight), "Config/Start");
    start->onClick.AddAuthoredListener(
        [match] { match->nextMatch = MatchFlow::MatchKind::Configured; });
    ActivatesState(start, States::NewGame);
    ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(board, "BackButton", At(-220, -300, 400, kControlHeight), "Config/Back");
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });

    auto* shown = screen->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    ui.config = shown;
    CancelsWith(shown, back);
    return config;
}

}  // namespace ZoneControl::Scenes::Builders
