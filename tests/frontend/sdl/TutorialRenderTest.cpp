/*
 * Runs the game in a window of a given shape and language, opens the tutorial's first card over
 * the match screen, and measures what was laid out and drawn. The fixture builds the window, sets
 * the language and finds the coach before each test, and the tests then call OpenTheCard before
 * they measure. Positions come from the objects' screen rectangles, text sizes from the renderer's
 * own text cache, and colours from the pixels of the last frame, so a frame has to run after a
 * change before its effect is measured. Rectangles count y upwards: a box's top edge is y +
 * height.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "core/tutorial/TutorialFinger.h"
#include "core/tutorial/TutorialManager.h"
#include "frontend/sdl/FontLibrary.h"
#include "frontend/sdl/TextCache.h"
#include "match/DiceManager.h"
#include "match/GameManager.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/TutorialCoach.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;

struct TutorialCase {
    int width;
    int height;
    LanguageCode language;
};

// GoogleTest finds this overload through the argument's namespace and prints a case as "540x960
// en" in its messages instead of raw bytes.
[[maybe_unused]] void PrintTo(const TutorialCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << (c.language == LanguageCode::English ? " en" : " ru");
}

// GoogleTest wants unique parameter names made of plain letters, digits and underscores, hence
// "540x960English" with no space or dash. The tests also call it with an index of 0 to name their
// pictures; the index plays no part in the result.
std::string CaseName(const ::testing::TestParamInfo<TutorialCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.language == LanguageCode::English ? "English" : "Russian");
}

// Looks the key up in the language current at the call, so call it after SetUp has set the case's
// language.
std::string Text(const char* key) {
    return LocalizationManager::Localize(key);
}

// The tutorial's card and finger in a real window's shapes, in both languages.
class TutorialRenderTest : public ::testing::TestWithParam<TutorialCase> {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, leaving `window` and `coach` null; TearDown still
        // runs and has to cope with that.
        if (FontLibrary::FindFontFile(false).empty()) {
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
        }
        const TutorialCase& c = GetParam();
        window = std::make_unique<GameWindow>(c.width, c.height, 3, [](auto& store) {
            store.SetInt("GDPR_Accepted", 1);
            store.SetInt("savedMapSize", 0);
            store.SetInt("configAutoDices", 0);
        });
        ASSERT_TRUE(window->ok()) << window->error();
        // The language is set once the window exists, and a frame runs before the coach is looked
        // up.
        LocalizationManager::SetLanguage(c.language);
        window->Frame();
        coach = window->scene().FindFirst<Scenes::TutorialCoach>();
        ASSERT_NE(coach, nullptr);
    }

    void TearDown() override {
        // The picture has to be taken before the window is reset below. `window` is null after a
        // skip, and a window that failed to open has no picture worth saving.
        if (HasFailure() && window && window->ok()) {
            std::string name = CaseName({GetParam(), 0});
            std::string error;
            std::filesystem::create_directories(FailureFolder());
            window->target().SavePng(FailureFolder() / ("TutorialRenderTest." + name + ".png"),
                                     error);
        }
        // The language is static state that outlives the window, so it is put back for whichever
        // test runs next in this process.
        LocalizationManager::SetLanguage(LanguageCode::English);
        window.reset();
    }

    // A picture for a person to look at, when asked for with ZC_SHOTS_DIR.
    void SaveShot(const std::string& name) { Testing::SaveShot(*window, name); }

    // Waits for the first stage's card over the match screen.
    void OpenTheCard() {
        ASSERT_TRUE(window->Tap("FastGameButton"));
        auto& game = window->game();
        // Waits at most 240 frames. The roll stage alone is not enough: while the screen is still
        // in transition, rectangles read from it could differ from the settled ones.
        ASSERT_TRUE(window->FramesUntil(
            [&] {
                const auto* top = game.screens->Current;
                return coach->shown() == Scenes::TutorialCoach::Roll && top && !top->Transition() &&
                       top->gameObject()->name() == "MatchScreen";
            },
            240));
        window->Frame();
    }

    Platform::Rect Box(Platform::GameObject* object) const {
        return object->GetComponent<Platform::RectTransform>()->ScreenRect();
    }

    // Whether `value` drawn as the object's text lies inside its box.
    ::testing::AssertionResult Fits(Platform::GameObject* object, const std::string& value) {
        return TextFits(window->renderer(), object, value);
    }

    // Pixels in a screen rectangle that pass `test`.
    template <class Test>
    int Count(const Platform::Rect& box, Test test) const {
        int count = 0;
        // The rectangle is cut to the window, so no pixel outside it is read: a box from y = -3.5
        // starts at row 0, and one wholly outside counts 0. The far edges are exclusive.
        for (int y = std::max(0, static_cast<int>(box.y));
             y < std::min(GetParam().height, static_cast<int>(box.y + box.height)); ++y) {
            for (int x = std::max(0, static_cast<int>(box.x));
                 x < std::min(GetParam().width, static_cast<int>(box.x + box.width)); ++x) {
                count += test(window->target().ScreenPixelAt(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // The screen rectangle the object's text takes as drawn, centred in its box.
    Platform::Rect DrawnText(Platform::GameObject* object) {
        const auto* text = object->GetComponent<Platform::Text>();
        const auto placement =
            text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen);
        const Platform::Rect box = placement.MappedRect();
        TextCache::Key key;
        key.text = text->text;
        // The font size in window pixels: a size of 30 under a vertical scale of 1.5 is looked up
        // at 45. The scale's sign is dropped, as a size can't be negative.
        key.pixelSize = static_cast<int>(
            std::lround(static_cast<float>(text->fontSize) * std::fabs(placement.scale.y)));
        key.bold = text->bold;
        key.wrapWidth = static_cast<int>(std::floor(box.width));
        key.align = TextCache::Align::Center;
        const TextCache::Entry* drawn = window->renderer().texts().Get(key);
        // With no cached entry the whole box stands in for the words, which makes the overlap
        // checks stricter rather than letting them pass.
        const float width = drawn ? static_cast<float>(drawn->width) : box.width;
        const float height = drawn ? static_cast<float>(drawn->height) : box.height;
        // Half of the spare room goes on each side: words 120 wide in a box 200 wide at x = 100
        // start at x = 140.
        return {box.x + (box.width - width) * 0.5f, box.y + (box.height - height) * 0.5f, width,
                height};
    }

    static bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
        // The comparisons are strict, so rectangles that merely share an edge don't overlap: one
        // spanning 0 to 10 and one starting at 10 are clear of each other.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

    void ExpectClearOf(const Platform::Rect& finger, Platform::GameObject* label) {
        ASSERT_NE(label, nullptr);
        // Measured against the words and not the label's box, since the finger is meant to lie on
        // the button and may cover its empty parts.
        const Platform::Rect words = DrawnText(label);
        EXPECT_FALSE(Overlap(finger, words))
            << "the finger " << finger.x << "," << finger.y << " " << finger.width << " x "
            << finger.height << " covers the words of " << label->parent()->name() << " at "
            << words.x << "," << words.y << " " << words.width << " x " << words.height;
    }

    void ExpectClearOfScores(const Platform::Rect& finger) {
        Platform::GameObject* scores = window->scene().Find("ScorePanel");
        ASSERT_NE(scores, nullptr);
        EXPECT_FALSE(Overlap(finger, Box(scores))) << "the finger covers the scores";
    }

    std::unique_ptr<GameWindow> window;
    // Borrowed from the window's scene, so it is valid only while `window` lives.
    Scenes::TutorialCoach* coach = nullptr;
};

TEST_P(TutorialRenderTest, TheCardFitsItsWordsAndTheFingerShowsTheRoll) {
    OpenTheCard();
    auto& game = window->game();
    SaveShot("TutorialCard." + CaseName({GetParam(), 0}));

    // Every card the tutorial can show, and its buttons' labels, fit at the size drawn, and
    // the font has every letter of them.
    const std::vector<std::string> messages{
        Text("Tutorial/Welcome") + "\n" + Text("Tutorial/Roll"),
        Text("Tutorial/Welcome") + "\n" + Text("Tutorial/RollAuto"),
        Text("Tutorial/Confirm"),
        Text("Tutorial/BotTurn"),
        Text("Tutorial/Drag") + "\n" + Text("Tutorial/Overlap"),
        Text("Tutorial/Lives") + " " + Text("Tutorial/Goal"),
    };
    // The messages are measured without being put on the card, so the card keeps showing the roll
    // stage for the pixel checks further down.
    for (const std::string& message : messages) {
        EXPECT_TRUE(Fits(coach->message->gameObject(), message));
    }
    EXPECT_TRUE(Fits(coach->skipButton->FindChild("Label"), Text("Tutorial/Skip")));
    EXPECT_TRUE(Fits(coach->doneButton->FindChild("Label"), Text("Tutorial/Done")));
    FontLibrary fonts;
    TTF_Font* font = fonts.Get(30, false);
    ASSERT_NE(font, nullptr);
    std::vector<std::string> all = messages;
    all.push_back(Text("Tutorial/Skip"));
    all.push_back(Text("Tutorial/Done"));
    for (const std::string& text : all) {
        for (std::uint32_t point : CodePoints(text)) {
            if (point != '\n') {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, point)) << "U+" << std::hex << point;
            }
        }
    }

    // The card lies on the screen between the board and the controls under it, which stay in
    // reach, and its words are drawn dark on it.
    const Platform::Rect card = Box(coach->card);
    EXPECT_GE(card.x, -1.0f);
    EXPECT_GE(card.y, -1.0f);
    EXPECT_LE(card.x + card.width, static_cast<float>(GetParam().width) + 1.0f);
    // In landscape this check is left out; there the card's top edge isn't compared with anything.
    if (GetParam().width < GetParam().height) {
        // Portrait: the board stands above the column's controls.
        const float boardBottom = game.camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).y;
        EXPECT_LE(card.y + card.height, boardBottom + 1.0f);
    }
    const auto& match = *game.gameManager;
    for (Platform::GameObject* control :
         {match.bntDiceGo->gameObject(), match.btnConfirm->gameObject(),
          match.btnHistory->gameObject(), window->scene().Find("PauseButton"),
          game.dice->gameObject()}) {
        ASSERT_NE(control, nullptr);
        const Platform::Rect box = Box(control);
        // The card's bottom edge may dip at most one pixel below the control's top edge.
        EXPECT_GE(card.y + 1.0f, box.y + box.height) << control->name();
    }
    // Dark means the channels sum to less than 270: (80, 80, 80) gives 240 and counts, (90, 90,
    // 90) gives 270 and doesn't.
    EXPECT_GT(Count(Box(coach->message->gameObject()),
                    [](const Pixel& p) { return p.r + p.g + p.b < 3 * 90; }),
              50);

    // The finger's tip, its upper-left corner, is on the roll button, and the finger is drawn in
    // its warm colour: those pixels go with it. It covers neither the button's label nor a score.
    Platform::GameObject* finger =
        Orvel::Core::Tutorial::TutorialManager::instance()->finger.get()->gameObject();
    const Platform::Rect at = Box(finger);
    Platform::GameObject* rollButton = window->scene().Find("RollButton");
    // The point is taken one pixel inside the finger's upper-left corner, so that rounding at the
    // edge doesn't decide the result.
    EXPECT_TRUE(Box(rollButton).Contains({at.x + 1.0f, at.y + at.height - 1.0f}));
    ExpectClearOf(at, rollButton->FindChild("Label"));
    ExpectClearOfScores(at);
    const auto warm = [](const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 120; };
    const int shown = Count(at, warm);
    // The same area is counted again without the finger, and the difference is what the finger
    // drew; warm pixels of the background appear in both counts and cancel out. The frame is
    // needed to redraw the area before the second count.
    finger->SetActive(false);
    window->Frame();
    EXPECT_GT(shown - Count(at, warm), 20);
}

// Every stage's words and both ways out at their own stage: the words stay whole (no word
// broken inside itself) within the card, the buttons stay finger-sized with readable labels,
// and they stand beside the dice, off them and off the roll and place buttons.
TEST_P(TutorialRenderTest, EveryStageKeepsItsWordsWholeAndItsWayOutFingerSized) {
    OpenTheCard();
    // Sizes are judged against the window's shorter side, so both orientations share one rule: at
    // 540 x 960 a button's smaller side must reach 59.4 pixels, and its label's font, rounded to
    // whole pixels, 17.
    const float shorter = static_cast<float>(std::min(GetParam().width, GetParam().height));
    const auto& match = *window->game().gameManager;
    const std::vector<std::string> messages{
        Text("Tutorial/Welcome") + "\n" + Text("Tutorial/Roll"),
        Text("Tutorial/Welcome") + "\n" + Text("Tutorial/RollAuto"),
        Text("Tutorial/Confirm"),
        Text("Tutorial/BotTurn"),
        Text("Tutorial/Drag") + "\n" + Text("Tutorial/Overlap"),
        Text("Tutorial/Lives") + " " + Text("Tutorial/Goal"),
    };
    for (std::size_t stage = 0; stage < messages.size(); ++stage) {
        SCOPED_TRACE(messages[stage]);
        // The last stage's card offers "Got it" where the others offer the skip.
        const bool last = stage + 1 == messages.size();
        // The stages are set up by hand instead of being played through: the buttons and words are
        // switched directly, and the frame after them draws the result before anything is
        // measured.
        coach->skipButton->SetActive(!last);
        coach->doneButton->SetActive(last);
        coach->message->text = messages[stage];
        window->Frame();
        ExpectTextsDrawnWhole(*window, *coach->card);
        Platform::GameObject* out = last ? coach->doneButton : coach->skipButton;
        const Platform::Rect box = Box(out);
        EXPECT_GE(std::min(box.width, box.height), 0.11f * shorter) << out->name();
        const auto* label = out->FindChild("Label")->GetComponent<Platform::Text>();
        const float scale = std::fabs(
            label->rectTransform()->Resolve(Platform::RectTransform::Space::Screen).scale.y);
        EXPECT_GE(std::lround(static_cast<float>(label->fontSize) * scale), 0.03f * shorter);
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.x + box.width, static_cast<float>(GetParam().width));
        for (Platform::GameObject* control :
             {window->game().dice->gameObject(), match.bntDiceGo->gameObject(),
              match.btnConfirm->gameObject()}) {
            EXPECT_FALSE(Overlap(box, Box(control))) << out->name() << " on " << control->name();
        }
    }
}

// Each test runs once for each of the eight cases, under a name that ends in CaseName's text, such
// as "/1280x720Russian".
INSTANTIATE_TEST_SUITE_P(Windows, TutorialRenderTest,
                         ::testing::Values(TutorialCase{540, 960, LanguageCode::English},
                                           TutorialCase{540, 960, LanguageCode::Russian},
                                           TutorialCase{720, 1280, LanguageCode::English},
                                           TutorialCase{720, 1280, LanguageCode::Russian},
                                           TutorialCase{1080, 2400, LanguageCode::English},
                                           TutorialCase{1080, 2400, LanguageCode::Russian},
                                           TutorialCase{1280, 720, LanguageCode::English},
                                           TutorialCase{1280, 720, LanguageCode::Russian}),
                         CaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
