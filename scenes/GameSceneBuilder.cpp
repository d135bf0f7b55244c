#include "scenes/GameSceneBuilder.h"

#include <cstddef>
#include <limits>
#include <optional>

#include "board/ActionHistory.h"
#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "core/GameManager.h"
#include "core/StateManager.h"
#include "core/ads/AdsController.h"
#include "core/ads/PolicyChecker.h"
#include "core/screens/ScreenManager.h"
#include "core/settings/SettingManager.h"
#include "core/sound/SoundController.h"
#include "match/DiceManager.h"
#include "match/GameConfigSelector.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "scenes/AdsBuilder.h"
#include "scenes/BoardBuilder.h"
#include "scenes/BorrowedPreferenceStore.h"
#include "scenes/ConfigScreen.h"
#include "scenes/ConsentGate.h"
#include "scenes/ConsentPanel.h"
#include "scenes/FinishPayout.h"
#include "scenes/FinishScreen.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchFlow.h"
#include "scenes/MatchParts.h"
#include "scenes/MatchScreen.h"
#include "scenes/MatchSounds.h"
#include "scenes/MatchTaps.h"
#include "scenes/MenuScreen.h"
#include "scenes/NavigationBuilder.h"
#include "scenes/PausePopup.h"
#include "scenes/RecordsScreen.h"
#include "scenes/SceneAssets.h"
#include "scenes/ScreenFit.h"
#include "scenes/ScreenStack.h"
#include "scenes/ScreenWiring.h"
#include "scenes/SettingsScreen.h"
#include "scenes/ShellBuilder.h"
#include "scenes/ShopScreen.h"
#include "scenes/SoundsBuilder.h"
#include "scenes/StatesBuilder.h"
#include "scenes/ThemeBuilder.h"
#include "scenes/TutorialGuide.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
namespace MM = Orvel::MultiMap;
using Orvel::Core::SettingManager;
using Orvel::Core::StateManager;
using Orvel::Core::States;
using Orvel::Core::SoundSystem::SoundController;
using Orvel::ScreenSystem::ScreenManager;
using Platform::GameObject;
using Platform::Scene;

