/*
 * Tests the shop's scene components: the grid that fills itself with item views, the operation
 * that checks whether an entry can be had, and the script that hides an object in one app variant.
 * Each is set up inside a SceneBuild so that its fields are in place when it wakes. The operation
 * tests collect a 'T' or 'F' for each result in one string, which shows both the outcome and the
 * number of checks, while the money balance shows whether a check also paid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/shop/FreePaidScript.h"
#include "core/shop/ShopGridPanel.h"
#include "core/shop/ShopItem.h"
#include "core/shop/ShopOperation.h"

namespace ShopTest {
namespace {

using Orvel::Core::ShopSystem::FreePaidScript;
using Orvel::Core::ShopSystem::ShopGridPanel;
using Orvel::Core::ShopSystem::ShopItem;
using Orvel::Core::ShopSystem::ShopOperation;

TEST_F(ShopFixture, AGridSkipsEntryZeroAndFillsFakePositionsWithIt) {
    MakeShop({Entry("A", 0, PayType::money, 1), Entry("B", 0, PayType::money, 2),
              Entry("C", 0, PayType::money, 3), Entry("D", 0, PayType::money, 4),
              Entry("E", 0, PayType::money, 5)});
    ShopGridPanel* grid = nullptr;
    {
        Platform::SceneBuild build(scene);
        Platform::GameObject* view = scene.CreateObject("View");
        // The operation sits on a child of the view, so a copy must point to the operation on its
        // own child and not to the template's.
        view->AddComponent<ShopItem>()->shopOperation =
            scene.CreateObject("Check", view)->AddComponent<ShopOperation>();
        // The template is inactive, yet the copies are expected to be active, so the grid has to
        // switch them on.
        view->SetActive(false);
        grid = scene.CreateObject("Grid")->AddComponent<ShopGridPanel>();
        grid->itemViewTemplate = view;
        grid->content = scene.CreateObject("Content");
        grid->costText = scene.CreateObject("Cost")->AddComponent<Platform::Text>();
        grid->useFakeItems = true;
        grid->countFakeItems = 2;
    }
    std::vector<std::string> seen;
    for (const auto& ref : grid->spawnedItems) {
        ShopItem* item = ref.get();
        ASSERT_NE(item, nullptr);
        seen.push_back(item->gameObject()->name() + "=" + item->itemName);
        EXPECT_TRUE(item->gameObject()->activeSelf());
        EXPECT_EQ(item->gameObject()->parent(), grid->content);
        EXPECT_EQ(item->costText.get(), grid->costText);
        ASSERT_NE(item->shopOperation.get(), nullptr);
        EXPECT_EQ(item->shopOperation->gameObject()->parent(), item->gameObject());
        EXPECT_EQ(item->shopOperation->costText.get(), grid->costText);
    }
    // Five entries give four real views, B to E, because entry zero is left out; the two fake
    // positions then show A, which makes six.
    EXPECT_EQ(seen, (std::vector<std::string>{"View (1)=B", "View (2)=C", "View (3)=D",
                                              "View (4)=E", "View (5)=A", "View (6)=A"}));
}

TEST_F(ShopFixture, AGridOverAnEmptyCatalogueWithFakesLogsInsteadOfReadingEntryZero) {
    MakeShop({});
    // The build stays open to the end of the test, so InitItems is called by hand and its result
    // is read before the grid wakes.
    Platform::SceneBuild build(scene);
    auto* grid = scene.CreateObject("Grid")->AddComponent<ShopGridPanel>();
    grid->itemViewTemplate = scene.CreateObject("View");
    grid->itemViewTemplate->AddComponent<ShopItem>();
    grid->useFakeItems = true;
    grid->countFakeItems = 3;
    grid->InitItems();
    // Three fakes were asked for, but they copy entry zero and there is none, so no view is made.
    EXPECT_TRUE(grid->spawnedItems.empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "ShopGridPanel: the catalogue is empty"));
}

class ShopOperationTest : public ShopFixture {
protected:
    void SetUp() override { MakeShop(); }

    ShopOperation* MakeOperation(ShopOperation::TypeCheck type, bool useMoney) {
        // The build ends as this method returns, so the operation has already woken when the
        // caller gets it, with its entry and both listeners in place.
        Platform::SceneBuild build(scene);
        auto* operation = scene.CreateObject("Check")->AddComponent<ShopOperation>();
        operation->typeCheck = type;
        operation->useMoney = useMoney;
        operation->shopItemData = Shop::GetShopItemData("Sword");
        operation->onTrue.AddAuthoredListener([this] { results += 'T'; });
        operation->onFalse.AddAuthoredListener([this] { results += 'F'; });
        return operation;
    }

    std::string results;
};

TEST_F(ShopOperationTest, EveryFrameAndTimedChecksNeverPay) {
    Shop::money(100);
    ShopOperation* everyFrame = MakeOperation(ShopOperation::TypeCheck::update, true);
    driver.Step(3);
    EXPECT_EQ(results, "TTT");
    // Three successful checks on a 50 entry would have emptied the balance if they paid, even with
    // useMoney set.
    EXPECT_EQ(Shop::money(), 100);
    scene.Destroy(everyFrame->gameObject());
    // Runs the frame in which the destroyed operation goes away; the results are cleared
    // afterwards, so that frame cannot affect the next count.
    driver.Step(1);

    results.clear();
    ShopOperation* timed = MakeOperation(ShopOperation::TypeCheck::timed, true);
    // Changing the type after waking does not stop the timer, which the two later results prove.
    timed->typeCheck = ShopOperation::TypeCheck::none;
    EXPECT_EQ(results.size(), 1u);  // at once
    driver.StepSeconds(2.05f);      // then at 1 s and 2 s
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(Shop::money(), 100);
}

TEST_F(ShopOperationTest, AnExplicitCheckPaysOnlyWithMoneyAllowed) {
    Shop::money(100);
    ShopOperation* operation = MakeOperation(ShopOperation::TypeCheck::none, false);
    operation->Check();
    // With useMoney off the check only looks: the result is true and the 100 stays.
    EXPECT_EQ(Shop::money(), 100);
    operation->useMoney = true;
    operation->Check();
    // The same call now pays the 50 for Sword.
    EXPECT_EQ(Shop::money(), 50);
    EXPECT_EQ(results, "TT");
    Shop::money(49);
    // 49 is one short of the cost, so onFalse runs.
    operation->Check();
    EXPECT_EQ(results, "TTF");
}

// One row names the shop's variant, the variant in which the object hides, and whether the object
// is still active afterwards.
struct VariantCase {
    const char* name;
    TypeApp app;
    TypeApp typeOff;
    bool active;
};

class FreePaidTest : public ShopFixture, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(FreePaidTest, HidesItsObjectOnlyInTheVariantNamed) {
    const VariantCase& c = GetParam();
    // Set before MakeShop, which runs it; the captured reference is still in scope then.
    configure = [&c](Shop& s) { s.typeApp = c.app; };
    MakeShop();
    Platform::SceneBuild build(scene);
    Platform::GameObject* object = scene.CreateObject("ShopLink");
    object->AddComponent<FreePaidScript>()->typeOff = c.typeOff;
    // Ends the build early so the script wakes before the check. It is begun again afterwards
    // because the guard is still in scope.
    scene.EndBuild();
    EXPECT_EQ(object->activeSelf(), c.active);
    scene.BeginBuild();
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FreePaidTest,
    ::testing::Values(VariantCase{"PaidHidden", TypeApp::paid, TypeApp::paid, false},
                      VariantCase{"FreeShown", TypeApp::free, TypeApp::paid, true},
                      VariantCase{"FreeHidden", TypeApp::free, TypeApp::free, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ShopTest
