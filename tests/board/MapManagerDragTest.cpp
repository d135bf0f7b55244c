#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/EventSystemEx.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

namespace {

using namespace BoardTest;
using Orvel::MultiMap::EventSystemEx;
using Platform::Input;

// Drags driven through the platform's pointer input, one frame per step.
class MapManagerDragTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        map->onMoveSelection.AddListener([this] {
            calls.push_back({CellsOf(map->layer_selections, &selectionTile),
                             CellsOf(map->layer_mask, &diagonalsTile)});
        });
    }

    void Press(CellPos cell) {
        PointAt(cell);
        Input::PressMouseButton(Input::kPrimaryButton);
        driver.Step();
    }
    void MoveTo(CellPos cell) {
        PointAt(cell);
        driver.Step();
    }
    void Release() {
        Input::ReleaseMouseButton(Input::kPrimaryButton);
        driver.Step();
    }

    Cells Selection() const { return CellsOf(map->layer_selections, &selectionTile); }
    Cells Mask() const { return CellsOf(map->layer_mask, &diagonalsTile); }

    struct Call {
        Cells selection;
        Cells mask;
    };
    std::vector<Call> calls;
    Platform::HeadlessDriver driver{scene, 0.02f};
};

TEST_F(MapManagerDragTest, SelectionFollowsAPressOnItsCellsAndStopsOnRelease) {
    const Cells laid = Sorted(map->AddSelection({3, 3, 0}, {1, 1}, {2, 2}));
    const Cells moved{{5, 3, 0}, {6, 3, 0}, {5, 4, 0}, {6, 4, 0}};

    // A press on a free cell grabs nothing.
    Press({8, 8, 0});
    MoveTo({10, 8, 0});
    Release();
    EXPECT_EQ(Selection(), laid);
    EXPECT_TRUE(calls.empty());

    Press({3, 3, 0});
    ASSERT_TRUE(map->movebleSelection.has_value());
    EXPECT_EQ(map->movebleSelection->size(), 4u);
    MoveTo({5, 3, 0});
    EXPECT_EQ(Selection(), moved);
    EXPECT_EQ(Mask(), moved);
    EXPECT_EQ(map->moveDelta, (CellPos{2, 0, 0}));
    // One pointer step, two callbacks: after the selection layer moved, then after the mask.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].selection, moved);
    EXPECT_EQ(calls[0].mask, laid);
    EXPECT_EQ(calls[1].mask, moved);

    Release();
    EXPECT_FALSE(map->movebleSelection.has_value());
    EXPECT_FALSE(map->movebleDiagonals.has_value());
    MoveTo({9, 3, 0});
    EXPECT_EQ(Selection(), moved);
    EXPECT_EQ(calls.size(), 2u);
}

// A finger still held when the board is cleared must not carry the old cells into what is
// laid next.
TEST_F(MapManagerDragTest, ClearingEndsTheDragsInProgress) {
    for (const bool clearAll : {false, true}) {
        SCOPED_TRACE(clearAll ? "ClearAll" : "ClearSelection");
        map->isMove = clearAll;  // the territory drag only where it is cleared too
        Paint(map->layer_players, {{3, 3, 0}, {4, 3, 0}}, &tileA);
        map->AddSelection({3, 3, 0}, {1, 1}, {2, 1});
        Press({3, 3, 0});  // grabs the rectangle and the territory under it
        ASSERT_TRUE(map->movebleSelection.has_value());
        ASSERT_EQ(map->movebleTiles.has_value(), clearAll);
        clearAll ? map->ClearAll() : map->ClearSelection();
        EXPECT_FALSE(map->movebleSelection.has_value());
        EXPECT_FALSE(map->movebleDiagonals.has_value());
        if (clearAll) {
            EXPECT_FALSE(map->movebleTiles.has_value());
            Paint(map->layer_players, {{12, 12, 0}}, &tileA);
        }
        map->AddSelection({10, 10, 0}, {1, 1}, {1, 1});
        calls.clear();
        MoveTo({3, 5, 0});
        EXPECT_EQ(Selection(), (Cells{{10, 10, 0}}));
        EXPECT_EQ(Mask(), (Cells{{10, 10, 0}}));
        EXPECT_TRUE(calls.empty());
        if (clearAll) {
            EXPECT_EQ(CellsOf(map->layer_players, &tileA), (Cells{{12, 12, 0}}));
        }
        Release();
        map->ClearAll();
    }
}

