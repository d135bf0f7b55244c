#pragma once

#include "platform/PreferenceStore.h"

namespace Platform {
class Camera;
class Canvas;
class Scene;
}  // namespace Platform

namespace Orvel::Core {
class GameManager;
class SettingManager;
class StateManager;
}  // namespace Orvel::Core

namespace Orvel::Core::AdsSystem {
class AdsController;
class PolicyChecker;
}  // namespace Orvel::Core::AdsSystem

namespace Orvel::Core::SoundSystem {
class SoundController;
}

namespace Orvel::ScreenSystem {
class ScreenManager;
}

namespace Orvel::MultiMap {
class ActionHistory;
class BotMindManager;
class MapManager;
}  // namespace Orvel::MultiMap

namespace Orvel::Game::ZoneControl {
class DiceManager;
class GameConfigSelector;
class GameManager;
class PlayerManager;
class PlayerScorePanel;
class PlayerTemplateList;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

class MatchFlow;
class SceneAssets;

struct GameSceneOptions {
    explicit GameSceneOptions(Platform::PreferenceStore& store) : store(store) {}

    // The store the scene reads and writes its stored data in; it becomes the current store
    // and must outlive the scene. Runs that must not touch the player's data pass a
    // MemoryPreferenceStore.
    Platform::PreferenceStore& store;
    // Fast dice for everyone and no pause between turns, without changing the stored settings.
    bool fast = false;
    // Off: only what the match itself drives (camera, board, dice, match managers, both score
    // panels, the action history and the finish screen); no canvas, buttons, texts, sprites,
    // history rows to read, configuration or settings screen, nor the screen stack, states,
    // sounds, adverts or consent prompt.
    bool buildInterface = true;
};

// The main components of a built game scene.
struct GameScene {
    Platform::Scene* scene = nullptr;
    SceneAssets* assets = nullptr;
    MatchFlow* flow = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;
    Orvel::MultiMap::BotMindManager* botMind = nullptr;
    Orvel::MultiMap::ActionHistory* history = nullptr;
    Orvel::Game::ZoneControl::DiceManager* dice = nullptr;
    Orvel::Game::ZoneControl::GameManager* gameManager = nullptr;
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Orvel::Game::ZoneControl::PlayerScorePanel* scorePanel = nullptr;
    Orvel::Game::ZoneControl::PlayerScorePanel* finishScorePanel = nullptr;
    // Interface only; null without it.
    Orvel::Game::ZoneControl::GameConfigSelector* configSelector = nullptr;
    Orvel::Game::ZoneControl::PlayerTemplateList* templateList = nullptr;
    Orvel::Core::SettingManager* settings = nullptr;
    Platform::Canvas* canvas = nullptr;
    Orvel::ScreenSystem::ScreenManager* screens = nullptr;
    Orvel::Core::StateManager* states = nullptr;
    Orvel::Core::SoundSystem::SoundController* sounds = nullptr;
    Orvel::Core::AdsSystem::AdsController* ads = nullptr;
    Orvel::Core::AdsSystem::PolicyChecker* policy = nullptr;  // shows the consent panel
    // The run's score, the stored best and last score, and the finish panel that pays.
    Orvel::Core::GameManager* coreGame = nullptr;
    // Always there: the board maps the pointer through it.
    Platform::Camera* camera = nullptr;

    // The components of a game scene built earlier (for example by SceneManager).
    static GameScene Find(Platform::Scene& scene);
};

// The game scene, written in code: board, dice, the player template catalogue, the match
// managers, score panels, action history and, with the interface, the screen stack with the
// menu, match, configuration, settings, finish and pause screens, the game states, sounds,
// the advert facade, the advert broker and the consent prompt, all wired together.
class GameSceneBuilder {
public:
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kSceneName = "Game";

    // Builds into `scene`, which should be empty. Awake and OnEnable run when it returns.
    static GameScene Build(Platform::Scene& scene, const GameSceneOptions& options);
    // Registers the scene with Platform::SceneManager under build index 0.
    static void Register(const GameSceneOptions& options);
};

}  // namespace ZoneControl::Scenes
