/*
 * Logs entries into an action history and reads back what a player would see: the rows under the
 * content object and the status line. The fixture builds the scene, a row template and a small
 * translation table anew for each test. An entry is a key with optional values, and its text is
 * looked up in the current language. The tests cover numbering, striping, clearing, a language
 * change and missing texts. Preferences, system language, resource root and translations are
 * process-wide, so the fixture sets them before a test and resets them afterwards.
 */
#include "board/ActionHistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::MultiMap {
namespace {

namespace fs = std::filesystem;
using Core::LocalizationSystem::LanguageCode;
using Core::LocalizationSystem::LocalizationManager;
using Platform::CaptureLog;
using Platform::Color;
using Platform::LogLevel;

// The keys Plotora/BotRoll and Plotora/Plain are left out on purpose: the tests use them as texts
// that cannot be found.
const char* const kHistoryTable =
    "Key,English,Russian\n"
    "Plotora/PlayerRoll,Player {0} rolled {1} x {2},Игрок {0}: {1} x {2}\n"
    "Plotora/BotSkip,Bot {0} skips,Бот {0} пропускает\n"
    "Note,A note,Заметка\n";

constexpr Color kRowColor{1.0f, 0.5f, 0.25f, 1.0f};
// The row colour with all four channels, alpha included, multiplied by 0.8: 0.5 becomes 0.4 and
// 0.25 becomes 0.2.
constexpr Color kStriped{0.8f, 0.4f, 0.2f, 0.8f};

// A history with a status line, a content list and a row template of a background image, a
// number text, an entry text and an icon; the tables above, English current.
class ActionHistoryTest : public ::testing::Test {
protected:
    // The order matters: the store and the system language are in place and the table is on disk
    // under the resource root before the translations are read.
    void SetUp() override {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
        Platform::Application::SetSystemLanguageForTests("English");
        const char* tmp = std::getenv("ZC_TEST_TMP");
        // The test's name is part of the path, so tests do not share a folder.
        root_ = (tmp ? fs::path(tmp) : fs::temp_directory_path() / "zc-history") /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "Localization");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the table is read below.
        std::ofstream(root_ / "Localization" / "History.csv", std::ios::binary) << kHistoryTable;
        Platform::Resources::SetRoot(root_);
        LocalizationManager::Reset();
        LocalizationManager::Read("Localization");

        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("History");
        history = object->AddComponent<ActionHistory>();
        history->actionText = scene.CreateObject("Status", object)->AddComponent<Platform::Text>();
        history->content = scene.CreateObject("Content", object);
        // The template has no parent, so it is never counted among the rows under the content
        // object.
        Platform::GameObject* row = scene.CreateObject("Row");
        row->AddComponent<Platform::Image>()->color = kRowColor;
        // The number text is created before the entry text; Rows() relies on that order when it
        // takes the first text as the number and the second as the entry.
        scene.CreateObject("Number", row)->AddComponent<Platform::Text>()->text = "#";
        scene.CreateObject("Entry", row)->AddComponent<Platform::Text>()->text = "template";
        // A second image, so that a row with only its background darkened does not pass for
        // striped.
        scene.CreateObject("Icon", row)->AddComponent<Platform::Image>()->color = kRowColor;
        history->elementTemplate = row;
    }
    void TearDown() override {
        LocalizationManager::Reset();
        Platform::Resources::SetRoot({});
        Platform::Application::SetSystemLanguageForTests(std::nullopt);
        // The stores and settings outlive the fixture unless they are put back here, and would
        // leak into the next test.
        Platform::PreferenceStore::SetCurrent(nullptr);
        fs::remove_all(root_);
    }

    struct Row {
        std::string number;
        std::string text;
        bool striped;

        // Lets whole lists of rows be compared in one expectation.
        bool operator==(const Row&) const = default;
    };

    // The rows top to bottom; a row is striped when both its images are darkened.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (Platform::GameObject* row : history->content->children()) {
            // A destroyed row can stay among the children until the scene flushes, but it no
            // longer counts as shown.
            if (row->destroying()) {
                continue;
            }
            const auto texts = row->GetComponentsInChildren<Platform::Text>(true);
            const auto images = row->GetComponentsInChildren<Platform::Image>(true);
            // One image in the plain colour is enough to make the row unstriped; a colour that is
            // neither of the two fails the test here.
            bool striped = true;
            for (const Platform::Image* image : images) {
                EXPECT_TRUE(image->color == kRowColor || image->color == kStriped);
                striped = striped && image->color == kStriped;
            }
            rows.push_back({texts[0]->text, texts[1]->text, striped});
        }
        return rows;
    }

    // The values fill {0}, {1} and {2} of the text in this order. The final true asks for a debug
    // line, which appears only if the component's showDebugLogs is set as well.
    void Roll(int player, int first, int second) {
        history->Log("Plotora/PlayerRoll", std::vector<int>{player, first, second}, true);
    }

    const std::string& Status() const { return history->actionText->text; }

    Platform::Scene scene;
    ActionHistory* history = nullptr;
    fs::path root_;
};

// Rows() reads from the top, so the third roll comes first. Striping follows the order of arrival:
// the first row is plain, the second striped, the third plain.
TEST_F(ActionHistoryTest, RowsAreNumberedNewestOnTopAndEverySecondRowIsStriped) {
    Roll(1, 2, 3);
    Roll(2, 4, 5);
    Roll(1, 6, 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"3", "Player 1 rolled 6 x 1", false},
                                        {"2", "Player 2 rolled 4 x 5", true},
                                        {"1", "Player 1 rolled 2 x 3", false}}));
    EXPECT_EQ(Status(), "Player 1 rolled 6 x 1");
    EXPECT_EQ(ActionHistory::instance(), history);
}

