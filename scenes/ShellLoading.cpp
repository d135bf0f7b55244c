/*
 * Builds the loading scene and does its work in small blocking pieces. Register stores a builder
 * that calls Build, which lays out the screen, queues the steps on a ShellLoading component and
 * draws the empty bar. Update then takes the steps in order through the shared index next_, which
 * drives both the bar and the test for being done. When the queue is used up, a PreLoader is added
 * with the index of the following scene.
 */
#include "scenes/ShellLoading.h"

#include "core/localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/ScreenStack.h"

#include "app/PreLoader.h"

namespace ZoneControl::Scenes {

using Orvel::Core::LocalizationSystem::LocalizationManager;
using Platform::GameObject;

namespace {

// The picture folders of the game, one step each so the bar moves between them.
constexpr const char* kSpriteFolders[] = {"Sprites/UI", "Sprites/Tiles", "Sprites/Players",
                                          "Sprites/Dice"};

}  // namespace

// An empty list counts as finished, which also avoids dividing zero by zero. Build queues six
// steps, so after three the result is 3 / 6 = 0.5.
float ShellLoading::progress() const {
    return steps.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(steps.size());
}

void ShellLoading::Update() {
    if (!done()) {
        steps[next_].run();
        ++next_;
        ShowProgress();
        // Returning even after the last step leaves a frame for the full bar: with six steps the
        // hand-over comes in the seventh update.
        return;
    }
    // Later updates may still run before the scene is replaced; without this flag each would add
    // another PreLoader.
    if (handedOver_) {
        return;
    }
    // The full bar has been drawn once; the game scene replaces this one at the frame's end.
    handedOver_ = true;
    gameObject()->AddComponent<Orvel::Core::PreLoader>()->nextScene = nextScene;
}

void ShellLoading::ShowProgress() {
    if (bar) {
        // The right anchor is a fraction of the track's width, so the fill needs no size in
        // pixels.
        bar->anchorMax = {progress(), 1.0f};
    }
}

void ShellLoading::OnCloned(const Platform::CloneMap& map) {
    bar = map.Remap(bar);
    label = map.Remap(label);
}

ShellLoading* ShellLoading::Build(Platform::Scene& scene, int nextScene) {
    Builders::SpriteSource sprites;
    sprites.load = true;
    Builders::InterfaceKit kit(scene, sprites);
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->AddComponent<Platform::Camera>()->backgroundColor = {0.16f, 0.2f, 0.27f, 1.0f};
    GameObject* canvas = Builders::MakeCanvas(scene)->gameObject();
    GameObject* screen = kit.Object("LoadingScreen", canvas, Builders::Fill());
    kit.Image(screen, "", {0.16f, 0.2f, 0.27f, 1.0f});
    // The game's name in English until the tables are read, then in the player's language.
    Platform::Text* title = kit.Text(screen, "Title", Builders::At(0, 200, 1000, 160), "", 96);
    title->text = "Zone Control";
    title->color = {0.96f, 0.97f, 0.99f, 1.0f};
    GameObject* track = kit.Object("ProgressBar", screen, Builders::At(0, -40, 800, 40));
    kit.Image(track, "", {1.0f, 1.0f, 1.0f, 0.18f});
    GameObject* fill = kit.Object("Fill", track, Builders::Box{{0, 0}, {0, 1}, {}, {}});
    kit.Image(fill, "", {0.98f, 0.8f, 0.3f, 1.0f});
    Platform::Text* label = kit.Text(screen, "Label", Builders::At(0, -140, 1000, 100), "", 48);
    label->color = {0.9f, 0.92f, 0.95f, 1.0f};

    auto* loading = scene.CreateObject("Loader")->AddComponent<ShellLoading>();
    loading->bar = fill->GetComponent<Platform::RectTransform>();
    loading->label = label;
    loading->nextScene = nextScene;
    // Queued first so that the title and label have their words while the pictures and sounds
    // load.
    loading->steps.push_back({"Localization", [title, label] {
                                  if (!LocalizationManager::inited()) {
                                      LocalizationManager::Init();
                                  }
                                  title->text = LocalizationManager::Localize("Menu/Title");
                                  label->text = LocalizationManager::Localize("Common/Loading");
                              }});
    for (const char* folder : kSpriteFolders) {
        loading->steps.push_back(
            {folder, [folder] { Platform::Resources::LoadAllSprites(folder); }});
    }
    loading->steps.push_back({"Sounds", [] { Platform::Resources::LoadAllAudioClips("Sounds"); }});
    // Must follow the pushes: with no steps queued, progress() is 1 and the bar would start full.
    loading->ShowProgress();
    return loading;
}

void ShellLoading::Register(int nextScene) {
    Platform::SceneManager::Register(
        kBuildIndex, kSceneName, [nextScene](Platform::Scene& scene) { Build(scene, nextScene); });
}

}  // namespace ZoneControl::Scenes
