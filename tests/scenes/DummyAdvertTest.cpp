#include <gtest/gtest.h>

#include <string>

#include "SceneSteps.h"
#include "core/ads/AdsController.h"
#include "core/ads/DummyAd.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Platform::Input;
using SceneSteps::Press;
using SceneSteps::TopScreen;

namespace {

constexpr int kCoinsPerAdvert = 30;

// The drawn game with the shop open and the coins offer's stand-in advert up.
class AdvertGame {
public:
    AdvertGame() {
        store.SetInt("GDPR_Accepted", 1);
        Platform::Screen::SetSize(1080, 1920);
        Platform::Time::Reset();
        Input::Reset();
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
        Press(scene, "ShopButton");
        EXPECT_TRUE(SceneSteps::StepUntilShown(driver, game, "ShopScreen"));
        driver.Step(2);
        Press(scene, "WatchCoinsButton");
        driver.Step(1);
    }
    ~AdvertGame() {
        Input::Reset();
        Platform::Application::ClearQuitRequest();
    }

    Platform::GameObject* Advert() const {
        return Orvel::Core::AdsSystem::AdsController::instance()->fullbanner.get()->gameObject();
    }
    const Platform::Text& Count() const {
        return *Advert()->FindChild("Timer")->GetComponent<Platform::Text>();
    }
    // Frames until the advert's count reads `shown`.
    bool StepUntilCountShows(const std::string& shown) {
        return driver.StepUntil([&] { return Count().enabled() && Count().text == shown; }, 200);
    }
    void Close() {
        Advert()->FindChild("CloseButton")->GetComponent<Platform::Button>()->Press();
        driver.Step(2);
    }
    void Key(Input::Key key) {
        Input::PressKey(key);
        driver.Step(1);
    }
    int Money() const { return store.GetInt("money", 0); }
    std::string Message() const {
        return scene.Find("ShopScreen")->FindChild("Message")->GetComponent<Platform::Text>()->text;
    }

    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

}  // namespace

// The count shows the seconds left rounded up; Close pays exactly when it reads 0, so the
// last second no longer shows 0 and then says the advert was closed too early.
TEST(DummyAdvertTest, CloseWhileTheCountShowsPaysExactlyAtZero) {
    struct Case {
        const char* shown;
        bool pays;
    };
    const Case cases[] = {{"5", false}, {"4", false}, {"2", false}, {"1", false}, {"0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("closed while showing ") + c.shown);
        AdvertGame run;
        ASSERT_TRUE(run.Advert()->activeSelf());
        if (!run.StepUntilCountShows(c.shown)) {
            ADD_FAILURE() << "the count never showed " << c.shown;
            continue;
        }
        run.Close();
        EXPECT_FALSE(run.Advert()->activeSelf());
        EXPECT_EQ(run.Money(), c.pays ? kCoinsPerAdvert : 0);
        EXPECT_EQ(run.Message() == "The ad was closed too early", !c.pays);
    }
}

// The advert is modal: the back input leaves the shop and the menu behind it alone, is
// ignored while closing would not pay, and then closes the advert with its reward.
TEST(DummyAdvertTest, TheBackInputIsTheAdvertsAndClosesItOnlyOnceItPays) {
    for (Input::Key key : {Input::Key::Escape, Input::Key::Back}) {
        SCOPED_TRACE(key == Input::Key::Escape ? "Escape" : "Back");
        AdvertGame run;
        ASSERT_TRUE(run.StepUntilCountShows("4"));
        run.Key(key);
        ASSERT_TRUE(run.StepUntilCountShows("1"));
        run.Key(key);
        run.driver.Step(5);
        EXPECT_TRUE(run.Advert()->activeSelf());
        EXPECT_EQ(TopScreen(run.game), "ShopScreen");
        EXPECT_EQ(run.Money(), 0);

        ASSERT_TRUE(run.StepUntilCountShows("0"));
        run.Key(key);
        run.driver.Step(5);
        EXPECT_FALSE(run.Advert()->activeSelf());
        EXPECT_EQ(run.Money(), kCoinsPerAdvert);
        EXPECT_EQ(TopScreen(run.game), "ShopScreen");
    }
}
