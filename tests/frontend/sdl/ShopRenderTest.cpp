#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "frontend/sdl/Renderer.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// The shop drawn in a real window's shapes, in both languages, with every kind of row state.
class ShopRenderTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void Open(const std::function<void(Platform::PreferenceStore&)>& prepare) {
        const WindowCase& c = GetParam();
        window = std::make_unique<GameWindow>(c.width, c.height, 5,
                                              [&c, &prepare](Platform::PreferenceStore& store) {
                                                  store.SetString("currentLang", c.language);
                                                  store.SetInt("GDPR_Accepted", 1);
                                                  prepare(store);
                                              });
        ASSERT_TRUE(window->ok()) << window->error();
        window->Frame();
        ASSERT_TRUE(window->Tap("ShopButton"));
        ASSERT_TRUE(ScreenShown(*window, "ShopScreen"));
        window->Frame();
        window->Frame();
    }
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        window.reset();
    }

    Platform::GameObject* Shop() const { return window->scene().Find("ShopScreen"); }

    // Every shown text of the shop has its glyphs in the font and, wrapped at its box's width
    // as the renderer wraps it, keeps inside its box.
    void ExpectTextsDrawnWhole() { Testing::ExpectTextsDrawnWhole(*window, *Shop()); }

    // The rows, the chooser, the offer and the back button lie inside the window, one below
    // the other.
    void ExpectPartsInSightApart() {
        const WindowCase& c = GetParam();
        std::vector<std::pair<std::string, Platform::Rect>> parts;
        for (const char* name : {"ShopBalance", "CoinsOffer", "DiceChooser", "ShopItem (3)",
                                 "ShopItem (8)", "BackButton"}) {
            Platform::GameObject* object = Shop()->FindChild(name);
            ASSERT_NE(object, nullptr) << name;
            parts.emplace_back(name, object->GetComponent<Platform::RectTransform>()->ScreenRect());
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto& [name, box] = parts[i];
            EXPECT_GE(box.x, -1.0f) << name;
            EXPECT_GE(box.y, -1.0f) << name;
            EXPECT_LE(box.x + box.width, static_cast<float>(c.width) + 1.0f) << name;
            EXPECT_LE(box.y + box.height, static_cast<float>(c.height) + 1.0f) << name;
            if (i > 0) {
                EXPECT_LE(box.y + box.height, parts[i - 1].second.y + 1.0f)
                    << name << " overlaps " << parts[i - 1].first;
            }
        }
    }

    std::unique_ptr<GameWindow> window;
};

// A new player's shop: prices, adverts to watch, the swap, the offer and a refusal.
TEST_P(ShopRenderTest, TheFreshShopAndARefusalFitTheirBoxes) {
    Open([](Platform::PreferenceStore& store) { store.SetInt("money", 40); });
    ASSERT_TRUE(window->Tap("NextDiceButton"));
    // "Not enough coins", the longest message, under the offer.
    ASSERT_TRUE(window->Tap("DiceBuyButton"));
    window->Frame();
    ASSERT_FALSE(Shop()->FindChild("Message")->GetComponent<Platform::Text>()->text.empty());
    ExpectTextsDrawnWhole();
    ExpectPartsInSightApart();
}

// A player who owns things: owned and worn items, adverts half watched, stars to swap and the
// offer waiting with its countdown.
TEST_P(ShopRenderTest, OwnedItemsAndTheWaitingOfferFitTheirBoxes) {
    Open([](Platform::PreferenceStore& store) {
        store.SetInt("money", 123456);
        store.SetInt("ThemeDark", 1);
        store.SetInt("themeID", 1);
        store.SetInt("LookViolet", 1);
        store.SetInt("watch_ThemeMint", 1);
        store.SetInt("count_Star", 2);
        store.SetInt("watch_DiceSet2", 1);
        store.SetInt("coinsOfferWaiting", 1);
        store.SetInt("coinsOfferTimer", 3599);
    });
    ASSERT_TRUE(window->Tap("NextDiceButton"));
    ASSERT_TRUE(window->Tap("NextDiceButton"));
    window->Frame();
    ExpectTextsDrawnWhole();
    ExpectPartsInSightApart();
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopRenderTest, WindowCases(), WindowCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
