/*
 * Tests for dice rolls on a headless scene, where time moves only when the driver steps frames.
 * The fixture builds a manager with two dice and one skin of six faces; a test starts a roll with
 * Go, steps the driver, and looks at the deliveries that the Record callback collected. Clock,
 * input and random generator are static state shared by all tests, so SetUp resets them before
 * anything rolls. Timing checks allow one frame of lateness, since a wait can only end on a frame.
 */
#include "match/DiceManager.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::IntPair;
using Platform::Random;
using Platform::Time;

constexpr float kFrame = 0.01f;
// Absorbs rounding where float delays are summed and compared with double times.
constexpr double kEpsilon = 1e-5;

// One call of the roll callback, with the game time at which it came.
struct Delivery {
    int id = 0;
    IntPair pair;
    double time = 0.0;
};

class DiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Platform::Input::Reset();
        Random::Seed(2024);
        for (int v = 0; v < 6; ++v) {
            faces[v].name = "face" + std::to_string(v + 1);
        }
        Platform::SceneBuild build(scene);
        manager = scene.CreateObject("Dice")->AddComponent<DiceManager>();
        manager->diceSkins.push_back({"classic", {}});
        for (Platform::Sprite& face : faces) {
            // Stored in face order, so value v has its sprite at index v - 1.
            manager->diceSkins[0].sprites.push_back(&face);
        }
        for (int i = 0; i < 2; ++i) {
            AddDie(true, true);
        }
    }

    // Adds a die as a child of the manager. A part that is not wanted stays null, and skin is an
    // index into diceSkins, where the fixture provides only index 0.
    void AddDie(bool withText, bool withImage, int skin = 0) {
        Platform::GameObject* object = scene.CreateObject(
            "Die" + std::to_string(manager->dices.size()), manager->gameObject());
        DiceManager::Dice die;
        die.diceSkin = skin;
        die.diceText = withText ? object->AddComponent<Platform::Text>() : nullptr;
        die.diceImage = withImage ? object->AddComponent<Platform::Image>() : nullptr;
        manager->dices.push_back(die);
    }

    // The callback keeps a pointer to the fixture and appends, so a roll delivered twice shows up
    // as two entries.
    DiceManager::RollCallback Record() {
        return [this](int id, IntPair pair) { deliveries.push_back({id, pair, Time::time()}); };
    }

    // The faces the dice show must be the ones the roll delivered.
    void ExpectShown(IntPair pair) {
        // The first die must show pair.x and the second pair.y: for {2, 5} the texts are "2" and
        // "5" and the sprites faces[1] and faces[4].
        const std::array<int, 2> values = {pair.x, pair.y};
        for (std::size_t i = 0; i < 2; ++i) {
            const DiceManager::Dice& die = manager->dices[i];
            EXPECT_GE(values[i], 1);
            EXPECT_LE(values[i], 6);
            EXPECT_EQ(die.DiceValue(), values[i]);
            EXPECT_EQ(die.diceText->text, std::to_string(values[i]));
            EXPECT_EQ(die.diceImage->sprite, &faces[values[i] - 1]);
        }
    }

    Platform::Scene scene;
    // Holds on to the scene, so it must be declared after it.
    Platform::HeadlessDriver driver{scene, kFrame};
    std::array<Platform::Sprite, 6> faces;
    DiceManager* manager = nullptr;
    std::vector<Delivery> deliveries;
};

TEST_F(DiceManagerTest, InstanceFindsTheScenesDice) {
    EXPECT_EQ(DiceManager::instance(), manager);
}

TEST_F(DiceManagerTest, FastRollDeliversOnceOnTheNextFrame) {
    // A fast roll waits no game time, so it delivers even while the game is paused.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        deliveries.clear();
        Time::timeScale(timeScale);
        manager->Go(3, Record(), true);
        EXPECT_TRUE(deliveries.empty()) << "delivered before the caller returned";
        driver.Step(1);
        ASSERT_EQ(deliveries.size(), 1u);
        EXPECT_EQ(deliveries[0].id, 3);
        ExpectShown(deliveries[0].pair);
        // Further frames must not deliver the same roll again.
        driver.Step(20);
        EXPECT_EQ(deliveries.size(), 1u);
    }
}

