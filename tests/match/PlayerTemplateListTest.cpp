/*
 * Drives the template picker by pressing buttons, as a player would. Pressing a slot chooses where
 * the next pick goes, and pressing a picker cell puts that cell's template into the slot. The
 * picker then hides the templates that slots hold, so each can be in one slot at a time. The
 * fixture builds one picker with a cell for each of four templates and one for the empty choice,
 * plus four slots outside the list. Templates are told apart by address, so the tests pass
 * pointers into the fixture's own assets.
 */
#include "match/PlayerTemplateList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/Button.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

// Four catalogue templates A to D, a picker and four player slots.
class PlayerTemplateListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and input are static state shared by the tests in this program, so each test starts
        // by clearing what the previous one left.
        Platform::Time::Reset();
        Platform::Input::Reset();
        const char* names[] = {"A", "B", "C", "D"};
        for (std::size_t i = 0; i < assets.size(); ++i) {
            icons[i].name = std::string("icon") + names[i];
            assets[i].name = std::string("Player") + names[i];
            assets[i].data.name = names[i];
            // The first tile skin doubles as the slot's picture, which lets a test recognise a
            // template by its icon.
            assets[i].data.tileSkins = {&icons[i]};
            catalogue.push_back(&assets[i]);
        }
        {
            // The scope ends the scene build before the templates are set, so the picker and slots
            // are complete by the time cells are made.
            Platform::SceneBuild build(scene);
            Platform::GameObject* root = scene.CreateObject("Picker");
            list = root->AddComponent<PlayerTemplateList>();
            list->empty = &empty;
            list->content = scene.CreateObject("Content", root);
            // The picker makes its cells from this element, so it carries the in-list flag,
            // whereas the four slots are made outside the list and empty themselves when hidden.
            list->elementTemplate = MakeElement("Cell", nullptr, true, false)->gameObject();
            for (int i = 0; i < 4; ++i) {
                slots[i] = MakeElement("Slot" + std::to_string(i), nullptr, false, true);
                list->playerTemplates.push_back(slots[i]);
            }
            // Counts completed picks; a press that changes nothing must leave it alone.
            list->onSelect.AddAuthoredListener([this] { ++selections; });
        }
        std::vector<const PlayerTemplate*> data;
        for (const PlayerTemplateScriptable* asset : catalogue) {
            // The pointers lead into the assets themselves, since a copy would count as a
            // different template.
            data.push_back(&asset->data);
        }
        list->SetTemplates(data);
        list->Refresh();
    }

    PlayerTemplateElement* MakeElement(const std::string& name, Platform::GameObject* parent,
                                       bool inList, bool emptyByDisable) {
        Platform::GameObject* object = scene.CreateObject(name, parent);
        auto* element = object->AddComponent<PlayerTemplateElement>();
        element->image = object->AddComponent<Platform::Image>();
        element->button = object->AddComponent<Platform::Button>();
        element->inList = inList;
        element->emptyByDisable = emptyByDisable;
        return element;
    }

    const PlayerTemplate* T(std::size_t index) const { return &assets[index].data; }

    // Looks up the cell by the template's address. Fill presses the result without a null check,
    // so pass it only templates that were given to the picker.
    PlayerTemplateElement* Cell(const PlayerTemplate* playerTemplate) const {
        for (const auto& [recorded, cell] : list->templates) {
            if (recorded == playerTemplate) {
                return cell.get();
            }
        }
        return nullptr;
    }

    // Taps the slot, then the picker cell of the template, as the player does.
    void Fill(PlayerTemplateElement* slot, const PlayerTemplate* playerTemplate) {
        // The slot has to be pressed first: a cell pressed with no slot chosen only logs a
        // warning.
        slot->button->Press();
        Cell(playerTemplate)->button->Press();
    }

    // The names of the templates the picker shows, in cell order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& [recorded, cell] : list->templates) {
            // Hidden cells stay in the list, so the active flag decides whether a template is on
            // offer.
            if (cell && cell->gameObject()->activeSelf()) {
                names.push_back(recorded ? recorded->name : "<none>");
            }
        }
        return names;
    }

    std::array<Platform::Sprite, 4> icons;
    std::array<PlayerTemplateScriptable, 4> assets;
    PlayerTemplateScriptable::Catalogue catalogue;
    PlayerTemplate empty;
    // Declared after the icons, assets and empty template, the scene is destroyed before them, so
    // its elements do not outlive the data they point to.
    Platform::Scene scene;
    PlayerTemplateList* list = nullptr;
    std::array<PlayerTemplateElement*, 4> slots{};
    int selections = 0;
};

TEST_F(PlayerTemplateListTest, PickerHidesTemplatesHeldBySlots) {
    EXPECT_EQ(PlayerTemplateList::instance(), list);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "A", "B", "C", "D"}));
    // Four templates and the empty choice make five cells; the element they are made from is not
    // among the children.
    EXPECT_EQ(list->content->childCount(), 5u);

    Fill(slots[0], T(0));
    Fill(slots[1], T(2));
    EXPECT_EQ(slots[0]->playerTemplate, T(0));
    EXPECT_EQ(slots[1]->playerTemplate, T(2));
    EXPECT_TRUE(slots[1]->image->enabled());
    EXPECT_EQ(slots[1]->image->sprite, &icons[2]);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "B", "D"}));
}

TEST_F(PlayerTemplateListTest, EmptyCellClearsTheSlot) {
    Fill(slots[2], T(1));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "A", "C", "D"}));
    Fill(slots[2], &empty);
    // Picking the empty cell stores null in the slot, not the address of the empty template.
    EXPECT_EQ(slots[2]->playerTemplate, nullptr);
    EXPECT_FALSE(slots[2]->image->enabled());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "A", "B", "C", "D"}));
    // Clearing a slot is a pick too, so the filling and the clearing each count once.
    EXPECT_EQ(selections, 2);
}

