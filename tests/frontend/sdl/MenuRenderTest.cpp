#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "core/ads/PolicyChecker.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

struct MenuCase {
    int width;
    int height;
    const char* language;
};

[[maybe_unused]] void PrintTo(const MenuCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " " << c.language;
}

std::string CaseName(const ::testing::TestParamInfo<MenuCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           info.param.language;
}

// Ink: the dark pixels of black text (also under a dimming backdrop).
bool Ink(const Pixel& p) {
    return p.r + p.g + p.b < 3 * 70;
}

// The menus drawn in a real window's shapes, in both languages.
class MenuRenderTest : public ::testing::TestWithParam<MenuCase> {
protected:
    // The game as it starts, with the consent given on an earlier start or not yet.
    void Start(bool consentGiven, int money = 0) {
        const MenuCase& c = GetParam();
        window = std::make_unique<GameWindow>(
            c.width, c.height, 5, [&c, consentGiven, money](Platform::PreferenceStore& store) {
                store.SetString("currentLang", c.language);
                store.SetInt("savedTotal", 2);
                store.SetInt("savedSplit", 1);
                store.SetInt("money", money);
                store.SetInt("ThemeDark", 1);  // bought in the shop
                if (consentGiven) {
                    store.SetInt("GDPR_Accepted", 1);
                }
            });
        ASSERT_TRUE(window->ok()) << window->error();
        window->Frame();
    }
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        window.reset();
    }

    Platform::Rect Box(const std::string& name) const {
        Platform::GameObject* object = window->scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<Platform::RectTransform>()->ScreenRect()
                      : Platform::Rect{};
    }
    Pixel At(int x, int y) const { return window->target().ScreenPixelAt(x, y); }
    // Ink pixels in the screen rectangle [x0, x1) x [y0, y1), clipped to the picture.
    int InkIn(float x0, float y0, float x1, float y1) const {
        const MenuCase& c = GetParam();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(y0));
             y < std::min(c.height, static_cast<int>(y1)); ++y) {
            for (int x = std::max(0, static_cast<int>(x0));
                 x < std::min(c.width, static_cast<int>(x1)); ++x) {
                count += Ink(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // The button's label is drawn, and keeps clear of the button's left and right edges
    // (and of what lies beyond them).
    void ExpectLabelInside(const std::string& name) const {
        const Platform::Rect box = Box(name);
        const float margin = std::max(3.0f, box.width * 0.03f);
        const float outside = std::max(4.0f, box.width * 0.05f);
        EXPECT_GT(InkIn(box.x, box.y, box.x + box.width, box.y + box.height), 10) << name;
        EXPECT_EQ(InkIn(box.x - outside, box.y + box.height * 0.2f, box.x + margin,
                        box.y + box.height * 0.8f),
                  0)
            << name << " touches its left edge";
        EXPECT_EQ(InkIn(box.x + box.width - margin, box.y + box.height * 0.2f,
                        box.x + box.width + outside, box.y + box.height * 0.8f),
                  0)
            << name << " touches its right edge";
    }
    bool Shown(const std::string& screen) {
        auto& game = window->game();
        return window->FramesUntil(
            [&] {
                const auto* top = game.screens->Current;
                return top && !top->Transition() && !game.screens->pending() &&
                       top->gameObject()->name() == screen;
            },
            240);
    }

    std::unique_ptr<GameWindow> window;
};

// The first start: the consent question over the menu, whose title and buttons are drawn
// above the sheet; the sheet's buttons and texts keep inside it.
TEST_P(MenuRenderTest, TheConsentSheetLeavesTheMenuInSight) {
    Start(false);
    auto& game = window->game();
    ASSERT_TRUE(window->FramesUntil([&] { return game.policy->policyPanel->activeSelf(); }, 120));
    window->Frame();
    const Platform::Rect sheet = game.policy->policyPanel->FindChild("Window")
                                     ->GetComponent<Platform::RectTransform>()
                                     ->ScreenRect();
    const Platform::Rect title = Box("Title");
    EXPECT_GE(title.y, sheet.y + sheet.height);
    EXPECT_GT(InkIn(title.x, title.y, title.x + title.width, title.y + title.height), 20)
        << "the menu's title shows through";
    const Platform::Rect settings = Box("SettingsButton");
    EXPECT_GE(settings.y, sheet.y + sheet.height);
    ExpectLabelInside("AcceptButton");
    ExpectLabelInside("DeclineButton");
}

// The money balance: above the title, inside the window, its label and number drawn whole
// and apart; a damaged (negative) stored balance shows as 0 with one warning. The buttons
// below the title keep apart and hold their labels.
TEST_P(MenuRenderTest, TheBalanceAndTheButtonsStandApartDrawnWhole) {
    for (const int stored : {1234567, -5}) {
        Platform::CaptureLog log;
        Start(true, stored);
        window->Frame();
        const std::string shown = stored < 0 ? "0" : std::to_string(stored);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), stored < 0 ? 1u : 0u)
            << testing::PrintToString(log.Texts(Platform::LogLevel::Warning));
        EXPECT_EQ(window->scene().Find("MoneyText")->GetComponent<Platform::Text>()->text, shown);
        const Platform::Rect balance = Box("Balance");
        const Platform::Rect title = Box("Title");
        EXPECT_GE(balance.y, title.y + title.height) << "the balance overlaps the title";
        EXPECT_LE(balance.y + balance.height, static_cast<float>(GetParam().height) + 0.5f);
        const Platform::Rect label = Box("CoinsLabel");
        const Platform::Rect number = Box("MoneyText");
        EXPECT_LE(label.x + label.width, number.x + 0.5f);
        ExpectTextsDrawnWhole(*window, *window->scene().Find("Balance"));
        EXPECT_GT(InkIn(number.x, number.y, number.x + number.width, number.y + number.height), 10);
        // The six buttons (two columns on a landscape screen) keep apart, below the title.
        const char* buttons[] = {"FastGameButton", "CustomGameButton", "ShopButton",
                                 "RecordsButton",  "HowToPlayButton",  "SettingsButton"};
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            const Platform::Rect a = Box(buttons[i]);
            EXPECT_LE(a.y + a.height, title.y + 0.5f) << buttons[i];
            EXPECT_GE(a.x, 0.0f) << buttons[i];
            EXPECT_LE(a.x + a.width, static_cast<float>(GetParam().width)) << buttons[i];
            for (std::size_t j = i + 1; j < std::size(buttons); ++j) {
                const Platform::Rect b = Box(buttons[j]);
                const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                   a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                EXPECT_TRUE(apart) << buttons[i] << " overlaps " << buttons[j];
            }
            ExpectLabelInside(buttons[i]);
        }
        window.reset();
    }
}

