/*
 * Plays the shop's advert through a real game window, with key presses sent through SDL's own
 * queue. The test follows the advert's countdown text and presses the back keys at 5, at 1 and at
 * 0, then looks at the advert, the screen behind it and the stored money. The waits have to follow
 * the falling count, since a number that has passed does not come back.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

#include "GameWindowFixture.h"
#include "TextChecks.h"
#include "core/ads/AdsController.h"
#include "core/ads/DummyAd.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// Only queues the press; it takes effect when a later window.Frame() reads the queue.
void PushKey(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

}  // namespace

// In the window, the shop's stand-in advert keeps Escape and AC Back from the shop behind it
// while closing would not pay; once its count reads 0, the back input closes it and pays.
TEST(AdvertBackTest, TheBackKeysWaitForTheAdvertThenCloseItWithItsReward) {
    // Consent is stored beforehand, so its question does not come up over the menu and block the
    // taps.
    GameWindow window(540, 960, 5,
                      [](Platform::PreferenceStore& store) { store.SetInt("GDPR_Accepted", 1); });
    ASSERT_TRUE(window.ok());
    ASSERT_TRUE(ScreenShown(window, "MenuScreen"));
    ASSERT_TRUE(window.Tap("ShopButton"));
    ASSERT_TRUE(ScreenShown(window, "ShopScreen"));
    ASSERT_TRUE(window.Tap("WatchCoinsButton"));
    Platform::GameObject* advert =
        Orvel::Core::AdsSystem::AdsController::instance()->fullbanner.get()->gameObject();
    const auto* count = advert->FindChild("Timer")->GetComponent<Platform::Text>();
    // Gives up after 400 frames, so a stuck count fails the test instead of hanging it.
    auto countShows = [&](const std::string& shown) {
        return window.FramesUntil([&] { return TextShown(*count) && count->text == shown; }, 400);
    };

    ASSERT_TRUE(countShows("5"));
    ExpectTextsDrawnWhole(window.renderer(), *advert);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        PushKey(key);
        window.Frame();
    }
    ASSERT_TRUE(countShows("1"));
    PushKey(SDLK_ESCAPE);
    window.Frame();
    // A second frame gives a wrongly accepted press time to show before the checks.
    window.Frame();
    EXPECT_TRUE(advert->activeSelf());
    EXPECT_TRUE(ScreenShown(window, "ShopScreen"));
    EXPECT_EQ(window.store().GetInt("money", 0), 0);

    ASSERT_TRUE(countShows("0"));
    PushKey(SDLK_AC_BACK);
    window.Frame();
    window.Frame();
    EXPECT_FALSE(advert->activeSelf());
    // The balance was 0 before, so 30 is the reward paid exactly once.
    EXPECT_EQ(window.store().GetInt("money", 0), 30);
    EXPECT_TRUE(ScreenShown(window, "ShopScreen"));
}

}  // namespace ZoneControl::Frontend::Sdl::Testing
