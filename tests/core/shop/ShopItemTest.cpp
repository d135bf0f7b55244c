/*
 * Tests the item view and the money label, the parts that put shop state on screen. A view
 * registers with the shop when enabled, finds its entry by name or by position in a category, buys
 * it, and repaints its count when the shop refreshes all views. The colour and sprite helpers act
 * on an object passed in, which may carry a renderer, an image or both. MakeView gives most tests
 * a view with its own count label.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "core/shop/MoneyText.h"
#include "core/shop/ShopItem.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace ShopTest {
namespace {

using Orvel::Core::ShopSystem::MoneyText;
using Orvel::Core::ShopSystem::ShopItem;
using Platform::Color;

class ShopItemTest : public ShopFixture {
protected:
    void SetUp() override { MakeShop(); }

    // A view with a count label, built as the scene builds it.
    ShopItem* MakeView(const std::string& itemName, bool initWhenEnabled = true) {
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject(itemName + "View");
        auto* view = object->AddComponent<ShopItem>();
        view->itemName = itemName;
        view->initWhenEnabled = initWhenEnabled;
        view->useSmartInit = true;
        view->countText = scene.CreateObject("Count", object)->AddComponent<Platform::Text>();
        return view;
    }
};

TEST_F(ShopItemTest, AnEnabledViewRegistersOnceShowsItsCountAndFollowsRefreshes) {
    Shop::SetCountItem("Gem", 4);
    ShopItem* view = MakeView("Gem");
    ShopItem* quiet = MakeView("Gem", false);
    EXPECT_EQ(view->countText->text, "4");
    // With initWhenEnabled off the view does not fill its label on waking.
    EXPECT_EQ(quiet->countText->text, "");

    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    // One entry for two views: switching the first off and on added no duplicate, and the quiet
    // one never registered.
    ASSERT_EQ(shop->listShopItems.size(), 1u);

    Shop::SetCountItem("Gem", 7);
    Shop::RefreshAllShopItems();
    EXPECT_EQ(view->countText->text, "7");
    // Not being in the shop's list, the quiet view misses the refresh too.
    EXPECT_EQ(quiet->countText->text, "");

    scene.Destroy(view->gameObject());
    scene.FlushDestroyed();
    Shop::RefreshAllShopItems();  // the gone view is skipped
}

TEST_F(ShopItemTest, TheEntryIsLookedUpByNameThenByPositionAndCachedUntilTheIdChanges) {
    ShopItem* view = MakeView("Missing");
    view->category = "Skins";
    view->id = 0;
    // No entry is called Missing, so the lookup falls back to the first place in Skins.
    EXPECT_EQ(view->shopItemData()->name, "Cape");
    EXPECT_EQ(view->itemNameID(), "Cape");

    view->id = 1;
    // The entry found first is cached, so assigning the field directly changes nothing until
    // ChangeID is called.
    EXPECT_EQ(view->shopItemData()->name, "Cape");
    view->ChangeID(1);
    EXPECT_EQ(view->shopItemData()->name, "Gem");
    view->ChangeID(9);
    // Place 9 is past the end of Skins: the entry is null and the name is empty, not the cached
    // Gem.
    EXPECT_EQ(view->shopItemData(), nullptr);
    EXPECT_EQ(view->itemNameID(), "");
}

TEST_F(ShopItemTest, BuyPaysTheEntrysCostByNameOrByPosition) {
    Shop::money(120);
    MakeView("Sword")->Buy();
    EXPECT_TRUE(Shop::CanUse("Sword"));
    EXPECT_EQ(Shop::money(), 70);

    ShopItem* byPosition = MakeView("NotInCatalogue");
    // Makes Buy go by category and place, where the name alone would find nothing.
    byPosition->itemNameAndID = true;
    byPosition->category = "Weapons";
    byPosition->id = 1;  // Shield
    // Returns a pointer to the shop's live entry, so this raises Shield's cost from 0 to 30 and
    // makes the payment visible: 70 drops to 40.
    Shop::GetShopItemData("Shield")->cost = 30;
    byPosition->Buy();
    EXPECT_TRUE(Shop::CanUse("Shield"));
    EXPECT_EQ(Shop::money(), 40);

    MakeView("Unknown")->Buy();  // no entry: nothing happens
    EXPECT_EQ(Shop::money(), 40);
}

TEST_F(ShopItemTest, SetColorTweensOnlyFromBlackAndOnlyWhenAnimated) {
    ShopItem* view = MakeView("Gem");
    Platform::GameObject* target = scene.CreateObject("Preview");
    auto* renderer = target->AddComponent<Platform::SpriteRenderer>();
    auto* image = target->AddComponent<Platform::Image>();
    const Color red{1, 0, 0, 1};

    view->SetColor(target, red, true);  // white: set at once
    EXPECT_EQ(renderer->color, red);
    EXPECT_EQ(image->color, red);

    renderer->color = Color::Black();
    view->SetColor(target, red, true);
    // Starting from black the renderer waits for frames to pass, while the image, already red,
    // stays as it is. Each component is judged by its own colour.
    EXPECT_EQ(renderer->color, Color::Black());
    EXPECT_EQ(image->color, red);
    driver.StepSeconds(0.5f);
    EXPECT_GT(renderer->color.r, 0.0f);
    EXPECT_LT(renderer->color.r, 1.0f);
    // By 1.1 s in total the tween has ended exactly on the target colour.
    driver.StepSeconds(0.6f);
    EXPECT_EQ(renderer->color, red);

    renderer->color = Color::Black();
    view->SetColor(target, red, false);
    // The same black start without animation is set at once, with no frame in between.
    EXPECT_EQ(renderer->color, red);
    // A null target is accepted and ignored.
    view->SetColor(nullptr, red, true);
}

TEST_F(ShopItemTest, SetSpriteReachesBothRendererAndImage) {
    ShopItem* view = MakeView("Gem");
    Platform::GameObject* target = scene.CreateObject("Preview");
    auto* renderer = target->AddComponent<Platform::SpriteRenderer>();
    auto* image = target->AddComponent<Platform::Image>();
    const Platform::Sprite coin{.name = "coin", .path = {}};
    const Platform::Sprite* sprite = &coin;

    // One call has to reach both components, since the target carries a renderer as well as an
    // image.
    view->SetSprite(target, sprite);
    EXPECT_EQ(renderer->sprite, sprite);
    EXPECT_EQ(image->sprite, sprite);
    view->SetSprite(nullptr, sprite);
}

TEST_F(ShopItemTest, AMoneyTextUsesTheTextOnItsObjectAndFollowsTheMoney) {
    Platform::GameObject* object = scene.CreateObject("Wallet");
    auto* text = object->AddComponent<Platform::Text>();
    // Added after the Text on the same object, so that the text is already there to be picked up.
    object->AddComponent<MoneyText>();
    Shop::money(5);
    Shop::UpdateMoney();
    EXPECT_EQ(text->text, "5");
    Shop::AddMoney(10, false);
    // A plain addition updates the label at once: 5 and 10 give 15 without a frame passing.
    EXPECT_EQ(text->text, "15");
}

}  // namespace
}  // namespace ShopTest
