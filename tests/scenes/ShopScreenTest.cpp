#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "core/ads/AdsController.h"
#include "core/ads/DummyAd.h"
#include "core/localization/LocalizationManager.h"
#include "core/shop/Shop.h"
#include "core/themes/ThemeManager.h"
#include "match/DiceManager.h"
#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateList.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using SceneSteps::Press;

namespace {

// Catalogue positions of the grid's rows.
constexpr int kDark = 3;
constexpr int kSand = 4;
constexpr int kMint = 5;
constexpr int kStar = 6;
constexpr int kViolet = 7;
constexpr int kTeal = 8;

// The drawn game at the reference size over `store`, past its first frame, consent given.
class ShopGame {
public:
    explicit ShopGame(Platform::PreferenceStore& store) {
        store.SetInt("GDPR_Accepted", 1);
        Platform::Screen::SetSize(1080, 1920);
        Platform::Time::Reset();
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }

    void OpenShop() {
        Press(scene, "ShopButton");
        ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "ShopScreen"));
        driver.Step(2);
    }
    Platform::GameObject* Element(const std::string& name) const {
        return game.canvas->gameObject()->FindChild(name);
    }
    Platform::GameObject* Row(int entry) const {
        return Element("ShopItem (" + std::to_string(entry) + ")");
    }
    std::string TextOf(Platform::GameObject* parent, const std::string& name) const {
        Platform::GameObject* child = parent->FindChild(name);
        return child ? child->GetComponent<Platform::Text>()->text : "(no " + name + ")";
    }
    std::string Status(int entry) const { return TextOf(Row(entry), "Status"); }
    std::string Message() const { return TextOf(Element("ShopScreen"), "Message"); }
    std::string Money() const { return TextOf(Element("ShopBalance"), "Money"); }
    void Act(int entry) {
        Row(entry)->FindChild("ActionButton")->GetComponent<Platform::Button>()->Press();
        driver.Step(1);
    }
    bool Offered(int entry) const { return Row(entry)->FindChild("ActionButton")->activeSelf(); }

    Platform::GameObject* Advert() const {
        auto* controller = Orvel::Core::AdsSystem::AdsController::instance();
        return controller->fullbanner.get()->gameObject();
    }
    // Runs the dummy advert that is up to its end (or not) and closes it.
    void CloseAdvert(bool toTheEnd) {
        ASSERT_TRUE(Advert()->activeSelf());
        driver.Step(toTheEnd ? 120 : 10);
        Advert()->FindChild("CloseButton")->GetComponent<Platform::Button>()->Press();
        driver.Step(2);
    }
    void WatchFor(int entry, int times) {
        for (int i = 0; i < times; ++i) {
            Act(entry);
            CloseAdvert(true);
        }
    }

    SceneSteps::ForgetStore forget;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

