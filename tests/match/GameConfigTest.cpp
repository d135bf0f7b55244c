/*
 * Builds a small match-configuration screen in code and checks how its sliders, template slots and
 * corner icons depend on one another, and how the choice is saved and restored. A fixture owns the
 * scene, four template assets and an in-memory preference store; tests call Build, move a control,
 * then read labels, icon corners or stored keys. The total slider drives the rest: changing it
 * limits the human slider, shows that many cells and deals icons to corners. ApplyConfig writes
 * the result to the preferences, the map and the player manager. Anything meant to be restored
 * must be stored before Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/MapManager.h"
#include "core/PlayerData.h"
#include "match/GameConfigSelector.h"
#include "match/LocationSelectPanel.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateScriptable.h"
#include "match/PlayerTemplateSelector.h"
#include "match/SliderTextMapSize.h"
#include "match/SliderTextValue.h"
#include "platform/Button.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Core::PlayerData;
using Platform::GameObject;

// The configuration screen wired as the game wires it: the player-count slider sets the
// human-count slider's maximum, shows that many template slots and corner icons; the
// human-count label reads humans:bots.
class GameConfigTest : public ::testing::Test {
protected:
    // A fresh store for each test keeps saved keys from leaking between tests, which matters
    // because PlayerData is reached without an instance.
    void SetUp() override {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
        Platform::Time::Reset();
        for (std::size_t i = 0; i < assets.size(); ++i) {
            assets[i].name = "Player" + std::to_string(i);
            assets[i].data.name = "T" + std::to_string(i);
            // The catalogue holds addresses of elements in a fixed-size array, so they stay valid
            // for the whole test. A template's position here is also the number saved for it.
            catalogue.push_back(&assets[i]);
        }
    }

    void TearDown() override {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    }

    // Built on demand, so a test can store a configuration for the start-up preset first.
    void Build() {
        // The guard lives until Build returns, so all the wiring below happens within its scope.
        Platform::SceneBuild build(scene);
        map = scene.CreateObject("Board")->AddComponent<MultiMap::MapManager>();
        players = scene.CreateObject("Players")->AddComponent<PlayerManager>();
        players->playerTemplates = catalogue;
        players->map = map;

        GameObject* root = scene.CreateObject("Config");
        selector = root->AddComponent<GameConfigSelector>();
        selector->mapManager = map;
        selector->playerManager = players;
        players->configSelector = selector;

        // The maximum of 1 does not last: the map size test reads a maximum of 3 as soon as Build
        // has returned.
        mapSize = MakeSlider<SliderTextMapSize>("MapSize", root, 0, 1);
        mapSize->map = map;
        total = MakeSlider<SliderTextValue>("Total", root, 2, 4);
        split = MakeSlider<SliderTextValue>("Split", root, 0, 4);
        // The total's value becomes the human slider's maximum. With 3 humans chosen, lowering the
        // total from 4 to 2 cuts the human value to 2.
        total->changeMax = split->slider;
        // The label then shows the value and what is left up to the maximum, so 1 of 3 reads
        // "1:2".
        split->useSplitValue = true;
        selector->mapSizeSlider = mapSize;
        selector->totalSlider = total;
        selector->splitSlider = split;

        GameObject* slotsRoot = scene.CreateObject("Slots", root);
        selector->playerTemplateSelector = slotsRoot->AddComponent<PlayerTemplateSelector>();
        for (int i = 0; i < 4; ++i) {
            // Each slot sits one level down, as in a laid-out row.
            GameObject* cell = scene.CreateObject("Cell" + std::to_string(i), slotsRoot);
            // The slot is a child of its cell, and hiding a player switches off the cell, not the
            // slot. Code that collects templates therefore can't rely on the slot's own active
            // flag.
            auto* slot = scene.CreateObject("Slot", cell)->AddComponent<PlayerTemplateElement>();
            slot->image = slot->gameObject()->AddComponent<Platform::Image>();
            slot->inList = false;
            slots.push_back(slot);
        }

        GameObject* corners = scene.CreateObject("Corners", root);
        locations = corners->AddComponent<LocationSelectPanel>();
        for (int i = 0; i < 4; ++i) {
            // The order of this list numbers the corners: places such as {0, 2} are indices into
            // it.
            locations->locations.push_back(scene.CreateObject("Spot" + std::to_string(i), corners));
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* icon = scene.CreateObject("Icon" + std::to_string(i), corners);
            // Starting away from the origin lets a test see that placing an icon on a corner
            // resets its local position to zero.
            icon->localPosition = {5.0f, 5.0f, 0.0f};
            locations->players.push_back(icon);
        }
        locations->btnTurnLeft = MakeButton("Left", corners);
        locations->btnTurnRight = MakeButton("Right", corners);
        locations->btnTurnRand = MakeButton("Random", corners);
        selector->locationSelectPanel = locations;

        // Runs on changes of the total. For a value of 3 it deals three icons and leaves cells 0
        // to 2 active and cell 3 inactive. Since SetMax deals corners anew, places chosen before a
        // change of the total are lost.
        total->slider->onValueChanged.AddAuthoredListener([this](float value) {
            locations->SetMax(total->slider);
            for (std::size_t i = 0; i < slots.size(); ++i) {
                slots[i]->gameObject()->parent()->SetActive(static_cast<int>(i) <
                                                            static_cast<int>(value));
            }
        });
    }

    // Works for both label types because each has the slider and text fields that are filled in
    // here. The label sits on a child object, while the control and its slider share one.
    template <class SliderText>
    SliderText* MakeSlider(const std::string& name, GameObject* parent, float min, float max) {
        GameObject* object = scene.CreateObject(name, parent);
        auto* control = object->AddComponent<SliderText>();
        control->slider = object->AddComponent<Platform::Slider>();
        control->slider->wholeNumbers(true);
        control->slider->minValue(min);
        control->slider->maxValue(max);
        control->text = scene.CreateObject("Label", object)->AddComponent<Platform::Text>();
        return control;
    }

    Platform::Button* MakeButton(const std::string& name, GameObject* parent) {
        return scene.CreateObject(name, parent)->AddComponent<Platform::Button>();
    }

    std::vector<bool> IconsShown() const {
        std::vector<bool> shown;
        for (const GameObject* icon : locations->players) {
            shown.push_back(icon->activeSelf());
        }
        return shown;
    }

    // The spot of every icon, shown or not.
    std::vector<int> AllSpots() const {
        std::vector<int> spots;
        for (const GameObject* icon : locations->players) {
            spots.push_back(locations->GetParentID(icon));
        }
        return spots;
    }

    // The total goes first because it sets the human slider's maximum; the other way round, a
    // human count above the old maximum would be cut.
    void SetCounts(int players, int humans) {
        total->slider->value(static_cast<float>(players));
        split->slider->value(static_cast<float>(humans));
    }

    // Tests compare templates by address, so this must point into the same assets the catalogue
    // refers to.
    const PlayerTemplate* T(std::size_t index) const { return &assets[index].data; }

    std::array<PlayerTemplateScriptable, 4> assets;
    PlayerTemplateScriptable::Catalogue catalogue;
    // Declared after the assets and the catalogue, so it is destroyed before them and its
    // components never outlive the templates they point to. The raw pointers below refer to
    // objects made through it and are not deleted here.
    Platform::Scene scene;
    MultiMap::MapManager* map = nullptr;
    PlayerManager* players = nullptr;
    GameConfigSelector* selector = nullptr;
    SliderTextMapSize* mapSize = nullptr;
    SliderTextValue* total = nullptr;
    SliderTextValue* split = nullptr;
    std::vector<PlayerTemplateElement*> slots;
    LocationSelectPanel* locations = nullptr;
};

TEST_F(GameConfigTest, TwoPlayersStartInOppositeCorners) {
    Build();
    locations->SetMax(2);
    EXPECT_EQ(IconsShown(), (std::vector<bool>{true, true, false, false}));
    // Two players get corners 0 and 2, which face each other, instead of the first two in order.
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{0, 2}));
    EXPECT_EQ(locations->players[1]->localPosition, Platform::Vec3{});

    locations->SetMax(3);
    EXPECT_EQ(IconsShown(), (std::vector<bool>{true, true, true, false}));
    // Going from two to three deals again: icon 1 moves from corner 2 back to 1. The hidden fourth
    // icon is at corner 3.
    EXPECT_EQ(AllSpots(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(GameConfigTest, TurningStepsEveryShownIconAndWraps) {
    Build();
    locations->SetMax(4);
    locations->btnTurnRight->Press();
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{1, 2, 3, 0}));
    locations->btnTurnLeft->Press();
    locations->TurnLeft();
    // Two left turns from {1, 2, 3, 0} pass through {0, 1, 2, 3}; the second wraps icon 0 from
    // corner 0 to 3.
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{3, 0, 1, 2}));

    // Hidden icons keep their corner.
    locations->SetMax(2);
    locations->TurnRight();
    // SetMax(2) puts the shown icons at 0 and 2, and the turn moves them to 1 and 3. Icons 2 and 3
    // still hold 1 and 2 from the earlier turns, so a hidden icon may share a corner with a shown
    // one.
    EXPECT_EQ(AllSpots(), (std::vector<int>{1, 3, 1, 2}));
}

TEST_F(GameConfigTest, PlacesAreReadAndDealtForShownIconsOnly) {
    Build();
    locations->SetMax(3);
    locations->SetPlaces({2, 3, 0, 1});
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{2, 3, 0}));
    // The fourth value is ignored because only three icons are shown, so icon 3 stays at corner 3
    // alongside icon 1.
    EXPECT_EQ(AllSpots(), (std::vector<int>{2, 3, 0, 3}));

    // A short list moves only the icons it names; an unknown corner moves nothing.
    locations->SetPlaces({1});
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{1, 3, 0}));
    // Both 7 and -1 are outside 0 to 3, so icons 0 and 1 stay put, yet the valid third entry still
    // moves icon 2 from 0 to 2.
    locations->SetPlaces({7, -1, 2});
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{1, 3, 2}));
}

TEST_F(GameConfigTest, ShufflingDealsALegalPresetInAnyOrder) {
    Build();
    // With two players, the legal deals are the two opposite pairs, each in either order.
    const std::set<std::vector<int>> twoPlayers{{0, 2}, {2, 0}, {1, 3}, {3, 1}};
    std::set<std::vector<int>> seen;
    locations->SetMax(2);
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Platform::Random::Seed(seed);
        locations->btnTurnRand->Press();
        const std::vector<int> places = locations->GetPlaces();
        EXPECT_TRUE(twoPlayers.contains(places)) << places[0] << "," << places[1];
        seen.insert(places);
    }
    // The loop proves no illegal deal appears; this proves that all four legal ones do, over the
    // fixed seeds.
    EXPECT_EQ(seen, twoPlayers);

    locations->SetMax(3);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Platform::Random::Seed(seed);
        locations->TurnRandom();
        const std::vector<int> places = locations->GetPlaces();
        // A set drops duplicates, so a size of 3 means no two players share a corner.
        EXPECT_EQ(std::set<int>(places.begin(), places.end()).size(), 3u);
    }
}

struct SplitCase {
    std::string name;
    int players;
    int humans;
    float humanValue;  // after the maximum followed the player count
    std::string humanLabel;
    std::string playerLabel;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SplitCase.
void PrintTo(const SplitCase& split, std::ostream* out) {
    *out << split.name;
}

class GameConfigSplitTest : public GameConfigTest,
                            public ::testing::WithParamInterface<SplitCase> {};

TEST_P(GameConfigSplitTest, TheHumanLabelSplitsThePlayerCount) {
    const SplitCase& split_ = GetParam();
    Build();
    // Raising the total to 4 first lets any human count in the cases be set before the final total
    // cuts it. For 2 players and 3 humans, the human slider goes to 3 and then drops to 2.
    total->slider->value(4);
    split->slider->value(static_cast<float>(split_.humans));
    total->slider->value(static_cast<float>(split_.players));
    EXPECT_EQ(split->slider->maxValue(), static_cast<float>(split_.players));
    EXPECT_EQ(split->slider->value(), split_.humanValue);
    EXPECT_EQ(split->text->text, split_.humanLabel);
    EXPECT_EQ(total->text->text, split_.playerLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GameConfigSplitTest,
    ::testing::Values(SplitCase{"AllHumans", 4, 4, 4, "4:0", "4"},
                      SplitCase{"AllBots", 4, 0, 0, "0:4", "4"},
                      SplitCase{"OneOfThree", 3, 1, 1, "1:2", "3"},
                      SplitCase{"HumansCutToFewerPlayers", 2, 3, 2, "2:0", "2"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(GameConfigTest, TheMapSizeLabelShowsTheChosenSize) {
    Build();
    EXPECT_EQ(mapSize->slider->maxValue(), 3.0f);
    mapSize->slider->value(1);
    EXPECT_EQ(mapSize->text->text, "20:20");
    mapSize->format = "{0} x {1}";
    // The new format shows up only in the text written by this later change of value.
    mapSize->slider->value(3);
    EXPECT_EQ(mapSize->text->text, "30 x 30");
}

TEST_F(GameConfigTest, ApplyConfigStoresTheShownChoice) {
    Build();
    const PlayerTemplate empty{};  // the picker's "no template"
    mapSize->slider->value(3);
    SetCounts(3, 2);
    slots[0]->SetTemplate(T(2), true);
    // This is a real but default-constructed template, not a null pointer; it is saved as -1 and
    // handed to the player manager as nullptr.
    slots[1]->SetTemplate(&empty, true);
    slots[2]->SetTemplate(T(0), true);
    slots[3]->SetTemplate(T(1), true);  // hidden: not a player
    // Must follow SetCounts, whose change of the total deals the corners again.
    locations->SetPlaces({3, 1, 0});

    selector->ApplyConfig();

    // The fallback -9 differs from every expected value, so a key that was never written fails the
    // check.
    EXPECT_EQ(PlayerData::GetInt(PlayerData::Keys::savedMapSize, -9), 3);
    EXPECT_EQ(PlayerData::GetInt(PlayerData::Keys::savedTotal, -9), 3);
    EXPECT_EQ(PlayerData::GetInt(PlayerData::Keys::savedSplit, -9), 2);
    EXPECT_EQ(PlayerData::GetString(PlayerData::Keys::savedPlayerTemplates, ""), "2:-1:0");
    EXPECT_EQ(PlayerData::GetString(PlayerData::Keys::savedPlayerPlaces, ""), "3:1:0");
    EXPECT_EQ(map->mapSize, (Platform::IntPair{30, 30}));
    EXPECT_EQ(players->playerTemplatesPresets,
              (std::vector<const PlayerTemplate*>{T(2), nullptr, T(0)}));
    EXPECT_EQ(players->playerPlaces, (std::vector<int>{3, 1, 0}));
}

TEST_F(GameConfigTest, TheStoredConfigurationIsShownAtStartAndAppliedBackUnchanged) {
    PlayerData::SetInt(PlayerData::Keys::savedMapSize, 2);
    PlayerData::SetInt(PlayerData::Keys::savedTotal, 3);
    PlayerData::SetInt(PlayerData::Keys::savedSplit, 1);
    PlayerData::SetString(PlayerData::Keys::savedPlayerTemplates, "1:-1:3");
    PlayerData::SetString(PlayerData::Keys::savedPlayerPlaces, "3:0:1");
    Build();
    // One frame runs before the checks, so that the start-up preset has been shown.
    Platform::HeadlessDriver(scene).Step(1);

    EXPECT_EQ(mapSize->text->text, "25:25");
    EXPECT_EQ(total->text->text, "3");
    EXPECT_EQ(split->text->text, "1:2");
    EXPECT_EQ(selector->playerTemplateSelector->GetPlayerTemplates(),
              (std::vector<const PlayerTemplate*>{T(1), nullptr, T(3)}));
    EXPECT_FALSE(slots[1]->image->enabled());
    EXPECT_EQ(IconsShown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(locations->GetPlaces(), (std::vector<int>{3, 0, 1}));

    // Applying without touching a control must write back the same strings, including the -1 for
    // the empty slot.
    selector->ApplyConfig();
    EXPECT_EQ(PlayerData::GetString(PlayerData::Keys::savedPlayerTemplates, ""), "1:-1:3");
    EXPECT_EQ(PlayerData::GetString(PlayerData::Keys::savedPlayerPlaces, ""), "3:0:1");
    EXPECT_EQ(PlayerData::GetInt(PlayerData::Keys::savedMapSize, -9), 2);
    EXPECT_EQ(PlayerData::GetInt(PlayerData::Keys::savedSplit, -9), 1);
}

}  // namespace
}  // namespace Orvel::Game::ZoneControl