// A human's turn as the turn controller plays it: lay the roll at the corner, draw the
// markers, judge the selection after every drag step, fill it on confirmation.
TEST_F(MapManagerDragTest, HumanTurnDragsTheRollOntoMarkersAndFillsIt) {
    map->isMove = false;  // a match drags only the selection
    Paint(map->layer_players, {{0, 0, 0}, {1, 0, 0}}, &tileA);
    Paint(map->layer_players, {{0, 2, 0}}, &tileB);
    map->AddMarkers(&tileA, &markerA);
    auto judge = [this] {
        const bool legal = map->CheckSelectionContainsMarkers(&markerA) &&
                           !map->CheckSelectionContainsTiles(&tileB) &&
                           !map->CheckSelectionContainsTiles(&tileA);
        legal ? map->SetGreen() : map->SetRed();
        return legal;
    };
    map->onMoveSelection.AddListener([&judge] { judge(); });
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 1});
    EXPECT_FALSE(judge());  // only own cells under it
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Red());
    EXPECT_EQ(map->layer_mask->color(), Platform::Color::Red());

    Press({0, 0, 0});
    MoveTo({0, 2, 0});  // onto B's cell: still red
    EXPECT_EQ(Selection(), (Cells{{0, 2, 0}, {1, 2, 0}}));
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Red());
    MoveTo({1, 1, 0});  // (1, 1) and (2, 1): both markers
    EXPECT_EQ(Selection(), (Cells{{1, 1, 0}, {2, 1, 0}}));
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Green());
    EXPECT_EQ(map->layer_mask->color(), Platform::Color::Green());
    Release();

    map->FillPlayerSelection(&tileA, false, false);
    map->ClearMarkers(&markerA);
    EXPECT_EQ(CellsOf(map->layer_players, &tileA),
              (Cells{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}));
    EXPECT_EQ(map->GetCountPlayerTileByBase(&tileA), 4);
    EXPECT_EQ(map->layer_markers->usedCellCount(), 0u);
    EXPECT_EQ(map->layer_selections->usedCellCount() + map->layer_mask->usedCellCount(), 0u);
}

