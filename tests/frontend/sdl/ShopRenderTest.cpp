#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "SizeRules.h"
#include "TextChecks.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "frontend/sdl/Renderer.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TextAnchor.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Core::LocalizationSystem::ParseLanguageCode;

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
        // The language service outlives the window: the stored choice alone is read once.
        LocalizationManager::SetLanguage(*ParseLanguageCode(c.language));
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
        LocalizationManager::SetLanguage(LanguageCode::English);
        window.reset();
    }

    Platform::GameObject* Shop() const { return window->scene().Find("ShopScreen"); }

    // Every shown text of the shop has its glyphs in the font and, wrapped at its box's width
    // as the renderer wraps it, keeps inside its box.
    void ExpectTextsDrawnWhole() { Testing::ExpectTextsDrawnWhole(*window, *Shop()); }

    // Every shown text, the lines that come and go with the player's taps among them, is at
    // least 3% of the window's shorter side tall.
    void ExpectTextsReadable() {
        const WindowCase& c = GetParam();
        EXPECT_EQ(TextSizeProblems(*Shop(), c.width, c.height), std::vector<std::string>{});
    }

    // The rows, the chooser, the offer and the back button lie inside the window, none over
    // another: one below the other in one column, or in two columns side by side.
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
            for (std::size_t j = 0; j < i; ++j) {
                const auto& [otherName, other] = parts[j];
                const bool apart =
                    box.x + box.width <= other.x + 1.0f || other.x + other.width <= box.x + 1.0f ||
                    box.y + box.height <= other.y + 1.0f || other.y + other.height <= box.y + 1.0f;
                EXPECT_TRUE(apart) << name << " overlaps " << otherName;
            }
        }
    }

    // The width of the text as the renderer draws it in its box, wrapped at the box's width.
    int DrawnWidth(const Platform::Text& text,
                   const Platform::RectTransform::Placement& placement) {
        TextCache::Key key;
        key.text = text.text;
        key.pixelSize = static_cast<int>(
            std::lround(static_cast<float>(text.fontSize) * std::fabs(placement.scale.y)));
        key.bold = text.bold;
        key.wrapWidth = static_cast<int>(std::floor(placement.MappedRect().width));
        key.align = TextCache::Align::Center;
        const TextCache::Entry* drawn = window->renderer().texts().Get(key);
        return drawn ? drawn->width : 0;
    }

    // A picture for a person to look at, when asked for with ZC_SHOTS_DIR.
    void SaveShot(const std::string& name) { Testing::SaveShot(*window, name); }

    std::unique_ptr<GameWindow> window;
};

// A new player's shop: prices, adverts to watch, the swap, the offer and a refusal.
TEST_P(ShopRenderTest, TheFreshShopAndARefusalFitTheirBoxes) {
    Open([](Platform::PreferenceStore& store) { store.SetInt("money", 40); });
    ASSERT_TRUE(window->Tap("NextDiceButton"));
    // The count missing, next to the dice's buy button and in the sand theme's row.
    ASSERT_TRUE(window->Tap("DiceBuyButton"));
    window->Frame();
    Platform::GameObject* sand = Shop()->FindChild("ShopItem (4)");
    ASSERT_NE(sand, nullptr);
    const Platform::Rect button =
        sand->FindChild("ActionButton")->GetComponent<Platform::RectTransform>()->ScreenRect();
    const auto at = window->FromScreen(button.x + button.width / 2, button.y + button.height / 2);
    window->Press(at);
    window->Release(at);
    window->Frame();
    const auto textOf = [this](Platform::GameObject* parent, const char* name) {
        Platform::GameObject* child = parent->FindChild(name);
        return child ? child->GetComponent<Platform::Text>()->text : std::string();
    };
    EXPECT_FALSE(textOf(Shop()->FindChild("DiceChooser"), "Short").empty());
    EXPECT_FALSE(textOf(Shop()->FindChild("ShopItem (4)"), "Status").empty());
    ExpectTextsDrawnWhole();
    ExpectTextsReadable();
    ExpectPartsInSightApart();
    SaveShot("shop-refusal-" + WindowCaseName({GetParam(), 0}));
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
    ExpectTextsReadable();
    ExpectPartsInSightApart();
    SaveShot("shop-owned-" + WindowCaseName({GetParam(), 0}));
}

// The wait for the next coins reads as one line centred in its row: the drawn ink of every text
// in the row, placed by its alignment in its box, is centred on the row.
TEST_P(ShopRenderTest, TheWaitForTheNextCoinsIsCentredInItsRow) {
    Open([](Platform::PreferenceStore& store) {
        store.SetInt("coinsOfferWaiting", 1);
        store.SetInt("coinsOfferTimer", 3599);
    });
    Platform::GameObject* row = Shop()->FindChild("CoinsWaiting");
    ASSERT_NE(row, nullptr);
    const Platform::Rect panel = row->GetComponent<Platform::RectTransform>()->ScreenRect();
    float left = panel.x + panel.width;
    float right = panel.x;
    for (const Platform::Text* text : row->GetComponentsInChildren<Platform::Text>()) {
        if (!TextShown(*text)) {
            continue;
        }
        const auto placement =
            text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen);
        const Platform::Rect box = placement.MappedRect();
        const int width = DrawnWidth(*text, placement);
        ASSERT_GT(width, 0) << text->text;
        const float start =
            box.x + (box.width - static_cast<float>(width)) * HorizontalFraction(text->alignment);
        left = std::min(left, start);
        right = std::max(right, start + static_cast<float>(width));
    }
    ASSERT_LT(left, right) << "nothing drawn in the row";
    const float centre = panel.x + panel.width / 2.0f;
    EXPECT_NEAR((left + right) / 2.0f, centre, 2.0f) << "ink from " << left << " to " << right;
    ExpectTextsDrawnWhole();
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopRenderTest, WindowCases(), WindowCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