// The interface's language for one case; English again after it.
struct Speaking {
    explicit Speaking(LanguageCode language) { LocalizationManager::Language(language); }
    ~Speaking() { LocalizationManager::Language(LanguageCode::English); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

struct Purchase {
    const char* way;
    int entry;
    std::function<void(Platform::MemoryPreferenceStore&)> prepare;
    std::function<void(ShopGame&)> pay;
    // What the store holds once paid; -1 for a key never written.
    std::vector<std::pair<std::string, int>> stored;
};

}  // namespace

// Each way of paying takes exactly its price, and the item is the player's from then on,
// also after the game is started again over the same store.
TEST(ShopScreenTest, EachWayOfPayingKeepsTheItemOverARestart) {
    const std::vector<Purchase> purchases{
        {"money",
         kDark,
         [](auto& store) { store.SetInt("money", 400); },
         [](ShopGame& shop) { shop.Act(kDark); },
         {{"money", 250}, {"ThemeDark", 1}}},
        {"adverts",
         kMint,
         {},
         [](ShopGame& shop) { shop.WatchFor(kMint, 3); },
         {{"watch_ThemeMint", 3}, {"money", -1}}},
        {"exchange",
         kTeal,
         {},
         [](ShopGame& shop) {
             shop.WatchFor(kStar, 4);
             EXPECT_EQ(shop.Status(kStar), "You have: 4");
             shop.Act(kTeal);
         },
         {{"count_Star", 1}, {"LookTeal", 1}}},
    };
    for (const Purchase& purchase : purchases) {
        SCOPED_TRACE(purchase.way);
        Platform::MemoryPreferenceStore store;
        if (purchase.prepare) {
            purchase.prepare(store);
        }
        {
            ShopGame shop(store);
            shop.OpenShop();
            EXPECT_TRUE(shop.Offered(purchase.entry));
            purchase.pay(shop);
            EXPECT_EQ(shop.Message(), "");
        }
        for (const auto& [key, value] : purchase.stored) {
            EXPECT_EQ(store.GetInt(key, -1), value) << key;
        }
        ShopGame again(store);
        again.OpenShop();
        const std::string status = again.Status(purchase.entry);
        EXPECT_TRUE(status == "Owned" || status == "Selected") << status;
        EXPECT_EQ(again.Money(), std::to_string(store.GetInt("money", 0)));
    }
}

// A purchase the player cannot pay says why next to the item, with coins the count missing, and
// takes nothing.
TEST(ShopScreenTest, APurchaseThatCannotBePaidSaysSoAndTakesNothing) {
    struct Refusal {
        const char* button;  // a row's entry, or the dice carousel's buy button
        int entry;
        LanguageCode language;
        int money;
        const char* nextToIt;  // the row's status or the line under the dice's buy button
        const char* message;   // the screen's shared line
    };
    for (const Refusal& refusal : {
             Refusal{"row", kSand, LanguageCode::English, 100, "150 coins short", ""},
             Refusal{"row", kSand, LanguageCode::English, 249, "1 coin short", ""},
             Refusal{"row", kSand, LanguageCode::Russian, 249, "Не хватает 1 монеты", ""},
             Refusal{"row", kSand, LanguageCode::Russian, 238, "Не хватает 12 монет", ""},
             Refusal{"row", kTeal, LanguageCode::English, 100, "Stars: 2", "Not enough stars"},
             Refusal{"dice", 0, LanguageCode::English, 100, "100 coins short", ""},
             Refusal{"dice", 0, LanguageCode::Russian, 179, "Не хватает 21 монеты", ""},
         }) {
        SCOPED_TRACE(std::string(refusal.button) + std::to_string(refusal.entry) + " " +
                     LanguageName(refusal.language) + " " + std::to_string(refusal.money));
        Platform::MemoryPreferenceStore store;
        store.SetInt("money", refusal.money);
        store.SetInt("count_Star", 2);
        ShopGame shop(store);
        const Speaking speaking(refusal.language);
        shop.OpenShop();
        std::string nextToIt;
        if (std::string(refusal.button) == "dice") {
            Press(shop.scene, "NextDiceButton");
            Press(shop.scene, "DiceBuyButton");
            shop.driver.Step(1);
            nextToIt = shop.TextOf(shop.Element("DiceChooser"), "Short");
        } else {
            shop.Act(refusal.entry);
            nextToIt = shop.Status(refusal.entry);
        }
        EXPECT_EQ(nextToIt, refusal.nextToIt);
        EXPECT_EQ(shop.Message(), refusal.message);
        EXPECT_EQ(store.GetInt("money", -1), refusal.money);
        EXPECT_EQ(store.GetInt("count_Star", -1), 2);
        for (const char* item : {"ThemeSand", "LookTeal", "DiceSet1"}) {
            EXPECT_FALSE(store.HasKey(item)) << item;
        }
        EXPECT_EQ(shop.Money(), std::to_string(refusal.money));
    }
}

// The count missing follows the balance: coins earned meanwhile shrink it, enough of them end
// it, and moving the dice carousel on takes the dice's away.
TEST(ShopScreenTest, TheCountMissingFollowsTheBalance) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("money", 100);
    ShopGame shop(store);
    shop.OpenShop();
    shop.Act(kSand);
    EXPECT_EQ(shop.Status(kSand), "150 coins short");
    Press(shop.scene, "WatchCoinsButton");
    shop.CloseAdvert(true);
    EXPECT_EQ(shop.Status(kSand), "120 coins short");
    Orvel::Core::ShopSystem::Shop::AddMoney(200, false);
    shop.driver.Step(1);
    EXPECT_EQ(shop.Status(kSand), "");
    Press(shop.scene, "NextDiceButton");
    Press(shop.scene, "NextDiceButton");
    Press(shop.scene, "PreviousDiceButton");
    store.SetInt("money", 10);
    Press(shop.scene, "DiceBuyButton");
    shop.driver.Step(1);
    EXPECT_EQ(shop.TextOf(shop.Element("DiceChooser"), "Short"), "190 coins short");
    Press(shop.scene, "NextDiceButton");
    EXPECT_EQ(shop.TextOf(shop.Element("DiceChooser"), "Short"), "");
}