// The configuration screen: the corner buttons' labels (long in Russian) keep off the edges,
// and a slot shown for a third player draws its "?".
TEST_P(MenuRenderTest, ConfigLabelsFitAndANewSlotShowsTheQuestionMark) {
    Start(true);
    ASSERT_TRUE(window->Tap("CustomGameButton"));
    ASSERT_TRUE(Shown("ConfigScreen"));
    window->scene().Find("PlayersSlider")->GetComponent<Platform::Slider>()->value(3);
    window->Frame();
    for (const char* name : {"TurnLeftButton", "ShuffleButton", "TurnRightButton", "StartButton"}) {
        ExpectLabelInside(name);
    }
    const Platform::Rect slot = Box("Slot 3");
    // The "?" is ink in the middle of a light circle; a blank icon would be all white.
    EXPECT_GT(InkIn(slot.x + slot.width * 0.3f, slot.y + slot.height * 0.2f,
                    slot.x + slot.width * 0.7f, slot.y + slot.height * 0.8f),
              5);
    // Beside the "?", where an icon without a picture would be plain white.
    const Pixel middle = At(static_cast<int>(slot.x + slot.width * 0.25f),
                            static_cast<int>(slot.y + slot.height * 0.5f));
    EXPECT_FALSE(Near(middle, Rgb(255, 255, 255), 3)) << "a blank square covers the slot";
    // The colour slots of three players sit centred in their row, which stands in the middle
    // of the window or, on a landscape one, of its column.
    const Platform::Rect first = Box("Slot 1");
    const Platform::Rect row = Box("TemplateSlots");
    EXPECT_NEAR(first.x + (slot.x + slot.width - first.x) * 0.5f, row.x + row.width * 0.5f, 3.0f);
    if (GetParam().width < GetParam().height) {
        EXPECT_NEAR(row.x + row.width * 0.5f, static_cast<float>(GetParam().width) * 0.5f, 3.0f);
    }
}