TEST_F(PlayerTemplateListTest, HiddenSlotTakesItsTemplateBackOnlyWhenStillFree) {
    struct Case {
        const char* label;
        bool otherSlotTakesIt;
        const PlayerTemplate* expected;
    };
    const Case cases[] = {{"still free", false, T(1)}, {"taken meanwhile", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both cases run on the same scene, so the slots are emptied before each one.
        for (PlayerTemplateElement* slot : slots) {
            slot->SetTemplate(nullptr, false);
        }
        Fill(slots[3], T(1));
        // Hiding the slot releases B, which is why the picker offers all the templates again two
        // checks later.
        slots[3]->gameObject()->SetActive(false);
        EXPECT_EQ(slots[3]->playerTemplate, nullptr);
        EXPECT_FALSE(slots[3]->image->enabled());
        EXPECT_EQ(Shown(), (std::vector<std::string>{"", "A", "B", "C", "D"}));
        if (c.otherSlotTakesIt) {
            Fill(slots[0], T(1));
        }
        slots[3]->gameObject()->SetActive(true);
        EXPECT_EQ(slots[3]->playerTemplate, c.expected);
        EXPECT_EQ(slots[3]->image->enabled(), c.expected != nullptr);
        // The picker looks the same in both cases, because B is held either by slot 3, which took
        // it back, or by slot 0, which took it meanwhile.
        EXPECT_EQ(Shown(), (std::vector<std::string>{"", "A", "C", "D"}));
    }
}

// A slot hidden while the scene is built (more slots than players) was never shown, so it
// never hid its image; shown later with nothing in it, it shows no picture-less icon.
TEST_F(PlayerTemplateListTest, SlotHiddenBeforeItWasEverShownShowsNoIconWhenShown) {
    PlayerTemplateElement* late = nullptr;
    {
        Platform::SceneBuild build(scene);
        late = MakeElement("LateSlot", nullptr, false, true);
        late->gameObject()->SetActive(false);
    }
    // Confirms the starting point: the image is still enabled, so the check at the end can only
    // pass if showing the slot turned it off.
    ASSERT_TRUE(late->image->enabled());
    late->gameObject()->SetActive(true);
    EXPECT_EQ(late->playerTemplate, nullptr);
    EXPECT_FALSE(late->image->enabled());
}

TEST_F(PlayerTemplateListTest, SlotWithoutEmptyByDisableKeepsItsTemplateWhileHidden) {
    // The flag decides what hiding does: without it the slot goes on holding its template, and the
    // picker must go on hiding D even though the slot cannot be seen.
    slots[0]->emptyByDisable = false;
    Fill(slots[0], T(3));
    slots[0]->gameObject()->SetActive(false);
    EXPECT_EQ(slots[0]->playerTemplate, T(3));
    list->Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "A", "B", "C"}));
}

TEST_F(PlayerTemplateListTest, ShowingThePickerRefreshesIt) {
    // Fills the slot directly instead of through the picker; the picker is then hidden and shown
    // with no call to Refresh, so the missing A must come from showing it.
    slots[1]->SetTemplate(T(0), true);
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "B", "C", "D"}));
}

TEST_F(PlayerTemplateListTest, TemplateListedTwiceGetsOneCell) {
    CaptureLog capture;
    PlayerTemplate extra;
    extra.name = "E";
    // A second call adds to the cells already there. The empty cell and A are skipped with a
    // warning each, and only E is new, which takes the list from five cells to six.
    list->SetTemplates({T(0), &extra});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u) << "the empty cell and A are both known";
    ASSERT_EQ(list->templates.size(), 6u);
    EXPECT_EQ(list->templates.back().first, &extra);
}

// No slot was pressed beforehand, so the pick has no target: it logs one warning, does not raise
// onSelect and leaves the slots empty.
TEST_F(PlayerTemplateListTest, SelectWithNoSlotChosenChangesNothing) {
    CaptureLog capture;
    Cell(T(0))->button->Press();
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    for (PlayerTemplateElement* slot : slots) {
        EXPECT_EQ(slot->playerTemplate, nullptr);
    }
}

TEST_F(PlayerTemplateListTest, CataloguePositionsByIdentity) {
    using S = PlayerTemplateScriptable;
    // Positions follow the order of the request, and a null template maps to -1, which the reverse
    // lookup turns back into null.
    EXPECT_EQ(S::GetPlayerTemplateListInt(catalogue, {T(0), nullptr, T(3)}),
              (std::vector<int>{0, -1, 3}));
    EXPECT_EQ(S::GetPlayerTemplateArray(catalogue, {-1, 1}),
              (std::vector<const PlayerTemplate*>{nullptr, T(1)}));
    EXPECT_EQ(S::GetPlayerTemplateScriptable(catalogue, T(2)), &assets[2]);

    // The copy has equal contents but another address, so it has no position in the catalogue.
    const PlayerTemplate lookalike = assets[2].data;
    EXPECT_EQ(S::GetTemplateID(catalogue, &lookalike), -1);
    EXPECT_EQ(S::GetPlayerTemplateScriptable(catalogue, &lookalike), nullptr);

    CaptureLog capture;
    // A position of 4 is one past the last template and -7 lies below the range; each becomes null
    // with its own warning, and the valid 2 after them is still resolved.
    EXPECT_EQ(S::GetPlayerTemplateArray(catalogue, {4, -7, 2}),
              (std::vector<const PlayerTemplate*>{nullptr, nullptr, T(2)}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace Orvel::Game::ZoneControl