TEST_F(MapManagerDragTest, WithoutByTileAPressAnywhereGrabsTheWholeSelection) {
    map->moveSelectionByTile = false;
    map->AddSelection({3, 3, 0}, {1, 1}, {2, 1});
    Press({9, 9, 0});
    MoveTo({9, 10, 0});
    const Cells moved{{3, 4, 0}, {4, 4, 0}};
    EXPECT_EQ(Selection(), moved);
    EXPECT_EQ(Mask(), moved);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MapManagerDragTest, StepPastTheEdgeIsRefusedAndLost) {
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 2});
    const Cells laid{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    Press({1, 0, 0});
    MoveTo({0, 0, 0});
    EXPECT_EQ(Selection(), laid);
    EXPECT_EQ(Mask(), laid);
    EXPECT_TRUE(calls.empty());
    // Back one cell: the drag goes on from where the pointer was, so the rectangle leaves
    // the edge at once.
    MoveTo({1, 0, 0});
    const Cells moved{{1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    EXPECT_EQ(Selection(), moved);
    EXPECT_EQ(Mask(), moved);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MapManagerDragTest, MaskModeCellsBlockTheSelectionButNotItsOwnCells) {
    map->moveSelection = false;
    map->moveByMask = true;
    map->AddSelection({3, 3, 0}, {1, 1}, {2, 1});
    map->layer_mask->ClearAllTiles();
    Paint(map->layer_mask, {{4, 3, 0}, {7, 3, 0}}, &diagonalsTile);
    Press({3, 3, 0});
    MoveTo({4, 3, 0});  // onto a mask cell that is one of the dragged ones
    MoveTo({5, 3, 0});
    EXPECT_EQ(Selection(), (Cells{{5, 3, 0}, {6, 3, 0}}));
    MoveTo({6, 3, 0});  // would cover (7, 3)
    EXPECT_EQ(Selection(), (Cells{{5, 3, 0}, {6, 3, 0}}));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MapManagerDragTest, TerritoryDragKeepsItsTileWhenThePointerRunsAhead) {
    map->moveSelection = false;
    Paint(map->layer_players, {{3, 3, 0}, {4, 3, 0}}, &tileA);
    Paint(map->layer_players, {{4, 6, 0}}, &tileB);
    Press({4, 3, 0});
    MoveTo({5, 3, 0});  // a free cell: the region still moves as A
    MoveTo({6, 3, 0});
    EXPECT_EQ(CellsOf(map->layer_players, &tileA), (Cells{{5, 3, 0}, {6, 3, 0}}));
    EXPECT_EQ(map->previousMoveType, &tileA);
    EXPECT_EQ(CellsOf(map->layer_players, &tileB), (Cells{{4, 6, 0}}));
    EXPECT_EQ(map->layer_players->usedCellCount(), 3u);
}

TEST_F(MapManagerDragTest, EditingAidsPaintEraseAndKillTerritory) {
    map->isMove = false;
    map->moveSelection = false;
    map->canEdit = true;
    map->currentPlayer = &tileA;
    Paint(map->layer_players, {{4, 2, 0}}, &tileB);
    // Painting with the primary button: free board cells only.
    Press({2, 2, 0});
    MoveTo({3, 2, 0});
    MoveTo({4, 2, 0});
    MoveTo({-1, 2, 0});
    Release();
    EXPECT_EQ(CellsOf(map->layer_players, &tileA), (Cells{{2, 2, 0}, {3, 2, 0}}));
    EXPECT_EQ(map->layer_players->GetTile({4, 2, 0}), &tileB);
    // Erasing with the secondary button: any tile.
    PointAt({4, 2, 0});
    Input::PressMouseButton(Input::kSecondaryButton);
    driver.Step();
    Input::ReleaseMouseButton(Input::kSecondaryButton);
    driver.Step();
    EXPECT_FALSE(map->layer_players->HasTile({4, 2, 0}));

    // Kill: the connected region of the current player's cells under the pointer.
    map->canEdit = false;
    map->canKill = true;
    Paint(map->layer_players, {{2, 3, 0}, {7, 7, 0}}, &tileA);
    Paint(map->layer_players, {{9, 9, 0}}, &tileB);
    Press({9, 9, 0});  // another player's cell: nothing
    Release();
    EXPECT_EQ(map->layer_players->usedCellCount(), 5u);
    Press({3, 2, 0});
    Release();
    EXPECT_EQ(CellsOf(map->layer_players, &tileA), (Cells{{7, 7, 0}}));
    EXPECT_EQ(map->layer_players->GetTile({9, 9, 0}), &tileB);
}

TEST_F(MapManagerDragTest, TouchOverTheInterfaceStartsNoDrag) {
    {
        Platform::SceneBuild build(scene);
        scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
        Platform::GameObject* canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<Platform::RectTransform>();
        canvasObject->AddComponent<Platform::Canvas>();
        Platform::GameObject* button = scene.CreateObject("Button", canvasObject);
        button->AddComponent<Platform::RectTransform>()->sizeDelta = {200.0f, 200.0f};
        button->AddComponent<Platform::Image>();
    }
    const Platform::Vec2 overButton{Platform::Screen::width() * 0.5f,
                                    Platform::Screen::height() * 0.5f};
    const Platform::Vec2 elsewhere{10.0f, 10.0f};

    EXPECT_FALSE(EventSystemEx::IsPointerOverInterface());
    Input::SetMousePosition(overButton);
    EXPECT_FALSE(EventSystemEx::IsPointerOverInterface());  // the mouse alone never counts
    Input::BeginTouch(3, elsewhere);
    EXPECT_FALSE(EventSystemEx::IsPointerOverInterface());
    Input::BeginTouch(5, overButton);
    EXPECT_TRUE(EventSystemEx::IsPointerOverInterface());
    Input::Reset();

    // The centre of the screen is over cell (7, 7), under the button.
    map->AddSelection({6, 6, 0}, {1, 1}, {2, 2});
    const Cells laid = Selection();
    Input::BeginTouch(0, overButton);
    driver.Step();
    EXPECT_FALSE(map->movebleSelection.has_value());
    Input::MoveTouch(0, elsewhere);
    driver.Step();
    Input::EndTouch(0);
    driver.Step();
    EXPECT_EQ(Selection(), laid);

    // The same press with the mouse does grab the selection.
    Input::SetMousePosition(overButton);
    Input::PressMouseButton(Input::kPrimaryButton);
    driver.Step();
    ASSERT_TRUE(map->movebleSelection.has_value());
    EXPECT_EQ(map->movebleSelection->size(), 4u);
}

// A press away from the selection, by mode: the described board leaves it where it is; with
// moveSelectionToPress it jumps onto the pressed cell (centred, kept on the board) and the
// drag goes on from there; with a grab distance a near miss grabs it where it lies.
struct PressCase {
    const char* name;
    bool byTile;
    bool toPress;
    float grabPixels;
    CellPos press;
    CellPos firstCellAfterPress;  // lowest-left cell of the 3 x 2 selection laid at (2, 2)
    bool grabbed;
};

class SelectionPressTest : public MapManagerDragTest,
                           public ::testing::WithParamInterface<PressCase> {};

TEST_P(SelectionPressTest, PressAwayFromTheSelection) {
    const PressCase& c = GetParam();
    map->moveSelectionByTile = c.byTile;
    map->moveSelectionToPress = c.toPress;
    map->selectionGrabPixels = c.grabPixels;
    map->AddSelection({2, 2, 0}, {1, 1}, {3, 2});
    int presses = 0;
    map->onBoardPress.AddListener([&] { ++presses; });
    Press(c.press);
    EXPECT_EQ(presses, 1);
    const Cells after = Selection();
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after.front(), c.firstCellAfterPress);
    EXPECT_EQ(Mask(), after);
    EXPECT_EQ(map->movebleSelection.has_value() && !map->movebleSelection->empty(), c.grabbed);
    // Whatever was grabbed follows the pointer one cell up.
    MoveTo(c.press + CellPos{0, 1, 0});
    Release();
    const CellPos shift = c.grabbed ? CellPos{0, 1, 0} : CellPos{};
    EXPECT_EQ(Selection().front(), c.firstCellAfterPress + shift);
    EXPECT_EQ(Mask(), Selection());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionPressTest,
    ::testing::Values(
        // The described default: only a press on the selection grabs it.
        PressCase{"ByTileFar", true, false, 0.0f, {10, 10, 0}, {2, 2, 0}, false},
        PressCase{"ByTileNextTo", true, false, 0.0f, {5, 2, 0}, {2, 2, 0}, false},
        // Press anywhere without the jump: the whole selection follows from where it lies.
        PressCase{"AnywhereDrags", false, false, 0.0f, {10, 10, 0}, {2, 2, 0}, true},
        // The jump: centred on the pressed cell, or pushed back onto the board at an edge.
        PressCase{"JumpsOntoThePress", false, true, 0.0f, {10, 10, 0}, {9, 10, 0}, true},
        PressCase{"JumpStaysOnTheBoard", false, true, 0.0f, {14, 0, 0}, {12, 0, 0}, true},
        // A near miss within a cell grabs it without a jump, in either mode.
        PressCase{"NearMissGrabs", true, false, 1.0f, {5, 3, 0}, {2, 2, 0}, true},
        PressCase{"NearMissDoesNotJump", false, true, 1.0f, {5, 3, 0}, {2, 2, 0}, true},
        PressCase{"FarStillJumps", false, true, 1.0f, {10, 3, 0}, {9, 3, 0}, true}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The grab distance is window pixels, through the camera, so it grows with the board's zoom:
// a miss of two cells grabs only once the pixels reach past two cells.
TEST_F(MapManagerDragTest, GrabDistanceFollowsTheCamera) {
    map->AddSelection({2, 2, 0}, {1, 1}, {1, 1});
    const float cellPixels = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x -
                             camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x;
    ASSERT_GT(cellPixels, 1.0f);
    for (const auto& [pixels, grabs] :
         {std::pair{cellPixels * 1.4f, false}, std::pair{cellPixels * 2.6f, true}}) {
        map->selectionGrabPixels = pixels;
        Press({2, 5, 0});  // the cell's centre lies 2.5 cells above the selection's top
        EXPECT_EQ(map->movebleSelection.has_value() && !map->movebleSelection->empty(), grabs)
            << pixels;
        Release();
    }
}

// A press off the board or over the interface is no board press.
TEST_F(MapManagerDragTest, BoardPressIsAPrimaryPressOnABoardCell) {
    int presses = 0;
    map->onBoardPress.AddListener([&] { ++presses; });
    Press({3, 3, 0});
    Release();
    Press({-1, 3, 0});
    Release();
    Press({3, 15, 0});
    Release();
    MoveTo({4, 4, 0});
    EXPECT_EQ(presses, 1);
}

}  // namespace
