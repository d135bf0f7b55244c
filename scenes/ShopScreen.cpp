/*
 * Builds the shop while the scene is being put together: helpers create the balance, the coins
 * offer, the dice carousel and a template row for the grid, and ShopScreen joins them to one Shop
 * component. After that, control runs through listeners: a button asks the selector or the shop,
 * and the outcome comes back as a line of text. Most outcomes share a single message text, while
 * the carousel has its own line for missing coins. Order matters: the message exists before the
 * parts that write to it, and the layout step comes after all the parts, since it records where
 * they stand.
 */
#include "scenes/ShopScreen.h"

#include <initializer_list>
#include <string>

#include "core/PlayerData.h"
#include "core/States.h"
#include "core/ads/AdsShop.h"
#include "core/localization/LocalizationManager.h"
#include "core/screens/BaseScreen.h"
#include "core/shop/MoneyText.h"
#include "core/shop/Shop.h"
#include "core/shop/ShopButton.h"
#include "core/shop/ShopGridPanel.h"
#include "core/shop/ShopItem.h"
#include "core/shop/ShopItemData.h"
#include "core/shop/ShopItemSelector.h"
#include "core/themes/ThemeManager.h"
#include "core/ui/DownTimer.h"
#include "match/DiceManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateList.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/ScreenWiring.h"
#include "scenes/ShopAdvert.h"
#include "scenes/ShopCatalogue.h"
#include "scenes/ShopCoinsOffer.h"
#include "scenes/ShopDiceCarousel.h"
#include "scenes/ShopEffects.h"
#include "scenes/ShopItemView.h"
#include "scenes/ShopScreenFit.h"
#include "scenes/ShopTexts.h"
#include "scenes/ThemeBuilder.h"

