/*
 * Checks how a MySound component turns presses of the button on its own object into plays, counted
 * as Play calls at the recording backend. SetUp puts one controller with a "Click" record in the
 * scene, and each test then builds a button with ButtonSound and presses it. The cases cover
 * switching off and on, isButton being false, destruction and cloning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SoundFixture.h"
#include "core/sound/MySound.h"
#include "platform/Button.h"

namespace SoundTest {
namespace {

using Orvel::Core::SoundSystem::MySound;

class MySoundTest : public SoundFixture {
protected:
    void SetUp() override {
        Controller({Record("Click", Type::sound, 1.0f, &click)}, Source("Common"));
    }

    // A button with a MySound on its own object, created as the scene creates it.
    MySound* ButtonSound(bool isButton = true) {
        // Lives until the return, so isButton and key are set before the scene build ends and
        // Awake runs.
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Button");
        object->AddComponent<Platform::Button>();
        auto* sound = object->AddComponent<MySound>();
        sound->isButton = isButton;
        sound->key = "Click";
        return sound;
    }

    std::size_t Plays() const { return Played().size(); }
};

TEST_F(MySoundTest, ReEnabledButtonPlaysOncePerPress) {
    MySound* sound = ButtonSound();
    auto* button = sound->GetComponent<Platform::Button>();
    EXPECT_EQ(sound->button.get(), button);

    // Two off-and-on cycles come before one press: a listener added again each time without
    // removal would raise the count above 1.
    sound->enabled(false);
    sound->enabled(true);
    sound->gameObject()->SetActive(false);
    sound->gameObject()->SetActive(true);
    button->Press();
    EXPECT_EQ(Plays(), 1u);
}

TEST_F(MySoundTest, WithoutIsButtonOnlyPlayOnRequestSounds) {
    MySound* sound = ButtonSound(/*isButton=*/false);
    sound->GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(Plays(), 0u);
    sound->Play();
    EXPECT_EQ(Plays(), 1u);
}

TEST_F(MySoundTest, PressAfterTheComponentIsGonePlaysNothing) {
    MySound* sound = ButtonSound();
    auto* button = sound->GetComponent<Platform::Button>();
    scene.Destroy(sound);
    scene.FlushDestroyed();
    button->Press();
    EXPECT_EQ(Plays(), 0u);
}

TEST_F(MySoundTest, ClonedButtonPlaysOnceOnItsOwnPress) {
    MySound* sound = ButtonSound();
    Platform::GameObject* copy = scene.Instantiate(*sound->gameObject());
    auto* copyButton = copy->GetComponent<Platform::Button>();
    EXPECT_EQ(copy->GetComponent<MySound>()->button.get(), copyButton);

    copyButton->Press();
    EXPECT_EQ(Plays(), 1u);
    sound->GetComponent<Platform::Button>()->Press();
    // The count is cumulative, 1 + 1; an original still tied to the copy would give 3.
    EXPECT_EQ(Plays(), 2u);
}

}  // namespace
}  // namespace SoundTest
