/*
 * Gives the shop tests a shop inside a headless scene, with preferences kept in memory and time
 * stepped by hand. The constructor resets the state that is shared between tests, MakeShop then
 * builds the shop and its money display, and the destructor undoes the shared settings again. A
 * test that needs special shop fields or stored values sets them before MakeShop, because the shop
 * reads them as it wakes.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerData.h"
#include "core/shop/Shop.h"
#include "platform/Application.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace ShopTest {

using Orvel::Core::PlayerData;
using Orvel::Core::ShopSystem::CostItems;
using Orvel::Core::ShopSystem::PayType;
using Orvel::Core::ShopSystem::Shop;
using Orvel::Core::ShopSystem::ShopItemData;
using Orvel::Core::ShopSystem::TypeApp;

inline ShopItemData Entry(std::string name, int category, PayType payType, int cost,
                          std::vector<CostItems> costItems = {}) {
    ShopItemData entry;
    entry.name = std::move(name);
    entry.idCategory = category;
    entry.payType = payType;
    entry.cost = cost;
    entry.costItems = std::move(costItems);
    return entry;
}

// The small catalogue every shop test starts from.
inline std::vector<ShopItemData> Catalogue() {
    // Order matters, since lookups by position count inside a category: Skins holds Cape at 0, Gem
    // at 1 and Potion at 2. Herb has no entry and exists just as a stored count.
    return {
        Entry("Sword", 0, PayType::money, 50),
        Entry("Shield", 0, PayType::money, 0),
        Entry("Cape", 1, PayType::watch, 3),
        Entry("Gem", 1, PayType::watch, 0),
        Entry("Potion", 1, PayType::items, 0, {{"Gem", 2}, {"Herb", 3}}),
        Entry("Locked", 0, PayType::none, 10),
        Entry("Nothing", 0, PayType::items, 0),
    };
}

// An empty in-memory store, a fresh clock, one money display and a shop built as the scene
// builds it (fields first, then Awake). Frames are a tenth of a second.
class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // Ownership moves to PreferenceStore below, so a plain pointer is kept for tests that read
        // or write keys directly.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
        Platform::Time::Reset();
        Shop::textsMoney.clear();
    }
    // The body runs before the members are destroyed, so the scene still exists while the static
    // list and the current store are reset.
    ~ShopFixture() override {
        Shop::textsMoney.clear();
        Platform::Application::SetDebugBuildForTests(std::nullopt);
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    Shop* MakeShop(std::vector<ShopItemData> catalogue = Catalogue()) {
        {
            // The build ends with this block, so configure has run by the time the shop wakes.
            Platform::SceneBuild build(scene);
            shop = scene.CreateObject("Shop")->AddComponent<Shop>();
            shop->categories = {"Weapons", "Skins"};
            shop->shopData = std::move(catalogue);
            configure(*shop);
        }
        display = scene.CreateObject("Money")->AddComponent<Platform::Text>();
        Shop::RegisterMoneyText(display);
        return shop;
    }

    std::string Shown() const { return display->text; }

    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore* store_ = nullptr;
    Platform::Scene scene;
    // Declared after scene because it is bound to it; members are initialised in declaration
    // order.
    Platform::HeadlessDriver driver{scene, 0.1f};
    // Field values set before the shop wakes.
    std::function<void(Shop&)> configure = [](Shop&) {};
    Shop* shop = nullptr;
    // Null until MakeShop runs, so Shown may be called only after it.
    Platform::Text* display = nullptr;
};

}  // namespace ShopTest
