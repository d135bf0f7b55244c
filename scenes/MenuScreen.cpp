#include "scenes/MenuScreen.h"

#include "core/StateButton.h"
#include "core/States.h"
#include "core/screens/ScreenManager.h"
#include "core/shop/MoneyText.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/ConfirmPopup.h"
#include "scenes/ContinueOffer.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/MatchFlow.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;
using Orvel::ScreenSystem::BaseScreen;
using Orvel::ScreenSystem::ScreenManager;

void MenuScreen(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow) {
    // The money balance above the title, where the consent sheet never reaches: as in the
    // shop, a label, a coin and the number.
    Platform::GameObject* balance = kit.Object("Balance", ui.menuScreen, At(0, 850, 840, 96));
    kit.Mark(kit.Image(balance, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(balance, "CoinsLabel", At(-190, 0, 400, 80), "Menu/Coins", 44,
             Platform::TextAnchor::MiddleRight);
    kit.Image(kit.Object("BalanceCoin", balance, At(60, 0, 72, 72)), "UI/Coin",
              Platform::Color::White());
    Platform::Text* money = kit.Text(balance, "MoneyText", At(270, 0, 300, 80), "", 48,
                                     Platform::TextAnchor::MiddleLeft);
    money->bold = true;
    money->gameObject()->AddComponent<Orvel::Core::ShopSystem::MoneyText>()->text = money;
    auto* fit = ui.menuScreen->AddComponent<LandscapeFit>();
    // Grown to be read on a landscape screen, still clear of the title.
    fit->Add(balance->GetComponent<Platform::RectTransform>(), {0, 850}, 1.5f);
    kit.Text(ui.menuScreen, "Title", At(0, 640, 1000, 160), "Menu/Title", 96);
    MatchFlow* match = &flow;
    // One column of equal buttons, the way into a match first; on a landscape screen two
    // columns of larger ones, read row by row. All stay above the first start's consent sheet.
    constexpr float kTop = 470;
    constexpr float kStep = 136;
    constexpr float kHeight = 124;  // a finger's width at every portrait shape
    constexpr float kLandscapeScale = 1.9f;
    float y = kTop;
    int index = 0;
    auto next = [&](const char* name, const char* key) {
        Platform::Button* button = kit.Button(ui.menuScreen, name, At(0, y, 640, kHeight), key);
        fit->Add(button->gameObject()->GetComponent<Platform::RectTransform>(),
                 {index % 2 == 0 ? -640.0f : 640.0f,
                  kTop - 40.0f - 250.0f * static_cast<float>(index / 2)},
                 kLandscapeScale);
        y -= kStep;
        ++index;
        return button;
    };
    ScreenManager* screens = ui.screenManager;
    // A new match over an unfinished one asks first; without one it starts as it always did.
    auto* offer = ui.menuScreen->AddComponent<ContinueOffer>();
    offer->flow = match;
    offer->screens = screens;
    Platform::Button* fast = next("FastGameButton", "Menu/FastGame");
    auto* startFast = fast->gameObject()->AddComponent<Orvel::Core::StateButton>();
    startFast->state = States::NewGame;
    fast->onClick.AddAuthoredListener([match, offer, startFast] {
        offer->StartOver([match, startFast] {
            match->nextMatch = MatchFlow::MatchKind::Fast;
            startFast->Activate();
        });
    });
    BaseScreen* config = ui.config;
    BaseScreen* settings = ui.settings;
    BaseScreen* records = ui.records;
    next("CustomGameButton", "Menu/CustomGame")
        ->onClick.AddAuthoredListener([screens, config, offer] {
            offer->StartOver([screens, config] { screens->Show(config); });
        });
    ActivatesState(next("ShopButton", "Menu/Shop"), States::Shop);
    next("RecordsButton", "Menu/Records")->onClick.AddAuthoredListener([screens, records] {
        screens->Show(records);
    });
    ui.howToPlayButton = next("HowToPlayButton", "Menu/Tutorial");
    next("SettingsButton", "Menu/Settings")->onClick.AddAuthoredListener([screens, settings] {
        screens->Show(settings);
    });

    // Under the others, where the first start's consent sheet would be: a fresh store has no
    // match to offer, so the two never meet.
    Platform::Button* resume = next("ContinueButton", "");
    Platform::Text* label =
        kit.Text(resume->gameObject(), "Label", At(0, 26, 600, 56), "Menu/Continue", 40);
    label->bold = true;
    offer->detail = kit.Text(resume->gameObject(), "Detail", At(0, -30, 600, 48), "", 34);
    offer->button = resume->gameObject();
    auto* startResume = resume->gameObject()->AddComponent<Orvel::Core::StateButton>();
    startResume->state = States::NewGame;
    resume->onClick.AddAuthoredListener([match, startResume] {
        match->nextMatch = MatchFlow::MatchKind::Resume;
        startResume->Activate();
    });
    resume->gameObject()->SetActive(false);
    offer->question =
        MakeConfirmPopup(kit, ui.screens, "NewMatchPopup", "Menu/NewMatchQuestion",
                         "NewMatchYesButton", "Menu/NewMatchYes", "KeepMatchButton", "Menu/Stay");
    offer->question->yes->onClick.AddAuthoredListener([offer] { offer->ConfirmStartOver(); });
    offer->question->no->onClick.AddAuthoredListener([screens] { screens->Hide(); });
}

}  // namespace ZoneControl::Scenes::Builders
