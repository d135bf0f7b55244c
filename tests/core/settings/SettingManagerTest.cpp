/*
 * Checks how a setting manager finds a switch by its key and how its shared instance is looked up.
 * The fixture builds three switches, all off, and registers them in creation order; the tests call
 * Set and then read which "on" buttons are active.
 */
#include "core/settings/SettingManager.h"

#include <gtest/gtest.h>

#include "core/ui/DuoToggleUI.h"
#include "platform/Button.h"
#include "platform/Scene.h"

namespace Orvel::Core {
namespace {

// Three switches; the second and third share the key "Delays".
class SettingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build lasts until SetUp returns, so the manager and its switches are put together
        // within one scene build.
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Settings");
        manager = root->AddComponent<SettingManager>();
        for (const char* key : {"Animations", "Delays", "Delays"}) {
            Platform::GameObject* object = scene.CreateObject(key, root);
            auto* toggle = object->AddComponent<UIControls::DuoToggleUI>();
            toggle->btnOn = scene.CreateObject("On", object)->AddComponent<Platform::Button>();
            toggle->btnOff = scene.CreateObject("Off", object)->AddComponent<Platform::Button>();
            // Both buttons are assigned before this call, and starting from off means that a true
            // result from On() comes from the test's own Set.
            toggle->SetValue(false);
            manager->settings.push_back({key, toggle});
        }
    }

    // The index is the position in settings, which is what tells the two "Delays" entries apart.
    bool On(int index) const {
        return manager->settings[index].toggle->btnOn->gameObject()->activeSelf();
    }

    Platform::Scene scene;
    SettingManager* manager = nullptr;
};

TEST_F(SettingManagerTest, ASharedKeyChangesOnlyTheFirstSetting) {
    EXPECT_EQ(SettingManager::instance(), manager);
    // The search ends at the first match, so entry 1 changes and entry 2 stays off.
    manager->Set("Delays", true);
    EXPECT_FALSE(On(0));
    EXPECT_TRUE(On(1));
    EXPECT_FALSE(On(2));
}

TEST_F(SettingManagerTest, KeysMatchExactlyAndUnknownKeysDoNothing) {
    // Letter case and a trailing space both make a key unknown, and an unknown key is ignored
    // without an error.
    manager->Set("animations", true);
    manager->Set("Animations ", true);
    manager->Set("AutoDices", true);
    EXPECT_FALSE(On(0) || On(1) || On(2));
    manager->Set("Animations", true);
    EXPECT_TRUE(On(0));
    manager->Set("Animations", false);
    EXPECT_FALSE(On(0));
}

TEST(SettingManagerInstanceTest, IsLookedUpAgainOnceDestroyed) {
    Platform::Scene scene;
    auto* first = scene.CreateObject("A")->AddComponent<SettingManager>();
    auto* second = scene.CreateObject("B")->AddComponent<SettingManager>();
    EXPECT_EQ(SettingManager::instance(), first);
    // Destroy is followed by the flush so that the first manager is really gone before the next
    // lookup, which must then find the second instead of keeping the old pointer.
    scene.Destroy(first->gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(SettingManager::instance(), second);
}

}  // namespace
}  // namespace Orvel::Core
