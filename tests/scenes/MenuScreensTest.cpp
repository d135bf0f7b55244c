/*
 * Plays the drawn game without a window and checks what the menu, settings, configuration and
 * match screens show. A test fills a memory store with saved choices, and only then is the whole
 * scene built on it, so stored settings act as they would on a real start. Buttons are pressed by
 * name and frames stepped until the wanted screen has settled; after that texts, active flags and
 * screen rectangles are read straight from the objects. Screen size, clock, language and current
 * store are static, so they outlive one game and have to be set or put back around it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "core/ads/PolicyChecker.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "match/PlayerManager.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/BackgroundAnimation.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using SceneSteps::Press;

namespace {

// The drawn game at the reference layout's size, on a memory store `prepare` may fill first.
class Game {
public:
    // Without `prepare` the store stays empty, which is how a first start looks to the game.
    explicit Game(const std::function<void(Platform::PreferenceStore&)>& prepare = {}) {
        if (prepare) {
            prepare(store);
        }
        // Both are static and keep what an earlier test left, so they are set before the scene is
        // built from them.
        Platform::Screen::SetSize(1080, 1920);
        Platform::Time::Reset();
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }

    // False means that the screen had not settled on top within the step limit of StepUntilShown,
    // so callers wrap it in an assertion.
    bool Shown(const std::string& screen) {
        return SceneSteps::StepUntilShown(driver, game, screen);
    }
    // Shown or hidden.
    Platform::GameObject* Element(const std::string& name) const {
        return game.canvas->gameObject()->FindChild(name);
    }
    // The named object must carry the Text itself. The privacy button keeps its text in a child
    // called "Label", so its test goes through FindChild instead.
    std::string TextOf(const std::string& name) const {
        return Element(name)->GetComponent<Platform::Text>()->text;
    }
    // A failed assertion here ends this method only, not the test that called it.
    void OpenConfig() {
        Press(scene, "CustomGameButton");
        ASSERT_TRUE(Shown("ConfigScreen"));
    }

    // Declared first and so destroyed last: driver, game and scene go while the store still
    // exists, then the store, and only then is the current store cleared. The driver refers to the
    // scene, so it has to stay below it.
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

// Stores an answer so that the consent question does not come up over the menu, and a fixed setup
// of two players to start from.
void ConsentGiven(Platform::PreferenceStore& store) {
    store.SetInt("GDPR_Accepted", 1);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 1);
}

// The comparisons are strict, so rectangles that only touch do not overlap: with a from x 0 to 10
// and b starting at x 10, `b.x < a.x + a.width` is 10 < 10, which is false.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

// Slots shown by raising the player count show the "?" of a colour still to be drawn, never
// an icon without a picture; whatever the count, the shown slots sit centred in their row.
TEST(MenuScreensTest, ColourSlotsShownForMorePlayersShowTheQuestionMarkAndStayCentred) {
    for (const int players : {2, 3, 4, 3, 2}) {
        Game run(ConsentGiven);
        run.OpenConfig();
        // Going to 4 first shows all the slots; the second call then lowers the count, so the
        // slots beyond it have to hide again. For 2 players, slots 3 and 4 appear and must go.
        run.Element("PlayersSlider")->GetComponent<Platform::Slider>()->value(4);
        run.Element("PlayersSlider")->GetComponent<Platform::Slider>()->value(players);
        run.driver.Step(1);
        float sum = 0.0f;
        for (int i = 1; i <= 4; ++i) {
            Platform::GameObject* slot = run.Element("Slot " + std::to_string(i));
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->activeSelf(), i <= players) << players << " players, slot " << i;
            // A hidden slot keeps a position too, which must not count towards the centre.
            if (!slot->activeSelf()) {
                continue;
            }
            const auto* icon = slot->FindChild("Icon")->GetComponent<Platform::Image>();
            // An icon that is switched off passes, since the "?" may stand in its place; one that
            // is on needs a sprite.
            EXPECT_FALSE(icon->enabled() && icon->sprite == nullptr)
                << players << " players: slot " << i << " shows a blank square";
            sum += slot->GetComponent<Platform::RectTransform>()->anchoredPosition().x;
        }
        // Centred slots have a mean x of 0. Three slots at -200, 0 and 200 pass; had they kept the
        // places of a row of four, say -300, -100 and 100, the mean would be -100.
        EXPECT_NEAR(sum / static_cast<float>(players), 0.0f, 0.5f) << players << " players";
    }
}

// Values that read as what they are: the board size as "25 x 25", the language by its name
// alone (its label stands beside it), in both languages.
TEST(MenuScreensTest, ValuesDoNotRepeatTheirLabels) {
    using Orvel::Core::LocalizationSystem::LanguageCode;
    using Orvel::Core::LocalizationSystem::LocalizationManager;
    struct Case {
        LanguageCode language;
        const char* languageName;
    };
    for (const Case& c :
         {Case{LanguageCode::English, "English"}, Case{LanguageCode::Russian, "Русский"}}) {
        Game run([&](Platform::PreferenceStore& store) {
            ConsentGiven(store);
            // The stored number is a choice of size, not a side length: 2 is the one expected to
            // read "25 x 25".
            store.SetInt("savedMapSize", 2);
        });
        // Switched after the scene is built, so the texts must follow a change made while the game
        // runs.
        LocalizationManager::Language(c.language);
        Press(run.scene, "SettingsButton");
        ASSERT_TRUE(run.Shown("SettingsScreen"));
        EXPECT_EQ(run.TextOf("Language"), c.languageName);
        Press(run.scene, "BackButton");
        // OpenConfig presses a button of the menu, so the menu has to be back on top and settled
        // first.
        ASSERT_TRUE(run.Shown("MenuScreen"));
        run.OpenConfig();
        EXPECT_EQ(run.TextOf("MapSizeValue"), "25 x 25");
        // The language is not part of this Game; left in Russian, it would reach later tests that
        // compare English texts.
        LocalizationManager::Language(LanguageCode::English);
    }
}

// On a first start the question comes over the menu, whose title and buttons stay in sight.
TEST(MenuScreensTest, TheFirstConsentQuestionLeavesTheMenuInSight) {
    Game run;
    run.driver.StepSeconds(1.0f);
    ASSERT_TRUE(run.game.policy->policyPanel->activeSelf());
    // The question is a panel of its own and not a screen on the stack, so the menu still counts
    // as the top screen.
    EXPECT_EQ(SceneSteps::TopScreen(run.game), "MenuScreen");
    // Screen rectangles share one coordinate system, so the window can be compared with elements
    // that have another parent.
    const Platform::Rect window = run.game.policy->policyPanel->FindChild("Window")
                                      ->GetComponent<Platform::RectTransform>()
                                      ->ScreenRect();
    for (const char* name : {"Title", "FastGameButton", "CustomGameButton", "SettingsButton"}) {
        const Platform::Rect element = run.Element("MenuScreen")
                                           ->FindChild(name)
                                           ->GetComponent<Platform::RectTransform>()
                                           ->ScreenRect();
        EXPECT_FALSE(Overlap(window, element)) << name << " is under the question";
    }
}

// The privacy button names the answer stored so far, on every start and at once after a new
// answer.
TEST(MenuScreensTest, ThePrivacyButtonShowsTheCurrentChoice) {
    struct Case {
        // Empty leaves the key unwritten, which must read differently from a stored 0, the
        // refusal.
        std::optional<int> stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{std::nullopt, "Privacy: not asked yet"}, Case{0, "Privacy: non-personalised ads"},
          Case{1, "Privacy: personalised ads"}}) {
        Game run([&](Platform::PreferenceStore& store) {
            if (c.stored) {
                store.SetInt("GDPR_Accepted", *c.stored);
            }
        });
        Press(run.scene, "SettingsButton");
        ASSERT_TRUE(run.Shown("SettingsScreen"));
        EXPECT_EQ(
            run.Element("PrivacyButton")->FindChild("Label")->GetComponent<Platform::Text>()->text,
            c.shown);
    }
    // Starts from a stored yes, so that declining and then accepting each have to change the
    // label.
    Game run([](Platform::PreferenceStore& store) { store.SetInt("GDPR_Accepted", 1); });
    Press(run.scene, "SettingsButton");
    ASSERT_TRUE(run.Shown("SettingsScreen"));
    Press(run.scene, "PrivacyButton");
    Press(run.scene, "DeclineButton");
    // No frame is stepped after the answer: the label must change within the button press itself.
    EXPECT_EQ(
        run.Element("PrivacyButton")->FindChild("Label")->GetComponent<Platform::Text>()->text,
        "Privacy: non-personalised ads");
    Press(run.scene, "PrivacyButton");
    Press(run.scene, "AcceptButton");
    EXPECT_EQ(
        run.Element("PrivacyButton")->FindChild("Label")->GetComponent<Platform::Text>()->text,
        "Privacy: personalised ads");
}

// The background animation moves on the menu and the match while the setting is on, and the
// setting (stored or switched) turns both off.
TEST(MenuScreensTest, TheBackgroundAnimationSettingSwitchesTheAnimationsOff) {
    const auto squaresOf = [](Game& run, const char* screen) {
        // Both screens have a child of this name, so the screen is looked up first. The result is
        // null if it has none.
        return run.Element(screen)->FindChild("BackgroundAnimation");
    };
    {
        // The braces end each Game before the next is built. Its ForgetStore clears the current
        // store on the way out, which would otherwise take away the store of a later Game.
        Game run(ConsentGiven);
        Platform::GameObject* menu = squaresOf(run, "MenuScreen");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(squaresOf(run, "MatchScreen"), nullptr);
        EXPECT_TRUE(menu->activeSelf());
        EXPECT_EQ(menu->parent()->GetChild(0), menu) << "behind the menu's own elements";
        auto* square = menu->GetComponent<BackgroundAnimation>()->squares.front();
        // A copy, so it keeps the old place while the square moves. The animation shifts the
        // anchors, which is why they are compared.
        const Platform::Vec2 before = square->rectTransform()->anchorMin;
        run.driver.StepSeconds(1.0f);
        EXPECT_NE(square->rectTransform()->anchorMin, before);

        // Again no frame follows: both animations must stop and the choice must be stored during
        // this call.
        run.game.playerManager->configAnimationBack(false);
        EXPECT_FALSE(menu->activeSelf());
        EXPECT_FALSE(squaresOf(run, "MatchScreen")->activeSelf());
        // The fallback of 1 makes a key that was never written fail the check.
        EXPECT_EQ(run.store.GetInt("configAnimationBack", 1), 0);
    }
    // On the match screen the squares keep to the strip under the board, whole.
    {
        Game run(ConsentGiven);
        Press(run.scene, "FastGameButton");
        ASSERT_TRUE(run.Shown("MatchScreen"));
        Platform::GameObject* match = squaresOf(run, "MatchScreen");
        // Unlike activeSelf, this also needs the match screen above it to be active.
        ASSERT_TRUE(match->activeInHierarchy());
        auto* animation = match->GetComponent<BackgroundAnimation>();
        // 40 steps of 0.5 make 20 simulated seconds, so the squares are checked at many points of
        // their way.
        for (int step = 0; step < 40; ++step) {
            run.driver.StepSeconds(0.5f);
            const Platform::Rect area =
                match->GetComponent<Platform::RectTransform>()->ScreenRect();
            // y grows upwards, so y + height is the top edge. With a portraitTop of 0.25 the strip
            // could reach 480 of the 1920 pixels, plus one for rounding.
            EXPECT_LE(area.y + area.height, 1920.0f * animation->portraitTop + 1.0f);
            for (Platform::Image* square : animation->squares) {
                const Platform::Rect box = square->rectTransform()->ScreenRect();
                EXPECT_LE(box.y + box.height, area.y + area.height + 0.5f) << step;
            }
        }
    }
    Game again([](Platform::PreferenceStore& store) {
        ConsentGiven(store);
        store.SetInt("configAnimationBack", 0);
    });
    EXPECT_FALSE(squaresOf(again, "MenuScreen")->activeSelf());
    EXPECT_FALSE(squaresOf(again, "MatchScreen")->activeSelf());
}
