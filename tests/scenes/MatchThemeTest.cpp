/*
 * Switches a built game scene through three themes and compares the colours of its match interface
 * with the values of the theme just applied. Objects are found by name below the canvas, so no
 * match has to be played to reach the finish or hand-over screens. History rows pile up from one
 * theme to the next, which puts recoloured and newly made rows under the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSteps.h"
#include "board/ActionHistory.h"
#include "core/themes/ThemeManager.h"
#include "core/themes/ThemeTemplate.h"
#include "match/PlayerScorePanel.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::ThemeSystem::ThemeManager;
using Platform::Color;

namespace {

// Alpha is scaled along with the colour, so an opaque 1.0 becomes 0.8. The test compares for
// equality, so this must stay the same arithmetic as the game's striping.
Color Shaded(Color c) {
    return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a * 0.8f};
}

// The object must exist and carry an Image, as neither is checked here.
Color ImageColour(const Platform::GameObject* object) {
    return object->GetComponent<Platform::Image>()->color;
}

// Found shown or hidden.
Platform::GameObject* Named(Platform::GameObject* root, const std::string& name) {
    // A parent is tested before its children and the first match wins. Names that may occur more
    // than once, such as Card, are therefore looked up below their own panel.
    if (root->name() == name) {
        return root;
    }
    for (Platform::GameObject* child : root->children()) {
        if (Platform::GameObject* found = Named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The entries are identical because only the number of rows and their colours matter here.
void Log(Orvel::MultiMap::ActionHistory& history, int count) {
    for (int i = 0; i < count; ++i) {
        history.Log("Plotora/BotRoll", std::vector<int>{2, 3, 4}, false);
    }
}

// In every theme the history panel, its rows (made before and after the change, striped or
// not) and their texts, the finish screen's banner and cards and the hand-over card take the
// theme's colours.
TEST(MatchThemeTest, TheHistoryTheFinishCardsAndTheHandOverFollowEveryTheme) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    Platform::Time::Reset();
    Platform::Scene scene;
    GameScene game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);
    auto* themes = scene.FindFirst<ThemeManager>(Platform::FindInactive::Include);
    ASSERT_NE(themes, nullptr);
    // The ids below index this list directly, up to 2.
    ASSERT_GE(themes->themes.size(), 3u);
    Platform::GameObject* canvas = game.canvas->gameObject();
    auto& history = *game.history;
    Log(history, 3);

    // Theme 0 comes last so that it too is applied over another theme's colours.
    for (int id : {1, 2, 0}) {
        themes->ApplyTheme(id, false);
        const auto& theme = themes->themes[static_cast<std::size_t>(id)];
        SCOPED_TRACE(theme.name);
        Log(history, 2);  // rows made after the change too
        EXPECT_EQ(ImageColour(Named(canvas, "HistoryPanel")), theme.colorImage);
        const auto& entries = history.entries();
        int striped = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Platform::GameObject* row = entries[i].entryRow.get();
            ASSERT_NE(row, nullptr);
            const Color colour = ImageColour(row);
            // Neighbours stay told apart: every other row is the shaded one.
            EXPECT_EQ(colour, i % 2 == 1 ? Shaded(theme.colorImage) : theme.colorImage) << i;
            // Counts the rows that really look different. If shading left a theme's colour
            // unchanged, the comparison above would still pass and only this count would show it.
            striped += colour == theme.colorImage ? 0 : 1;
            for (const Platform::Text* text : row->GetComponentsInChildren<Platform::Text>(true)) {
                EXPECT_EQ(text->color, theme.colorText) << i;
            }
        }
        // Striping starts at the second row, so the half rounds down: five entries have rows 1 and
        // 3 shaded, and 5 / 2 is 2.
        EXPECT_EQ(striped, static_cast<int>(entries.size()) / 2);
        EXPECT_EQ(ImageColour(Named(canvas, "Banner")), theme.colorImage);
        EXPECT_EQ(Named(Named(canvas, "Banner"), "Winner")->GetComponent<Platform::Text>()->color,
                  theme.colorText);
        // The cards take the special image colour, not the one the banner around them uses.
        for (const auto& card : game.finishScorePanel->playerScoreUIs) {
            EXPECT_EQ(ImageColour(card.main), theme.colorImageSpecial);
        }
        Platform::GameObject* handOver = Named(canvas, "HandOverPanel");
        EXPECT_EQ(ImageColour(handOver), theme.colorTransparent);
        EXPECT_EQ(ImageColour(Named(handOver, "Card")), theme.colorImage);
    }
}

}  // namespace