// However a theme is had, bought with coins or earned with adverts, it is put on at once.
TEST(ShopScreenTest, AThemeIsWornAtOnceHoweverItIsHad) {
    struct Way {
        const char* way;
        int entry;
        int theme;
        std::function<void(ShopGame&)> have;
    };
    for (const Way& way :
         {Way{"coins", kDark, 1, [](ShopGame& shop) { shop.Act(kDark); }},
          Way{"adverts", kMint, 3, [](ShopGame& shop) { shop.WatchFor(kMint, 3); }}}) {
        SCOPED_TRACE(way.way);
        Platform::MemoryPreferenceStore store;
        store.SetInt("money", 1000);
        ShopGame shop(store);
        auto* themes = Orvel::Core::ThemeSystem::ThemeManager::instance();
        shop.OpenShop();
        way.have(shop);
        EXPECT_EQ(themes->currentID, way.theme);
        EXPECT_EQ(store.GetInt("themeID", -1), way.theme);
        EXPECT_EQ(shop.Status(way.entry), "Selected");
        EXPECT_FALSE(shop.Offered(way.entry));
    }
}

// A bought theme is put on at once and the settings step only through the owned ones.
TEST(ShopScreenTest, ABoughtThemeIsWornAtOnceAndJoinsTheSettingsStepping) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("money", 1000);
    store.SetInt("watch_ThemeMint", 3);
    ShopGame shop(store);
    auto* themes = Orvel::Core::ThemeSystem::ThemeManager::instance();
    shop.OpenShop();
    shop.Act(kDark);
    EXPECT_EQ(themes->currentID, 1);
    EXPECT_EQ(shop.Status(kDark), "Selected");
    EXPECT_FALSE(shop.Offered(kDark));
    // Mint was earned by adverts; Sand was never bought.
    std::vector<std::string> stepped;
    for (int i = 0; i < 3; ++i) {
        themes->Next();
        stepped.push_back(themes->currentTheme()->name);
    }
    EXPECT_EQ(stepped, (std::vector<std::string>{"Mint", "Light", "Dark"}));
    EXPECT_EQ(store.GetInt("money", -1), 850);
}

// A player who wore the sand theme when themes were free keeps it: it counts as bought.
TEST(ShopScreenTest, TheThemeWornBeforeTheShopStaysTheirs) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("themeID", 2);
    ShopGame shop(store);
    auto* themes = Orvel::Core::ThemeSystem::ThemeManager::instance();
    EXPECT_EQ(themes->currentTheme()->name, "Sand");
    EXPECT_EQ(store.GetInt("ThemeSand", 0), 1);
    EXPECT_FALSE(store.HasKey("ThemeDark"));
    shop.OpenShop();
    EXPECT_FALSE(shop.Offered(kSand));
}

// A bought dice set shows on the dice at once and at the next start.
TEST(ShopScreenTest, ABoughtDiceSetShowsOnTheDice) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("money", 300);
    {
        ShopGame shop(store);
        shop.OpenShop();
        EXPECT_TRUE(shop.Element("InUse")->activeSelf());
        Press(shop.scene, "NextDiceButton");
        EXPECT_FALSE(shop.Element("InUse")->activeSelf());
        EXPECT_EQ(shop.TextOf(shop.Element("DiceBuyButton"), "Cost"), "200");
        Press(shop.scene, "DiceBuyButton");
        shop.driver.Step(1);
        EXPECT_EQ(store.GetInt("money", -1), 100);
        EXPECT_TRUE(shop.Element("InUse")->activeSelf());
        for (const auto& die : shop.game.dice->dices) {
            EXPECT_EQ(die.diceSkin, 1);
        }
    }
    EXPECT_EQ(store.GetInt("DiceSet", -1), 1);
    ShopGame again(store);
    for (const auto& die : again.game.dice->dices) {
        EXPECT_EQ(die.diceSkin, 1);
    }
}

// The custom match's picker offers a shop look only once it is bought.
TEST(ShopScreenTest, TheLookPickerOffersABoughtLook) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("money", 300);
    ShopGame shop(store);
    const auto offered = [&] {
        std::vector<std::string> names;
        shop.game.templateList->Refresh();
        for (const auto& [look, cell] : shop.game.templateList->templates) {
            if (cell.get() && cell.get()->gameObject()->activeSelf() && look) {
                names.push_back(look->name);
            }
        }
        return names;
    };
    const auto has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const std::vector<std::string> before = offered();
    EXPECT_TRUE(has(before, "Red"));
    EXPECT_FALSE(has(before, "Violet"));
    EXPECT_FALSE(has(before, "Teal"));
    shop.OpenShop();
    shop.Act(kViolet);
    const std::vector<std::string> after = offered();
    EXPECT_TRUE(has(after, "Violet"));
    EXPECT_FALSE(has(after, "Teal"));
}