TEST_F(DiceManagerTest, NormalRollDeliversAfterTheSumOfBothFlickers) {
    // Replays the draws a roll makes when it starts: count and delay of each die, then that
    // die's first face.
    std::array<int, 2> counts{};
    std::array<float, 2> delays{};
    Random::Seed(77);
    for (std::size_t i = 0; i < 2; ++i) {
        counts[i] = Random::Range(5, 10);
        delays[i] = Random::Range(0.1f, 0.3f);
        // The value is not needed, but the draw must be made: skipping it would shift the second
        // die's count and delay.
        Random::Range(1, 7);
    }
    // The waits of both dice add up; the longer one alone does not decide. Counts run from 5 to 9
    // and delays from 0.1 to 0.3, so the sum lies between 2 * 5 * 0.1 = 1.0 and 2 * 9 * 0.3 = 5.4
    // seconds.
    const double sum = delays[0] * counts[0] + delays[1] * counts[1];
    ASSERT_GE(sum, 1.0 - kEpsilon);
    ASSERT_LE(sum, 5.4 + kEpsilon);

    // Seeding again makes the real roll take the same draws as the replay above.
    Random::Seed(77);
    manager->Go(1, Record(), false);
    // Longer than the 5.4 seconds a roll can last, so a second delivery would be caught as well.
    driver.StepSeconds(7.0f);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_GE(deliveries[0].time, sum - kEpsilon);
    EXPECT_LT(deliveries[0].time, sum + kFrame + kEpsilon);
    EXPECT_EQ(deliveries[0].id, 1);
    ExpectShown(deliveries[0].pair);
}

TEST_F(DiceManagerTest, NormalRollStandsStillWhileTheGameIsPaused) {
    Time::timeScale(0.0f);
    manager->Go(0, Record(), false);
    // Ten seconds of frames would finish any roll if paused time counted; the 6 seconds after
    // resuming are enough for the longest one.
    driver.StepSeconds(10.0f);
    EXPECT_TRUE(deliveries.empty());
    Time::timeScale(1.0f);
    driver.StepSeconds(6.0f);
    ASSERT_EQ(deliveries.size(), 1u);
    ExpectShown(deliveries[0].pair);
}

// Uses fast rolls so that each needs a single frame. With 120 fair rolls the chance of a die
// missing a given face is (5/6)^120, about 3 in ten billion, and the fixed seed makes the outcome
// repeatable.
TEST_F(DiceManagerTest, SameSeedSameRollsAndEveryFaceAppears) {
    auto roll = [this](int rolls) {
        std::vector<std::pair<int, int>> pairs;
        for (int i = 0; i < rolls; ++i) {
            deliveries.clear();
            manager->Go(i, Record(), true);
            driver.Step(1);
            EXPECT_EQ(deliveries.size(), 1u);
            pairs.emplace_back(deliveries[0].pair.x, deliveries[0].pair.y);
        }
        return pairs;
    };
    Random::Seed(11);
    const auto first = roll(120);
    Random::Seed(11);
    EXPECT_EQ(roll(120), first);

    std::set<int> seenFirst;
    std::set<int> seenSecond;
    for (const auto& [a, b] : first) {
        seenFirst.insert(a);
        seenSecond.insert(b);
    }
    const std::set<int> allFaces = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(seenFirst, allFaces);
    EXPECT_EQ(seenSecond, allFaces);
}

TEST_F(DiceManagerTest, ResetDuringARollDeliversNothing) {
    struct Case {
        const char* label;
        bool withResult;
    };
    for (const Case& c : {Case{"roll with result", true}, Case{"roll for show", false}}) {
        SCOPED_TRACE(c.label);
        deliveries.clear();
        if (c.withResult) {
            manager->Go(0, Record(), false);
        } else {
            // Without arguments the dice flicker but there is no callback to deliver to.
            manager->Go();
        }
        // Half the shortest possible roll of 1.0 second, so the reset always lands in the middle
        // of one.
        driver.StepSeconds(0.5f);
        manager->ResetDices();
        for (const DiceManager::Dice& die : manager->dices) {
            EXPECT_EQ(die.DiceValue(), 1);
            EXPECT_EQ(die.diceText->text, "");
            EXPECT_EQ(die.diceImage->sprite, &faces[0]);
        }
        driver.StepSeconds(6.0f);
        EXPECT_TRUE(deliveries.empty());
        // A flicker still alive would have written a number over the empty text during these 6
        // seconds.
        for (const DiceManager::Dice& die : manager->dices) {
            EXPECT_EQ(die.diceText->text, "") << "a flicker kept running after the reset";
        }
    }
}

// Completing a roll at any point delivers it at once with the faces showing, once; the
// flicker stops there. With nothing rolling it does nothing.
TEST_F(DiceManagerTest, CompleteRollDeliversOnceWithTheFacesShowing) {
    manager->CompleteRoll();
    EXPECT_FALSE(manager->rolling());
    // All three moments come before the earliest natural end at 1.0 second. At 0.05 the first
    // faces still show, as the shortest delay is 0.1; by 0.6 a flicker has drawn again, as the
    // longest is 0.3.
    for (float after : {0.0f, 0.05f, 0.6f}) {
        SCOPED_TRACE(after);
        deliveries.clear();
        manager->Go(2, Record(), false);
        EXPECT_TRUE(manager->rolling());
        driver.StepSeconds(after);
        const double tapped = Time::time();
        manager->CompleteRoll();
        EXPECT_FALSE(manager->rolling());
        ASSERT_EQ(deliveries.size(), 1u);
        EXPECT_EQ(deliveries[0].id, 2);
        // Exact equality is right here: the delivery happens inside CompleteRoll, with no frame in
        // between.
        EXPECT_EQ(deliveries[0].time, tapped);
        ExpectShown(deliveries[0].pair);
        driver.StepSeconds(6.0f);
        manager->CompleteRoll();
        EXPECT_EQ(deliveries.size(), 1u);
        ExpectShown(deliveries[0].pair);  // no flicker went on
    }
    // A roll that ended by itself is not delivered again.
    deliveries.clear();
    manager->Go(0, Record(), true);
    // The fast roll delivers on the first of these frames, leaving nothing for CompleteRoll to
    // finish.
    driver.Step(2);
    manager->CompleteRoll();
    EXPECT_EQ(deliveries.size(), 1u);
}

