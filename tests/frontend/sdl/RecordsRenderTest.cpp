/*
 * Starts the game in each window case with long scores and match records already in its preference
 * store, opens the records screen through its button and checks that everything fits. The store is
 * filled in the callback given to GameWindow, so the values come from saved preferences and no
 * match has to be played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameWindowFixture.h"
#include "TextChecks.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

class RecordsRenderTest : public ::testing::TestWithParam<WindowCase> {};

// The records screen with long numbers in every line and cell, drawn whole inside the window.
TEST_P(RecordsRenderTest, EveryLineAndCellIsDrawnWholeInItsBox) {
    const WindowCase& c = GetParam();
    GameWindow window(c.width, c.height, 5, [&c](Platform::PreferenceStore& store) {
        store.SetString("currentLang", c.language);
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("HighScore", 88888);
        store.SetInt("LastScore", 77777);
        store.SetString("game-progress", "GPv3:999999:LP 88888 1:0");
        // The two keys ending in 30.4 meet in one cell, Cell 30x4, which the test expects to read
        // 9999/9999.
        store.SetString("matchRecords",
                        "[{\"key\":\"played.30.4\",\"value\":9999},"
                        "{\"key\":\"won.30.4\",\"value\":9999},"
                        "{\"key\":\"longestMatch\",\"value\":99999}]");
    });
    ASSERT_TRUE(window.ok()) << window.error();
    window.Frame();
    ASSERT_TRUE(window.Tap("RecordsButton"));
    ASSERT_TRUE(ScreenShown(window, "RecordsScreen"));
    window.Frame();
    Platform::GameObject* screen = window.scene().Find("RecordsScreen");
    ASSERT_NE(screen, nullptr);
    // An exact text proves that the stored records reached the table; short or empty cells would
    // pass the fit checks too easily.
    EXPECT_EQ(window.scene().Find("Cell 30x4")->GetComponent<Platform::Text>()->text, "9999/9999");
    ExpectTextsDrawnWhole(window, *screen);
    const Platform::Rect shown{0.0f, 0.0f, static_cast<float>(c.width),
                               static_cast<float>(c.height)};
    for (const char* name : {"Title", "BestScore", "Table", "BackButton"}) {
        const Platform::Rect box =
            window.scene().Find(name)->GetComponent<Platform::RectTransform>()->ScreenRect();
        EXPECT_GE(box.x, shown.x) << name;
        EXPECT_GE(box.y, shown.y) << name;
        // Since shown starts at 0, its width is also the right edge. Half a pixel is allowed for
        // rounding: in a 540 wide window a box ending at 540.5 passes and one ending at 541 fails.
        EXPECT_LE(box.x + box.width, shown.width + 0.5f) << name;
        EXPECT_LE(box.y + box.height, shown.height + 0.5f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RecordsRenderTest, WindowCases(), WindowCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
