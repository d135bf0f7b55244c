/*
 * Builds the records screen: a column of totals, a table of board sizes against player counts, and
 * a back button. The texts that show records are created blank and handed to the `RecordsView` on
 * the same root, while headings and row labels are written here once. Each movable part is also
 * registered with one `LandscapeFit`, together with its landscape position and scale. The portrait
 * positions are those given when the parts are created.
 */
#include "scenes/RecordsScreen.h"

#include <string>

#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/QuickTweenScreen.h"
#include "scenes/RecordsView.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

using Platform::GameObject;
using Platform::TextAnchor;

void RecordsScreen(InterfaceKit& kit, InterfaceParts& ui, GameScene& game) {
    ui.recordsScreen = kit.Screen("RecordsScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* root = ui.recordsScreen;
    kit.Text(root, "Title", At(0, 820, 1000, 120), "Records/Title", 72);
    auto* view = root->AddComponent<RecordsView>();
    view->core = game.coreGame;

    // On a landscape screen the totals stand on the left and the table on the right, both
    // grown to be read there.
    constexpr float kLandscapeX = 840;
    constexpr float kLandscapeY = 150;
    constexpr float kLandscapeScale = 1.7f;
    auto* fit = root->AddComponent<LandscapeFit>();

    // The totals, one line each.
    constexpr float kFirstLineY = 650;
    constexpr float kLineStep = 82;
    // The third of the five lines, at 650 - 164 = 486, is the point the landscape column spreads
    // out from.
    constexpr float kTotalsMiddle = kFirstLineY - kLineStep * 2;
    float y = kFirstLineY;
    // Each call places a line at `y` and then moves `y` down, so the order of the calls below is
    // the order on screen: 650, 568, 486, 404, 322.
    auto line = [&](const char* name) {
        Platform::Text* text = kit.Text(root, name, At(0, y, 960, 72), "", 44);
        // The distance from the middle line grows with the text, so the lines keep their
        // proportions. The first line is 164 above the middle, which gives 150 + 164 * 1.7 =
        // 428.8.
        fit->Add(text->rectTransform(),
                 {-kLandscapeX, kLandscapeY + (y - kTotalsMiddle) * kLandscapeScale},
                 kLandscapeScale);
        y -= kLineStep;
        return text;
    };
    view->bestText = line("BestScore");
    view->lastText = line("LastScore");
    view->pointsText = line("Points");
    view->matchesText = line("Matches");
    view->longestText = line("LongestMatch");

    // Won and played: a row per board size, a column per player count.
    GameObject* table = kit.Object("Table", root, At(0, -60, 1000, 520));
    // The table's texts are its children, so this single entry moves and scales them all together.
    fit->Add(table->GetComponent<Platform::RectTransform>(), {kLandscapeX, kLandscapeY},
             kLandscapeScale);
    kit.Text(table, "TableTitle", At(0, 220, 960, 70), "Records/Table", 44);
    constexpr float kLabelX = -380;
    constexpr float kLabelWidth = 240;
    constexpr float kFirstColumnX = -100;
    constexpr float kColumnStep = 240;
    constexpr float kColumnWidth = 236;
    constexpr float kHeaderY = 130;
    constexpr float kRowStep = 88;
    kit.Text(table, "PlayersLabel", At(kLabelX, kHeaderY, kLabelWidth, 72), "Records/Players", 36);
    for (std::size_t column = 0; column < RecordsView::kCounts; ++column) {
        // Columns stand at -100, 140 and 380. The width of 236 is just under the step of 240,
        // which leaves a gap of 4 between neighbours.
        const float x = kFirstColumnX + kColumnStep * static_cast<float>(column);
        Platform::Text* header = kit.Text(table, "Players " + std::to_string(column + 2),
                                          At(x, kHeaderY, kColumnWidth, 72), "", 40);
        header->text = std::to_string(RecordsBook::kPlayerCounts[column]);
        header->bold = true;
    }
    for (std::size_t row = 0; row < RecordsView::kSizes; ++row) {
        // The header takes the first step, hence `row + 1`: the four rows stand at 42, -46, -134
        // and -222.
        const float rowY = kHeaderY - kRowStep * static_cast<float>(row + 1);
        const int size = RecordsBook::kBoardSizes[row];
        Platform::Text* label = kit.Text(table, "Board " + std::to_string(size),
                                         At(kLabelX, rowY, kLabelWidth, 72), "", 40);
        label->text = std::to_string(size) + " \xC3\x97 " + std::to_string(size);
        label->bold = true;
        for (std::size_t column = 0; column < RecordsView::kCounts; ++column) {
            const float x = kFirstColumnX + kColumnStep * static_cast<float>(column);
            // Rows follow `kBoardSizes` and columns follow `kPlayerCounts`, so whatever fills
            // `cells` must index them in the same order.
            view->cells[row][column] =
                kit.Text(table, "Cell " + std::to_string(size) + "x" + std::to_string(column + 2),
                         At(x, rowY, kColumnWidth, 72), "", 36);
        }
    }

    auto* shown = root->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    ui.records = shown;
    Orvel::ScreenSystem::ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(root, "BackButton", At(0, -800, 640, kTapSide), "Records/Back");
    // The click comes long after this function returns, so the listener holds the manager's
    // pointer and not the `ui` reference.
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    // The back button keeps its place in landscape and only grows.
    fit->Add(back->GetComponent<Platform::RectTransform>(), {0, -800}, kLandscapeGrowth);
    CancelsWith(shown, back);
}

}  // namespace ZoneControl::Scenes::Builders