// The described dice show face 1 before a roll; blank ones show nothing until a roll starts.
TEST_F(DiceManagerTest, BlankDiceShowNoFaceUntilARoll) {
    for (bool blank : {false, true}) {
        SCOPED_TRACE(blank);
        manager->blankBeforeRoll = blank;
        // The reset is what applies blankBeforeRoll to the images. A blank die still gets the
        // first sprite; it is merely disabled.
        manager->ResetDices();
        for (const DiceManager::Dice& die : manager->dices) {
            EXPECT_EQ(die.diceText->text, "");
            EXPECT_EQ(die.diceImage->enabled(), !blank);
            EXPECT_EQ(die.diceImage->sprite, &faces[0]);
        }
        manager->Go(0, Record(), false);
        // No frame has been stepped, so starting the roll must itself enable both images and show
        // a first face.
        for (const DiceManager::Dice& die : manager->dices) {
            EXPECT_TRUE(die.diceImage->enabled());
            EXPECT_FALSE(die.diceText->text.empty());
        }
        // Stops the unfinished roll before the next setting is tried.
        manager->ResetDices();
    }
}

TEST_F(DiceManagerTest, FlickerShowsEachFaceAtOnceThenEveryDelay) {
    struct Case {
        int count;
        float delay;
    };
    for (const Case& c : {Case{5, 0.2f}, Case{9, 0.1f}, Case{7, 0.3f}, Case{1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.delay);
        std::vector<std::pair<double, int>> shown;
        const double start = Time::time();
        // The callback refers to locals of this loop pass, so the sequence has to finish within
        // it; the last check of the pass confirms that it did.
        const Platform::SequenceId id = manager->StartSequence(DiceManager::Dice::RandomDice(
            nullptr, c.count, c.delay,
            [&](int value) { shown.emplace_back(Time::time() - start, value); }));
        ASSERT_EQ(shown.size(), 1u) << "the first face is shown at once";
        EXPECT_EQ(shown[0].first, 0.0);
        // With 5 x 0.2 the faces come at about 0, 0.2, 0.4, 0.6 and 0.8 seconds; stepping 1.1
        // seconds also covers the wait after the last face and leaves time to notice a sixth.
        driver.StepSeconds(c.count * c.delay + 0.1f);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.count));
        for (std::size_t k = 1; k < shown.size(); ++k) {
            const double interval = shown[k].first - shown[k - 1].first;
            EXPECT_GE(interval, c.delay - kEpsilon);
            EXPECT_LT(interval, c.delay + kFrame + kEpsilon);
        }
        for (const auto& [time, value] : shown) {
            EXPECT_GE(value, 1);
            EXPECT_LE(value, 6);
        }
        EXPECT_FALSE(manager->IsSequenceRunning(id));
    }
}

// Three dice, each lacking something: an image, a text, or a known skin. The delivered pair comes
// from the first two only, so the third is compared with its own DiceValue.
TEST_F(DiceManagerTest, DiceShowOnlyWhatTheyHave) {
    manager->dices.clear();
    AddDie(true, false);
    AddDie(false, true);
    AddDie(true, true, 5);  // a skin the scene lacks: the number shows, the image stays as is
    manager->Go(0, Record(), true);
    driver.Step(1);
    ASSERT_EQ(deliveries.size(), 1u);
    const auto& dices = manager->dices;
    EXPECT_EQ(dices[0].diceText->text, std::to_string(deliveries[0].pair.x));
    EXPECT_EQ(dices[1].diceImage->sprite, &faces[deliveries[0].pair.y - 1]);
    EXPECT_EQ(dices[2].diceText->text, std::to_string(dices[2].DiceValue()));
    // The image never had a sprite, so "as is" means null here.
    EXPECT_EQ(dices[2].diceImage->sprite, nullptr);
}

TEST_F(DiceManagerTest, RollWithOneDieReportsAndDeliversNothing) {
    // Must exist before Go, so that the error line lands in it.
    Platform::CaptureLog capture;
    manager->dices.resize(1);
    manager->Go(0, Record(), true);
    // More than the one frame a fast roll needs to deliver.
    driver.Step(3);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Orvel::Game::ZoneControl