// The configuration screen with three bots of every level and the rules on: every text (the
// levels under the bots' slots, the rules' labels and switches) drawn whole inside its box.
TEST_P(MenuRenderTest, ConfigLevelsAndRulesAreDrawnWhole) {
    Start(true);
    ASSERT_TRUE(window->Tap("CustomGameButton"));
    ASSERT_TRUE(Shown("ConfigScreen"));
    Platform::Scene& scene = window->scene();
    scene.Find("PlayersSlider")->GetComponent<Platform::Slider>()->value(4);
    scene.Find("HumansSlider")->GetComponent<Platform::Slider>()->value(1);
    // Slot 2 stays Easy, slot 3 steps to Normal, slot 4 to Hard.
    auto press = [&](const std::string& parent, const std::string& child) {
        Platform::GameObject* object = scene.Find(parent);
        ASSERT_NE(object, nullptr) << parent;
        object->FindChild(child)->GetComponent<Platform::Button>()->Press();
    };
    press("TemplateSlots", "Level 3");
    press("TemplateSlots", "Level 4");
    press("TemplateSlots", "Level 4");
    for (const char* rule : {"CornerTouchSwitch", "LastStandingSwitch", "FullBoardEndsSwitch"}) {
        press(rule, "Off");
    }
    window->Frame();
    ExpectTextsDrawnWhole(*window, *scene.Find("ConfigScreen"));
    ExpectLabelInside("TurnLeftButton");
}

// The settings: the privacy button names the choice inside its box, and in the dark theme the
// slider track is drawn dark, not in the light theme's grey.
TEST_P(MenuRenderTest, SettingsNameThePrivacyChoiceAndTheDarkThemeDarkensTheTracks) {
    Start(true);
    ASSERT_TRUE(window->Tap("SettingsButton"));
    ASSERT_TRUE(Shown("SettingsScreen"));
    ExpectLabelInside("PrivacyButton");
    ExpectLabelInside("BackButton");
    ExpectTextsDrawnWhole(*window, *window->scene().Find("SettingsScreen"));
    ASSERT_TRUE(window->Tap("NextThemeButton"));
    window->Frame();
    const Platform::Rect track = Box("SoundVolumeSlider");
    // Right of the handle (the volume starts at half): the empty part of the track.
    const Pixel empty = At(static_cast<int>(track.x + track.width * 0.93f),
                           static_cast<int>(track.y + track.height * 0.5f));
    EXPECT_LT(empty.r + empty.g + empty.b, 3 * 110) << "the track is light in the dark theme";
    // The slider's hit area is taller than its track: its lower edge shows the screen.
    const Pixel screen = At(static_cast<int>(track.x + track.width * 0.93f),
                            static_cast<int>(track.y + track.height * 0.08f));
    EXPECT_LT(screen.r + screen.g + screen.b, 3 * 70) << "the settings stayed light";
    EXPECT_FALSE(Near(empty, screen, 6)) << "the track cannot be told from the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MenuRenderTest,
    ::testing::Values(MenuCase{540, 960, "English"}, MenuCase{540, 960, "Russian"},
                      MenuCase{720, 1280, "English"}, MenuCase{720, 1280, "Russian"},
                      MenuCase{1080, 2400, "English"}, MenuCase{1080, 2400, "Russian"},
                      MenuCase{1280, 720, "English"}, MenuCase{1280, 720, "Russian"}),
    CaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