// The coins offer pays the advert's reward when watched to the end, then hides behind its
// stored countdown, which goes on after a restart; an advert closed early pays nothing.
TEST(ShopScreenTest, TheCoinsOfferPaysThenWaitsOutItsCountdown) {
    Platform::MemoryPreferenceStore store;
    {
        ShopGame shop(store);
        shop.OpenShop();
        Press(shop.scene, "WatchCoinsButton");
        shop.CloseAdvert(false);
        EXPECT_EQ(shop.Message(), "The ad was closed too early");
        EXPECT_EQ(store.GetInt("money", 0), 0);
        EXPECT_TRUE(shop.Element("WatchCoinsButton")->activeSelf());
        Press(shop.scene, "WatchCoinsButton");
        shop.CloseAdvert(true);
        EXPECT_EQ(store.GetInt("money", 0), 30);
        EXPECT_EQ(shop.Money(), "30");
        EXPECT_FALSE(shop.Element("WatchCoinsButton")->activeSelf());
        EXPECT_TRUE(shop.Element("CoinsWaiting")->activeSelf());
        EXPECT_EQ(shop.TextOf(shop.Element("CoinsWaiting"), "Time").substr(0, 17),
                  "Next coins in 59:");
        shop.driver.Step(120);  // long enough for the countdown to be stored
    }
    EXPECT_LT(store.GetInt("coinsOfferTimer", 0), 3600);
    {
        ShopGame again(store);
        again.OpenShop();
        EXPECT_FALSE(again.Element("WatchCoinsButton")->activeSelf());
    }
    // The last second of the wait.
    store.SetInt("coinsOfferTimer", 1);
    ShopGame later(store);
    later.OpenShop();
    later.driver.Step(40);
    EXPECT_TRUE(later.Element("WatchCoinsButton")->activeSelf());
    EXPECT_FALSE(later.Element("CoinsWaiting")->activeSelf());
}

// Money stored as something other than a number reads as none, with one warning.
TEST(ShopScreenTest, DamagedStoredMoneyReadsAsNoneWithOneWarning) {
    Platform::MemoryPreferenceStore store;
    store.SetString("money", "lots");
    Platform::CaptureLog log;
    ShopGame shop(store);
    shop.OpenShop();
    EXPECT_EQ(shop.Money(), "0");
    std::size_t moneyLines = 0;
    for (const std::string& line : log.Texts(Platform::LogLevel::Warning)) {
        moneyLines += line.find("money") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(moneyLines, 1u);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
}

// Turning the window while the shop is open: on its side the items stand beside the offers,
// grown with the window's shorter side; upright again they stand below them as before.
TEST(ShopScreenTest, TurningTheWindowRearrangesTheOpenShop) {
    Platform::MemoryPreferenceStore store;
    ShopGame shop(store);
    shop.OpenShop();
    const auto box = [&](const char* name) {
        Platform::GameObject* part = shop.Element("ShopScreen")->FindChild(name);
        return part->GetComponent<Platform::RectTransform>()->ScreenRect();
    };
    const Platform::Rect uprightButton = box("BackButton");
    const float uprightGridTop = box("ShopItem (3)").y + box("ShopItem (3)").height;
    EXPECT_LE(uprightGridTop, box("DiceChooser").y + 1.0f);

    Platform::Screen::SetSize(1920, 1080);
    shop.driver.Step(2);
    EXPECT_GE(box("ShopItem (3)").x, box("DiceChooser").x + box("DiceChooser").width - 1.0f);
    EXPECT_GE(box("ShopItem (8)").x, box("BackButton").x + box("BackButton").width - 1.0f);
    // The window's shorter side is the same 1080 pixels: the back button keeps its size.
    EXPECT_NEAR(box("BackButton").height, uprightButton.height, uprightButton.height * 0.05f);

    Platform::Screen::SetSize(1080, 1920);
    shop.driver.Step(2);
    EXPECT_FLOAT_EQ(box("ShopItem (3)").y + box("ShopItem (3)").height, uprightGridTop);
    EXPECT_FLOAT_EQ(box("BackButton").y, uprightButton.y);
}