namespace ZoneControl::Scenes::Builders {

namespace Shops = Orvel::Core::ShopSystem;
namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::ThemeSystem::ThemeManager;
using Platform::Color;
using Platform::GameObject;
using Platform::TextAnchor;

namespace {

constexpr Color kCard{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1.0f};

// Sizes in portrait canvas units, where the window's shorter side is the layout's 1080 wide:
// the smallest text is 12 CSS px on a phone 390 px across (rounded up with room).
constexpr float kTapHeight = kTapSide;
constexpr int kSmallText = 34;
// Every part of the shop is one column this wide.
constexpr float kColumnWidth = 940.0f;
constexpr float kRowHeight = 140.0f;
constexpr float kRowSpacing = 12.0f;
// The carousel's faces, name, buttons and arrows stand in its upper band, the missing coins
// below.
constexpr float kDiceRowY = 45.0f;

// A key that TryLocalize has no value for falls back to the literal given here, so callers can
// assign the result to a text without testing it.
std::string Localized(std::string_view key) {
    return Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(key).value_or("");
}

// The advert an item is paid with: its result goes to the broker, which delivers the item.
void PayItemsWithTheDummyAdvert(Shops::Shop& shop, Platform::Text* message) {
    // The listeners below are kept by the broker and the shop, not by the message's own object, so
    // they hold the text weakly and test it at each use.
    Platform::WeakRef<Platform::Text> said(message);
    // The broker has to be in the scene before this runs. It is looked up once, and without it the
    // not-saved line is not wired at all.
    if (auto* broker = shop.scene()->FindFirst<Orvel::Core::AdsShop>()) {
        broker->onNotSaved = [said] {
            if (Platform::Text* text = said.get()) {
                text->text = Localized(Orvel::Core::PlayerData::kNotSavedKey);
            }
        };
    }
    // The old message goes as soon as an advert is asked for, so a failure from the previous try
    // does not stand beside the new one.
    shop.onRewardItem.AddAuthoredListener([said](const std::string& /*item*/) {
        if (Platform::Text* text = said.get()) {
            text->text.clear();
        }
        // The broker is fetched again when the advert reports back instead of being captured. It
        // gets the result whether the advert was watched or not; the message for an unwatched one
        // is written afterwards.
        PlayDummyAdvert([said](bool watched) {
            if (Orvel::Core::AdsShop* broker = Orvel::Core::AdsShop::instance()) {
                broker->AddRewardItem(watched);
            }
            if (!watched) {
                if (Platform::Text* text = said.get()) {
                    text->text = Localized("Shop/AdNotWatched");
                }
            }
        });
    });
}

// Coins, a coin and the balance, which follows every change of the stored money.
GameObject* Balance(InterfaceKit& kit, GameObject* screen) {
    // Measured from the boxes' centres, the label ends at -20, the coin spans 0 to 80 and the
    // amount starts at 100. With the label aligned right and the amount left, both keep 20 units
    // from the coin whatever their length.
    GameObject* row = kit.Object("ShopBalance", screen, At(0, 730, kColumnWidth, 100));
    kit.Text(row, "Label", At(-220, 0, 400, 90), "Shop/Money", 48, TextAnchor::MiddleRight);
    kit.Image(kit.Object("Coin", row, At(40, 0, 80, 80)), "UI/Coin", Color::White());
    Platform::Text* money =
        kit.Text(row, "Money", At(270, 0, 340, 90), "", 56, TextAnchor::MiddleLeft);
    money->gameObject()->AddComponent<Shops::MoneyText>()->text = money;
    return row;
}

// The watch button and the countdown take the same place in the row, and ShopCoinsOffer is given
// both as its two faces. The row is returned so that the landscape layout can move them as one.
GameObject* CoinsOffer(InterfaceKit& kit, GameObject* screen, Platform::Text* message) {
    GameObject* row = kit.Object("CoinsOffer", screen, At(0, 610, kColumnWidth, kTapHeight));
    Platform::Button* watch =
        kit.Button(row, "WatchCoinsButton", At(0, 0, 800, kTapHeight), "Shop/WatchForCoins", 40);
    GameObject* waiting = kit.Object("CoinsWaiting", row, At(0, 0, kColumnWidth, kTapHeight));
    // One centred line: the words and the time as two boxes sit off-centre in one language
    // or the other.
    Platform::Text* time = kit.Text(waiting, "Time", At(0, 0, kColumnWidth, 90), "", 44);
    // Out of the screen, so the wait goes on while the shop is closed.
    GameObject* holder = kit.scene().CreateObject("CoinsOfferTimer");
    auto* timer = holder->AddComponent<Orvel::Core::UIControls::DownTimer>();
    // Both the key and the length of the wait come from ShopCoinsOffer, so the timer and the offer
    // that reads it cannot disagree.
    timer->prefsKey = ShopCoinsOffer::kTimerKey;
    timer->timeMax = ShopCoinsOffer::kWaitSeconds;
    timer->cyclical = false;
    // The offer shares the timer's object outside the screen, but its fields point at texts and
    // objects inside it.
    auto* offer = holder->AddComponent<ShopCoinsOffer>();
    offer->timer = timer;
    offer->countdown = time;
    offer->offer = watch->gameObject();
    offer->waiting = waiting;
    offer->message = message;
    watch->onClick.AddAuthoredListener([offer] { offer->Watch(); });
    return row;
}

// The carousel of dice face sets, sold and chosen through the shop's selector. Gives the line
// that says what a refused purchase lacks.
Platform::Text* DiceChooser(InterfaceKit& kit, GameObject* screen, Platform::Text* message,
                            ZC::DiceManager* dice) {
    // One panel carries both the carousel, which draws the faces, and the selector, which sells
    // and stores the choice. The panel itself is not returned; ShopScreen reaches it as the parent
    // of the returned line.
    GameObject* panel = kit.Object("DiceChooser", screen, At(0, 320, kColumnWidth, 260));
    kit.Mark(kit.Image(panel, "UI/Button", kCard), ThemeRole::Button);
    auto* carousel = panel->AddComponent<ShopDiceCarousel>();
    // Faces are 100 wide and step by 110: index 0 is centred at -290 and index 1 at -180, which
    // leaves 10 units between them.
    for (std::size_t i = 0; i < carousel->faces.size(); ++i) {
        GameObject* face =
            kit.Object("Face " + std::to_string(i + 1), panel,
                       At(-290.0f + 110.0f * static_cast<float>(i), kDiceRowY, 100, 100));
        carousel->faces[i] = kit.Image(face, "", Color::White());
    }
    // A copy: the kit's source lasts only as long as the build.
    const SpriteSource sprites = kit.sprites();
    // The set indexes kDiceLooks directly, so it must be a valid index of that table. The value
    // becomes the end of the sprite's name: 3 gives a name that ends in Dice3.
    carousel->face = [sprites](int set, int value) {
        return sprites.Get(std::string("Dice/") + kDiceLooks[static_cast<std::size_t>(set)].folder +
                           "Dice" + std::to_string(value));
    };
    carousel->title = kit.Text(panel, "Name", At(-10, kDiceRowY, 220, 140), "", 36);
    // The in-use label and the select, buy and watch buttons all stand in this one box, so showing
    // two of them together would stack them.
    const Box action = At(225, kDiceRowY, 240, kTapHeight);
    carousel->inUse = kit.Text(panel, "InUse", action, "Shop/Selected", 36);
    // Under the buy button: what a refused purchase lacks.
    Platform::Text* shortBy = kit.Text(panel, "Short", At(225, -80, 480, 60), "", kSmallText);
    shortBy->color = kInk;

    auto* selector = panel->AddComponent<Shops::ShopItemSelector>();
    selector->prefsKey = kDiceSelectorKey;
    selector->selectable = panel;
    selector->btnSelect = kit.Button(panel, "DiceSelectButton", action, "Shop/Select", 36);
    Platform::Button* buyMoney = kit.Button(panel, "DiceBuyButton", action, "", 40);
    // The selector writes the price into the first text under the button.
    kit.Text(buyMoney->gameObject(), "Cost", At(30, 0, 150, 90), "", 40);
    kit.Image(kit.Object("Coin", buyMoney->gameObject(), At(-80, 0, 64, 64)), "UI/Coin",
              Color::White());
    // This button alone gets a follow-up listener, below. Paying with coins is settled by the time
    // it runs, so it can tell a bought set from a refused one.
    auto* moneyButton = buyMoney->gameObject()->AddComponent<Shops::ShopButton>();
    moneyButton->actionOnBuy = true;
    Platform::Button* buyWatch = kit.Button(panel, "DiceWatchButton", action, "", 40);
    kit.Text(buyWatch->gameObject(), "Cost", At(30, 0, 150, 90), "", 40);
    kit.Image(kit.Object("Advert", buyWatch->gameObject(), At(-80, 0, 64, 64)), "UI/Icons/Play",
              kInk);
    // The watch button has no follow-up here, because the result of an advert arrives through the
    // shop's reward event and the broker.
    buyWatch->gameObject()->AddComponent<Shops::ShopButton>();
    selector->btnBuyMoney = buyMoney;
    selector->btnBuyWatch = buyWatch;
    Platform::WeakRef<Platform::Text> said(message);
    Platform::WeakRef<Platform::Text> lacking(shortBy);
    // After the shop's attempt: a set it could not pay says what is missing, a bought one is
    // put on.
    moneyButton->actions.action.AddAuthoredListener([selector, lacking] {
        // The entry is looked up at the click, because the carousel may have moved on since the
        // screen was built. A name without an entry changes nothing.
        const Shops::ShopItemData* entry = Shops::Shop::GetShopItemData(selector->itemName());
        Platform::Text* text = lacking.get();
        if (entry && entry->bought()) {
            selector->Set(selector->currentID());
            if (text) {
                text->text.clear();
            }
        } else if (entry && text) {
            // With a cost of 100 and 88 coins stored, 12 are missing and the line says so. With
            // 120 stored the result is -20: the purchase failed for some other reason, so the line
            // is cleared. The cost is widened before subtracting to keep the arithmetic in long
            // long.
            const long long missing = static_cast<long long>(entry->cost) - Shops::Shop::money();
            text->text = missing > 0 ? CoinsShortText(missing) : std::string();
        }
    });
    Platform::Button* previous =
        kit.Button(panel, "PreviousDiceButton", At(-408, kDiceRowY, kTapSide, 140), "", 40);
    kit.Text(previous->gameObject(), "Arrow", Fill(), "", 56)->text = "<";
    Platform::Button* next =
        kit.Button(panel, "NextDiceButton", At(408, kDiceRowY, kTapSide, 140), "", 40);
    kit.Text(next->gameObject(), "Arrow", Fill(), "", 56)->text = ">";
    previous->onClick.AddAuthoredListener([selector, said, lacking] {
        // Both lines speak of the set being left, so they are cleared before the selector moves.
        for (const auto& line : {said, lacking}) {
            if (Platform::Text* text = line.get()) {
                text->text.clear();
            }
        }
        selector->Previous();
    });
    next->onClick.AddAuthoredListener([selector, said, lacking] {
        for (const auto& line : {said, lacking}) {
            if (Platform::Text* text = line.get()) {
                text->text.clear();
            }
        }
        selector->Next();
    });
    // The dice manager is optional. Without it sets can still be browsed, and no dice are dressed.
    // The listener ignores the id it is given, since UseStoredDiceSet needs the manager alone.
    if (dice) {
        selector->events.onSet.AddAuthoredListener([dice](int) { UseStoredDiceSet(*dice); });
    }
    // Nothing of the purchase was kept: the dice wear the stored set again.
    selector->onNotSaved.AddAuthoredListener([said, dice] {
        if (dice) {
            UseStoredDiceSet(*dice);
        }
        if (Platform::Text* text = said.get()) {
            text->text = Localized(Orvel::Core::PlayerData::kNotSavedKey);
        }
    });
    // The caller keeps this line to clear it when the player leaves the shop.
    return shortBy;
}

// The row every grid item is made from.
GameObject* ItemRow(InterfaceKit& kit, GameObject* templates, Platform::Text* message) {
    GameObject* row = kit.Object("ShopItem", templates, At(0, 0, kColumnWidth, kRowHeight));
    kit.Image(row, "UI/Button", kCard);
    // The grid's layout group does not stretch its rows, so each row has to state its own height.
    row->AddComponent<Platform::LayoutElement>()->preferredHeight = kRowHeight;
    // The grid names the item on this view; the row follows it.
    row->AddComponent<Shops::ShopItem>();
    auto* view = row->AddComponent<ShopItemView>();
    // Across the 940-wide row the picture spans -455 to -355, the title and status -335 to 85 and
    // the button 160 to 460. A longer title would need room taken from the button.
    view->picture =
        kit.Image(kit.Object("Picture", row, At(-405, 0, 100, 100)), "", Color::White());
    view->title = kit.Text(row, "Title", At(-125, 30, 420, 60), "", 38, TextAnchor::MiddleLeft);
    view->status =
        kit.Text(row, "Status", At(-125, -34, 420, 52), "", kSmallText, TextAnchor::MiddleLeft);
    for (Platform::Text* text : {view->title, view->status}) {
        text->color = kInk;
    }
    view->action = kit.Button(row, "ActionButton", At(310, 0, 300, kTapHeight), "", kSmallText);
    // The label is stretched over the button and then made 32 narrower and 8 lower, so a 300-wide
    // button leaves 268 for the words, 16 free on each side.
    view->actionLabel =
        kit.Text(view->action->gameObject(), "Label",
                 Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-32.0f, -8.0f}}, "", kSmallText);
    view->actionLabel->color = kInk;
    view->shopButton = view->action->gameObject()->AddComponent<Shops::ShopButton>();
    // Rows share the screen's message line instead of carrying one each, so a newer message
    // replaces the older.
    view->message = message;
    return row;
}

