#include <gtest/gtest.h>

#include <memory>

#include "core/PanelFinish.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::Core {
namespace {

// A finish panel showing its scores on two texts, over a store whose commits can fail.
class PanelFinishScoreTest : public ::testing::Test {
protected:
    PanelFinishScoreTest() {
        auto owned = std::make_unique<Platform::MemoryPreferenceStore>();
        store = owned.get();
        Platform::PreferenceStore::SetCurrent(std::move(owned));
        store->SetInt("LastScore", 12);
        store->SetInt("HighScore", 40);
        Platform::GameObject* object = scene.CreateObject("PanelFinish");
        panel = object->AddComponent<PanelFinish>();
        panel->countCurrent = scene.CreateObject("Current", object)->AddComponent<Platform::Text>();
        panel->countTotal = scene.CreateObject("Total", object)->AddComponent<Platform::Text>();
    }
    ~PanelFinishScoreTest() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    Platform::Scene scene;
    Platform::MemoryPreferenceStore* store = nullptr;
    PanelFinish* panel = nullptr;
};

// Scores that could not be saved, alone or as part of a larger change, are not shown: the
// panel shows the stored ones.
TEST_F(PanelFinishScoreTest, ScoresNotKeptShowTheStoredOnes) {
    store->FailCommits(true);
    panel->InitScore(55, 40);
    EXPECT_EQ(panel->countCurrent->text, "12");
    EXPECT_EQ(panel->countTotal->text, "40");

    store->FailCommits(false);
    {
        Platform::PreferenceStore::Transaction finish;
        panel->InitScore(70, 40);
        EXPECT_EQ(panel->countTotal->text, "70");
        // The larger change is given up after the scores were shown.
    }
    EXPECT_EQ(panel->countCurrent->text, "12");
    EXPECT_EQ(panel->countTotal->text, "40");
    EXPECT_EQ(store->GetInt("HighScore", 0), 40);
}

}  // namespace
}  // namespace Orvel::Core