GameScene GameSceneBuilder::Build(Scene& scene, const GameSceneOptions& options) {
    BorrowedPreferenceStore::MakeCurrent(options.store);
    GameScene result;
    result.scene = &scene;
    Builders::SpriteSource sprites;
    sprites.load = options.buildInterface;
    {
        Platform::SceneBuild build(scene);

        // The camera maps the pointer onto the board every frame, drawn or not; first in the
        // scene, so it is found at once.
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag("MainCamera");
        result.camera = cameraObject->AddComponent<Platform::Camera>();
        result.camera->backgroundColor = {0.16f, 0.2f, 0.27f, 1.0f};
        // Next, so the screen's shape is applied before anything reads the pointer.
        auto* screenFit = scene.CreateObject("ScreenFit")->AddComponent<ScreenFit>();

        SceneAssets* assets = scene.CreateObject("Assets")->AddComponent<SceneAssets>();
        const Builders::BoardTiles tiles = Builders::MakeBoardTiles(*assets, sprites);
        const ZC::PlayerTemplateScriptable::Catalogue catalogue =
            Builders::MakeCatalogue(*assets, sprites);
        ZC::PlayerTemplate* emptyTemplate = assets->MakeEmptyTemplate();
        // Objects that are cloned at run time sit here, out of sight.
        GameObject* templates = scene.CreateObject("Templates");
        templates->SetActive(false);

        std::optional<Builders::InterfaceKit> kit;
        Builders::InterfaceParts ui;
        StateManager* states = nullptr;
        if (options.buildInterface) {
            kit.emplace(scene, sprites);
            scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
            // NOTE: ahead of the screen stack, so that the start state's request for the menu
            // is waiting when the stack takes its first turn: the menu is up on the first frame.
            states = Builders::StateMachine(scene);
            result.canvas = Builders::MakeCanvas(scene);
            Builders::ScreenStack(*kit, result.canvas->gameObject(), ui);
        }
        Builders::InterfaceKit* drawn = kit ? &*kit : nullptr;

        MM::MapManager* map = Builders::MakeBoard(scene, tiles);
        auto* botMind = scene.CreateObject("BotMind")->AddComponent<MM::BotMindManager>();
        botMind->mapManager = map;

        auto* gameManager = scene.CreateObject("GameManager")->AddComponent<ZC::GameManager>();
        auto* playerManager =
            scene.CreateObject("PlayerManager")->AddComponent<ZC::PlayerManager>();
        auto* flow = scene.CreateObject("MatchFlow")->AddComponent<MatchFlow>();

        // Screens of a drawn scene; the match screen holds the score panel, dice and history.
        Builders::MatchHolders holders;
        if (kit) {
            Builders::FullScreens(*kit, ui);
            Builders::MatchScreenLayout(*kit, ui, holders);
            Builders::FinishScreenLayout(*kit, ui, holders);
        } else {
            holders = Builders::BareHolders(scene, ui);
        }

        ZC::DiceManager* dice = Builders::MakeDice(*holders.dice, holders.diceImages, sprites);

        // Score panels: slot order during the match, ranked on the finish screen.
        auto* scorePanel = holders.score->AddComponent<ZC::PlayerScorePanel>();
        Builders::MakeScoreEntries(*scorePanel, drawn, false);
        scorePanel->useSortByScore = false;
        auto* finishPanel = holders.finish->AddComponent<ZC::PlayerScorePanel>();
        Builders::MakeScoreEntries(*finishPanel, drawn, true);
        finishPanel->useSortByScore = true;
        finishPanel->flexibleHeight = true;
        if (!kit) {
            // Ranked by the match flow at the finish; nobody looks at it.
            ui.finishScreen->SetActive(false);
        }

        // Action history.
        auto* history = holders.history->AddComponent<MM::ActionHistory>();
        history->content = holders.historyContent;
        history->elementTemplate = Builders::MakeHistoryRow(scene, templates, drawn);
        history->actionText = holders.status;
        history->showDebugLogs = false;

        gameManager->map = map;
        gameManager->diceManager = dice;
        gameManager->playerManager = playerManager;

        playerManager->map = map;
        playerManager->botMind = botMind;
        playerManager->playerScorePanel = scorePanel;
        playerManager->finishPlayerScorePanel = finishPanel;
        playerManager->playerTemplates = catalogue;
        playerManager->stepDelay = 1.0f;

        flow->gameManager = gameManager;
        flow->playerManager = playerManager;
        flow->map = map;
        flow->boardCamera = result.camera;
        screenFit->canvas = result.canvas;
        screenFit->flow = flow;
        screenFit->columns = {holders.matchColumn, holders.finishColumn};

        result.assets = assets;
        result.flow = flow;
        result.map = map;
        result.botMind = botMind;
        result.history = history;
        result.dice = dice;
        result.gameManager = gameManager;
        result.playerManager = playerManager;
        result.scorePanel = scorePanel;
        result.finishScorePanel = finishPanel;
        // The feature screens below read the parts from here, so they are filled as made.
        if (kit) {
            SoundController* sounds = Builders::Sounds(scene);
            result.sounds = sounds;
            result.states = states;
            result.screens = ui.screenManager;
            Builders::MatchScreenButtons(*kit, ui, holders, *gameManager, *playerManager, *history);
            result.configSelector = Builders::ConfigScreen(*kit, templates, ui, *flow, *map,
                                                           *playerManager, emptyTemplate);
            result.templateList = playerManager->playerTemplateList;
            result.settings = Builders::SettingsScreen(*kit, ui, *playerManager, *sounds);
            // The framework's run: the finish pays the best-placed human's score as money.
            GameObject* run = scene.CreateObject("CoreGameManager");
            auto* coreGame = run->AddComponent<Orvel::Core::GameManager>();
            auto* payout = run->AddComponent<FinishPayout>();
            payout->playerManager = playerManager;
            payout->map = map;
            coreGame->gameController = payout;
            result.coreGame = coreGame;
            Builders::RecordsScreen(*kit, ui, result);
            Builders::MenuScreen(*kit, ui, *flow);
            coreGame->panelWin = Builders::FinishScreenButtons(*kit, ui, holders, result, *payout);
            Builders::PausePopup(*kit, ui);
            Builders::CancelsWith(ui.match, ui.pauseButton);
            flow->configSelector = result.configSelector;
            flow->states = states;

            auto* matchSounds = sounds->gameObject()->AddComponent<MatchSounds>();
            matchSounds->playerManager = playerManager;
            flow->onMatchStarted.AddAuthoredListener([matchSounds] { matchSounds->Listen(); });
            playerManager->onFinish.AddAuthoredListener([sounds] { sounds->Play("Finish"); });

            GameObject* consent = Builders::ConsentPanel(*kit, result.canvas->gameObject());
            Builders::Themes(*kit, ui, consent, *assets, tiles, *map, *result.camera);
            ui.privacyButton->onClick.AddAuthoredListener([consent] { consent->SetActive(true); });
            result.ads = Builders::Adverts(*kit);
            Builders::AdvertBroker(*kit, ui);
            Builders::ShopScreen(*kit, ui, result);
            auto* policy = scene.CreateObject("PolicyChecker")
                               ->AddComponent<Orvel::Core::AdsSystem::PolicyChecker>();
            policy->policyPanel = consent;
            // The menu is seen first, and the question is up before a first tap is likely.
            policy->delay = 0.5f;
            // A first tap that beat the question to it started a match: the question waits for
            // the menu rather than opening over the board.
            auto* gate = policy->gameObject()->AddComponent<ConsentGate>();
            gate->panel = consent;
            gate->screens = ui.screenManager;
            gate->menu = ui.menu;
            policy->useEvent = true;
            policy->onEnable.AddAuthoredListener([gate] { gate->Ask(); });

            // A drawn match: dice stay blank until rolled, rolling dice stop at a tap, and
            // two humans sharing the device hand it over between their turns.
            dice->blankBeforeRoll = true;
            holders.dice->AddComponent<DiceTap>()->dice = dice;
            playerManager->handOverBetweenHumans = true;
            // The game keeps its unfinished match in the store, so closing it loses nothing.
            playerManager->saveMatch = true;
            // A tap anywhere on the board brings the rectangle there, and a press close to a
            // small rectangle grabs it: a finger is about 44 pixels wide.
            map->moveSelectionByTile = false;
            map->moveSelectionToPress = true;
            map->selectionGrabPixels = 44.0f;
            Builders::ThemedHistoryRows(*history);

            Builders::GameStates(scene, *states, ui, *flow, *sounds);
            playerManager->onFinish.AddAuthoredListener([payout] { payout->MatchEnded(); });
            result.policy = policy;
        } else {
            playerManager->onFinish.AddAuthoredListener([flow] { flow->MatchFinished(); });
        }

        if (kit) {
            Builders::Navigation(*kit, ui, result);
            Builders::TutorialGuide(*kit, ui, result);
            // The consent question lies over the tutorial's finger as over every screen.
            if (result.policy && result.policy->policyPanel) {
                result.policy->policyPanel->SetSiblingIndex(
                    std::numeric_limits<std::size_t>::max());
            }
            Builders::Shell(*kit, ui, result);
        }
    }

    // The board starts at the remembered size, so a fast match does not overwrite the stored
    // choice with the first size of the list.
    MM::MapManager& map = *result.map;
    map.currentMapSize = map.savedMapSize();
    map.mapSize = map.mapSizes[static_cast<std::size_t>(map.currentMapSize)];
    if (options.fast) {
        ZC::PlayerManager::GameModeConfig& config = result.playerManager->currentConfig;
        config.useBotDices = false;
        config.useFastDices = true;
        config.usePlayerStepDelay = true;
        result.playerManager->stepDelay = 0.0f;
    }
    result.flow->FitBoardCamera();
    return result;
}

