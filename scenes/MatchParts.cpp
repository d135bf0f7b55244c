#include "scenes/MatchParts.h"

#include <string>

#include "core/ui/CountPanel.h"
#include "match/DiceManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/SceneCatalogue.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::UIControls::CountPanel;
using Platform::Color;
using Platform::GameObject;
using Platform::Scene;

MatchHolders BareHolders(Scene& scene, InterfaceParts& ui) {
    MatchHolders holders;
    holders.score = scene.CreateObject("ScorePanel");
    ui.finishScreen = scene.CreateObject("FinishScreen");
    holders.finish = scene.CreateObject("FinishScorePanel", ui.finishScreen);
    holders.dice = scene.CreateObject("Dice");
    holders.history = scene.CreateObject("History");
    holders.historyContent = scene.CreateObject("Content", holders.history);
    return holders;
}

ZC::DiceManager* MakeDice(GameObject& holder, const std::array<Platform::Image*, 2>& faces,
                          const SpriteSource& sprites) {
    auto* dice = holder.AddComponent<ZC::DiceManager>();
    // Every face set, in catalogue order: the shop's stored choice is an index into them.
    for (const DiceLook& look : kDiceLooks) {
        ZC::DiceManager::DiceSkin skin;
        skin.name = look.name;
        for (int value = 1; value <= 6; ++value) {
            skin.sprites.push_back(
                sprites.Get(std::string("Dice/") + look.folder + "Dice" + std::to_string(value)));
        }
        dice->diceSkins.push_back(skin);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        ZC::DiceManager::Dice die;
        die.diceSkin = 0;
        die.diceImage = faces[i];
        dice->dices.push_back(die);
    }
    return dice;
}

void MakeScoreEntries(ZC::PlayerScorePanel& panel, InterfaceKit* kit, bool ranked) {
    Scene& scene = *panel.gameObject()->scene();
    for (int i = 0; i < kSlots; ++i) {
        ZC::PlayerScorePanel::PlayerScoreUI entry;
        const std::string name = "Entry " + std::to_string(i + 1);
        if (!kit) {
            entry.main = scene.CreateObject(name, panel.gameObject());
            entry.selector = scene.CreateObject("Selector", entry.main);
            entry.selector->SetActive(false);
            panel.playerScoreUIs.push_back(entry);
            continue;
        }
        entry.main = kit->Object(name, panel.gameObject(), At(0, 0, 240, 180));
        entry.main->AddComponent<Platform::LayoutElement>();
        // A light card of its own keeps the dark texts readable on any theme and under the
        // highlight alike; the finish screen's cards, never highlighted, follow the theme.
        Platform::Image* card = kit->Image(entry.main, "UI/Button", {0.96f, 0.96f, 0.96f, 1.0f});
        if (ranked) {
            kit->Mark(card, ThemeRole::Button);
        }
        entry.selector = kit->Object("Selector", entry.main, Fill());
        // The button's picture has about the entry's proportions, so its corners stay round.
        kit->Image(entry.selector, "UI/Button", {1.0f, 0.85f, 0.2f, 1.0f});
        entry.selector->SetActive(false);
        // A finish row reads left to right across the screen; a match entry is a small tile.
        if (ranked) {
            entry.numberText = kit->Text(entry.main, "Place", At(-340, 0, 80, 80), "", 56);
        }
        GameObject* icon =
            kit->Object("Icon", entry.main, ranked ? At(-220, 0, 90, 90) : At(-60, 20, 80, 80));
        entry.playerImage = kit->Image(icon, "", Color::White());
        entry.scoreText = kit->Text(entry.main, "Score",
                                    ranked ? At(-40, 0, 200, 80) : At(50, 20, 120, 80), "", 48);
        entry.scoreText->text = "0";
        GameObject* lives =
            kit->Object("Lives", entry.main, ranked ? At(230, 0, 180, 50) : At(0, -55, 180, 50));
        auto* lifePanel = lives->AddComponent<CountPanel>();
        lifePanel->behaviour = CountPanel::Behaviour::SetActive;
        lifePanel->countValue = Orvel::Core::Helps::IntRange(kStartLives, kStartLives);
        for (int k = 0; k < kStartLives; ++k) {
            GameObject* heart = kit->Object("Life " + std::to_string(k + 1), lives,
                                            At(-60.0f + 60.0f * static_cast<float>(k), 0, 48, 48));
            kit->Image(heart, "UI/Heart", Color::White());
            lifePanel->objects.emplace_back(heart);
        }
        entry.lifePanel = lifePanel;
        panel.playerScoreUIs.push_back(entry);
    }
}

GameObject* MakeHistoryRow(Scene& scene, GameObject* templates, InterfaceKit* kit) {
    if (!kit) {
        // Nobody reads the rows of an undrawn history: a bare object costs the frame loop
        // nothing, while the entries themselves are still kept.
        return scene.CreateObject("HistoryRow", templates);
    }
    GameObject* row = kit->Object("HistoryRow", templates, At(0, 0, 1000, 70));
    kit->Image(row, "", {0.97f, 0.97f, 0.97f, 1.0f});
    row->AddComponent<Platform::LayoutElement>()->preferredHeight = 70;
    kit->Text(row, "Number", At(-440, 0, 100, 70), "", 38);
    kit->Text(row, "Entry", At(60, 0, 880, 70), "", 38, Platform::TextAnchor::MiddleLeft);
    // A new row stays hidden until the history's scroll has placed it in view.
    row->SetActive(false);
    return row;
}

}  // namespace ZoneControl::Scenes::Builders