// A part of the shop and its height in its landscape column.
struct ShopPart {
    GameObject* object;
    ShopScreenFit::Column column;
    // Given in portrait units; ShopScreenFit multiplies it by the part's scale, so 355 becomes
    // about 632 at the full scale of 1.78.
    float landscapeY;
};

// Portrait: the parts where they were built. Landscape: the balance and the offers in the left
// column, the items in the right.
void FitToTheScreensShape(GameObject& screen, std::initializer_list<ShopPart> parts) {
    auto* fit = screen.AddComponent<ShopScreenFit>();
    fit->columnWidth = kColumnWidth;
    for (const ShopPart& part : parts) {
        auto* rect = part.object->GetComponent<Platform::RectTransform>();
        // The portrait position is read from the part as it stands, so this has to run once the
        // parts are placed and before a landscape layout has moved them. Each part needs a
        // RectTransform.
        fit->places.push_back({rect, rect->anchoredPosition(), part.column, part.landscapeY});
    }
}

}  // namespace

void ShopScreen(InterfaceKit& kit, InterfaceParts& ui, GameScene& game) {
    // Stored values are checked before anything else, because the theme, dice and look steps
    // further down act on what is stored.
    CheckStoredShopValues();
    GameObject* shopObject = kit.scene().CreateObject("Shop");
    auto* shop = shopObject->AddComponent<Shops::Shop>();
    // The categories and the data are filled in before the selector and the grid are built, as
    // both work on the shop's entries.
    for (const char* category : kShopCategories) {
        shop->categories.emplace_back(category);
    }
    shop->shopData = MakeShopData();

    ui.shopScreen = kit.Screen("ShopScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* screen = ui.shopScreen;
    Platform::Text* title =
        kit.Text(screen, "Title", At(0, 840, kColumnWidth, 110), "Shop/Title", 72);
    GameObject* balance = Balance(kit, screen);
    Platform::Text* message = kit.Text(screen, "Message", At(0, 500, kColumnWidth, 80), "", 38);
    GameObject* offer = CoinsOffer(kit, screen, message);
    PayItemsWithTheDummyAdvert(*shop, message);
    Platform::Text* diceShort = DiceChooser(kit, screen, message, game.dice);

    // Themes, looks and the star, one row each.
    GameObject* templates = kit.scene().CreateObject("ShopTemplates");
    // Switched off before the row is built, so the template stays hidden and its components stay
    // idle; the rows the player sees are the ones the grid makes from it.
    templates->SetActive(false);
    GameObject* row = ItemRow(kit, templates, message);
    // The three callbacks below go on the template, so the rows made from it behave alike.
    auto* view = row->GetComponent<ShopItemView>();
    // Inactive objects are searched too, so a manager that is switched off while the scene is
    // built is still found. It may be null, which is tested further down.
    auto* themes = kit.scene().FindFirst<ThemeManager>(Platform::FindInactive::Include);
    const SpriteSource sprites = kit.sprites();
    view->showLook = [sprites](const ShopEntry& entry, Platform::Image& picture) {
        // Sprite and tint are reset first, because not every kind sets both. Without this a star
        // drawn after a theme would keep that theme's colour.
        picture.sprite = nullptr;
        picture.color = Color::White();
        switch (entry.kind) {
            case ShopKind::Theme: {
                // The entry's look is an index whose table depends on the kind: kThemeLooks for a
                // theme, kShopLooks for a player look.
                const ThemeLook& look = kThemeLooks[static_cast<std::size_t>(entry.look)];
                picture.sprite = sprites.Get("UI/Circle");
                picture.color = look.camera;
                break;
            }
            case ShopKind::Look:
                picture.sprite = sprites.Get(std::string("Players/Icons/") +
                                             kShopLooks[static_cast<std::size_t>(entry.look)].name);
                break;
            case ShopKind::Token:
            case ShopKind::Dice:
                picture.sprite = sprites.Get("UI/Star");
                break;
        }
    };
    view->use = [](const ShopEntry& entry) {
        if (ThemeManager* manager = ThemeManager::instance()) {
            // The owned themes are brought up to date before switching, since the chosen one may
            // have been bought a moment ago.
            FollowOwnedThemes(*manager);
            manager->ApplyTheme(entry.look, true);
        }
    };
    view->inUse = [](const ShopEntry& entry) {
        const ThemeManager* manager = ThemeManager::instance();
        // The kind is tested because looks of different kinds share the same numbers: a player
        // look with index 2 would otherwise count as in use whenever theme 2 is on.
        return entry.kind == ShopKind::Theme && manager && manager->currentID == entry.look;
    };
    // Six rows one under another, as tall as they take.
    const float gridHeight = 6.0f * kRowHeight + 5.0f * kRowSpacing;
    // Six rows of 140 and five gaps of 12 make 900. Centred at -275, the grid runs from 175 down
    // to -725, just under the dice panel, whose lower edge is at 190. A seventh row would need a
    // new layout.
    GameObject* content = kit.Object("ShopGrid", screen, At(0, -275, kColumnWidth, gridHeight));
    auto* column = content->AddComponent<Platform::VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    // Rows keep their 140 units even when there are fewer than six, instead of being spread over
    // the whole height.
    column->childForceExpandHeight = false;
    auto* grid = content->AddComponent<Shops::ShopGridPanel>();
    grid->itemViewTemplate = row;
    grid->content = content;
    // Entries before this index get no row here; the dice sets are sold by the carousel above.
    grid->startShopDataID = kFirstGridEntry;

    ui.shop = screen->AddComponent<Orvel::ScreenSystem::BaseScreen>();
    Platform::Button* back =
        kit.Button(screen, "BackButton", At(0, -820, 640, kTapHeight), "Shop/Back");
    ActivatesState(back, Orvel::Core::States::MainMenu);
    CancelsWith(ui.shop, back);
    // Leaving clears both lines, so an old refusal does not greet the player on the next visit.
    back->onClick.AddAuthoredListener([message, diceShort] {
        message->text.clear();
        diceShort->text.clear();
    });

    // What the items change elsewhere.
    if (themes) {
        FollowOwnedThemes(*themes);
        // A theme earned by adverts joins the settings' stepping as soon as it is earned.
        Platform::WeakRef<ThemeManager> manager(themes);
        shop->onRefreshItems.AddAuthoredListener([manager] {
            if (ThemeManager* alive = manager.get()) {
                FollowOwnedThemes(*alive);
            }
        });
    }
    if (game.dice) {
        // The stored set is put on now, without waiting for the player to open the shop or touch
        // the carousel.
        UseStoredDiceSet(*game.dice);
    }
    if (game.playerManager && game.assets) {
        // The shop's looks are added to the player manager first, and only then are the owned ones
        // offered in the template list.
        AddShopLooks(*game.assets, sprites, *game.playerManager);
        if (game.templateList) {
            OfferOwnedLooks(*game.templateList, *game.playerManager);
        }
    }
    using Column = ShopScreenFit::Column;
    // Heights are for landscape and apply within each column. The dice panel is named through its
    // text's parent, so that text must stay a direct child of the panel.
    FitToTheScreensShape(*screen, {{title->gameObject(), Column::Left, 470},
                                   {balance, Column::Left, 355},
                                   {offer, Column::Left, 230},
                                   {message->gameObject(), Column::Left, 120},
                                   {diceShort->gameObject()->parent(), Column::Left, -100},
                                   {back->gameObject(), Column::Left, -440},
                                   {content, Column::Right, 0}});
    // Done last, when the whole screen stands under its root.
    ThemeScreen(kit, "Shop", screen);
}

}  // namespace ZoneControl::Scenes::Builders