void GameSceneBuilder::Register(const GameSceneOptions& options) {
    Platform::SceneManager::Register(kBuildIndex, kSceneName,
                                     [options](Scene& scene) { Build(scene, options); });
}

GameScene GameScene::Find(Platform::Scene& scene) {
    using Platform::FindInactive;
    GameScene found;
    found.scene = &scene;
    found.assets = scene.FindFirst<SceneAssets>(FindInactive::Include);
    found.flow = scene.FindFirst<MatchFlow>(FindInactive::Include);
    found.map = scene.FindFirst<MM::MapManager>(FindInactive::Include);
    found.botMind = scene.FindFirst<MM::BotMindManager>(FindInactive::Include);
    found.history = scene.FindFirst<MM::ActionHistory>(FindInactive::Include);
    found.dice = scene.FindFirst<ZC::DiceManager>(FindInactive::Include);
    found.gameManager = scene.FindFirst<ZC::GameManager>(FindInactive::Include);
    found.playerManager = scene.FindFirst<ZC::PlayerManager>(FindInactive::Include);
    if (found.playerManager) {
        found.scorePanel = found.playerManager->playerScorePanel;
        found.finishScorePanel = found.playerManager->finishPlayerScorePanel;
        found.configSelector = found.playerManager->configSelector;
        found.templateList = found.playerManager->playerTemplateList;
    }
    found.settings = scene.FindFirst<SettingManager>(FindInactive::Include);
    found.camera = found.flow ? found.flow->boardCamera : nullptr;
    found.canvas = scene.FindFirst<Platform::Canvas>(FindInactive::Include);
    found.screens = scene.FindFirst<ScreenManager>(FindInactive::Include);
    found.states = scene.FindFirst<StateManager>(FindInactive::Include);
    found.sounds = scene.FindFirst<SoundController>(FindInactive::Include);
    found.ads = scene.FindFirst<Orvel::Core::AdsSystem::AdsController>(FindInactive::Include);
    found.policy = scene.FindFirst<Orvel::Core::AdsSystem::PolicyChecker>(FindInactive::Include);
    found.coreGame = scene.FindFirst<Orvel::Core::GameManager>(FindInactive::Include);
    return found;
}

}  // namespace ZoneControl::Scenes