TEST_F(ActionHistoryTest, ClearRestartsTheNumbersButNotTheStriping) {
    struct Case {
        const char* name;
        int rollsBefore;
        bool striped;  // the row after the clear
    };
    // The striping runs on through both cases. Three rows go plain, striped, plain, so the row
    // after the clear is striped. That makes four rows in all; the second case adds a plain and a
    // striped one, and the row after its clear is plain again.
    for (const Case c : {Case{"three rows before", 3, true}, Case{"two rows before", 2, false}}) {
        SCOPED_TRACE(c.name);
        history->Clear();
        scene.FlushDestroyed();
        for (int i = 0; i < c.rollsBefore; ++i) {
            Roll(1, 1, 1);
        }
        // A row destroyed by other means is skipped.
        scene.Destroy(history->content->GetChild(0));
        // The flush makes sure that the row is really gone, and not just marked, when Clear() goes
        // through what it has logged.
        scene.FlushDestroyed();
        history->Clear();
        EXPECT_EQ(Status(), "");
        EXPECT_TRUE(history->entries().empty());
        // Clear() empties the entries at once, but the row objects leave the content only with the
        // flush.
        scene.FlushDestroyed();
        EXPECT_EQ(history->content->childCount(), 0u);

        Roll(2, 3, 4);
        EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "Player 2 rolled 3 x 4", c.striped}}));
    }
}

TEST_F(ActionHistoryTest, ALanguageChangeRendersEveryRowAndTheStatusAgain) {
    scene.RunFrame();
    Roll(1, 2, 3);
    history->Log("Plotora/BotSkip", std::vector<int>{2}, true);
    {
        // No values: the row shows the key itself, the status line still looks it up.
        CaptureLog capture;
        history->Log("Plotora/Plain", std::nullopt, true);
        // The single error comes from the status line; the row without values does no lookup.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    history->Log("Note", std::nullopt, true);
    EXPECT_EQ(Status(), "A note");

    LocalizationManager::SetLanguage(LanguageCode::Russian);
    // Rows logged with values are translated, while "Note" keeps its key although the table has a
    // text for it. Numbers and stripes stay as they were before the change.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"4", "Note", true},
                                        {"3", "Plotora/Plain", false},
                                        {"2", "Бот 2 пропускает", true},
                                        {"1", "Игрок 1: 2 x 3", false}}));
    EXPECT_EQ(Status(), "Заметка");

    scene.Destroy(history->gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(LocalizationManager::LocalizationChanged().Count(), 1u);
}

TEST_F(ActionHistoryTest, PrintActionInfoOnlyChangesTheStatusUntilTheNextRefresh) {
    Roll(1, 2, 3);
    CaptureLog capture;
    history->PrintActionInfo("Thinking…", true);
    EXPECT_EQ(Status(), "Thinking…");
    EXPECT_EQ(history->entries().size(), 1u);
    // The call's own flag is enough for this log line: showDebugLogs is still off here.
    EXPECT_EQ(capture.Texts(LogLevel::Info), (std::vector<std::string>{"Thinking…"}));
    history->Refresh();
    EXPECT_EQ(Status(), "Player 1 rolled 2 x 3");
}

TEST_F(ActionHistoryTest, AMissingTextIsLoggedOnceAndLeavesTheTextsAsTheyWere) {
    Roll(1, 2, 3);
    CaptureLog capture;
    history->Log("Plotora/BotRoll", std::vector<int>{2, 5, 6}, true);
    // The row and the status line need the same text, yet the failure is reported once and not for
    // each of them.
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "No text for \"Plotora/BotRoll\": Translation not found: Plotora/BotRoll"}));
    // The entry is kept and its row gets a number and a stripe, but the text cell still shows what
    // the template held.
    EXPECT_EQ(Rows(),
              (std::vector<Row>{{"2", "template", true}, {"1", "Player 1 rolled 2 x 3", false}}));
    EXPECT_EQ(Status(), "Player 1 rolled 2 x 3");
    EXPECT_EQ(history->entries().size(), 2u);

    capture.Clear();
    // The entry still has no text, so rendering it again reports it again, as an error and not as
    // an exception.
    history->Refresh();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);
}

TEST_F(ActionHistoryTest, DebugLinesNeedBothTheCallAndTheComponentToAskForThem) {
    CaptureLog capture;
    // The first roll asks for a debug line while the component does not, and the next entry is the
    // reverse case. Only the last one has both.
    Roll(1, 2, 3);
    history->showDebugLogs = true;
    history->Log("Plotora/BotSkip", std::vector<int>{3}, false);
    history->Log("Plotora/BotSkip", std::vector<int>{4}, true);
    EXPECT_EQ(capture.Texts(LogLevel::Info), (std::vector<std::string>{"Bot 4 skips"}));
}

TEST_F(ActionHistoryTest, WithoutAStatusLineOrARowWithTwoTextsNothingIsShown) {
    // Status() reads through this pointer, so it must not be called in this test.
    history->actionText = nullptr;
    Platform::GameObject* bare = scene.CreateObject("Bare");
    scene.CreateObject("Only", bare)->AddComponent<Platform::Text>()->text = "only";
    history->elementTemplate = bare;
    Roll(1, 2, 3);
    history->Refresh();
    // The row is still created from the template; with one text instead of two, nothing is written
    // into it.
    ASSERT_EQ(history->content->childCount(), 1u);
    EXPECT_EQ(history->content->GetChild(0)->GetComponentInChildren<Platform::Text>()->text,
              "only");
}

}  // namespace
}  // namespace Orvel::MultiMap
