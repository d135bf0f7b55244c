/*
 * Turns a reported action number into a stored stage and a finger that shows the player what to do
 * there. `Action` filters the number against the stored stage, switches the raycast flags of the
 * stages' images, records the end of the tutorial and hands over to `SetState`, which stores the
 * stage and starts the finger's animation. Where the finger goes comes from the stage's `State`,
 * which works out positions from live scene objects or falls back on its `points`. Progress lives
 * in `PlayerData`, not in the manager, so the static accessors work without an instance.
 */
#include "core/tutorial/TutorialManager.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/PlayerData.h"
#include "core/tutorial/TutorialFinger.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Tweens.h"

namespace Orvel::Core::Tutorial {

namespace {

// An interface element's world position is where its rectangle's pivot lands, which its
// anchors in the parents' rectangles decide, or the aimed point of that rectangle; other objects
// have it from their transforms.
Platform::Vec3 WorldPositionOf(const Platform::GameObject& target,
                               const std::optional<Platform::Vec2>& aim) {
    const Platform::Vec3 position = target.position();
    if (const auto* rect = target.GetComponent<Platform::RectTransform>()) {
        // `aim` is a fraction of the world rectangle: with x = 100 and width = 200, an aim of 0.5
        // gives 100 + 0.5 * 200 = 200. Depth still comes from the object's own position.
        if (aim) {
            const Platform::Rect box = rect->WorldRect();
            return {box.x + aim->x * box.width, box.y + aim->y * box.height, position.z};
        }
        const Platform::Vec2 pivot = rect->WorldPivot();
        return {pivot.x, pivot.y, position.z};
    }
    return position;
}

}  // namespace

Platform::Vec3 TutorialManager::State::GetPoint() const {
    for (const auto& object : objects) {
        if (const Platform::GameObject* target = object.get()) {
            return GetScreenPoint(WorldPositionOf(*target, aim) + offset);
        }
    }
    Platform::Log::Warning("TutorialManager: stage \"" + name +
                           "\" has no object to point at; using its first point");
    return points.empty() ? Platform::Vec3{} : points.front();
}

// The fallback to `points` depends on the list of objects being empty, not on the objects being
// present. When all the listed objects are gone the result is empty, and the finger stays still.
std::vector<Platform::Vec3> TutorialManager::State::GetPoints() const {
    if (objects.empty()) {
        return points;
    }
    std::vector<Platform::Vec3> result;
    result.reserve(objects.size());
    for (const auto& object : objects) {
        if (const Platform::GameObject* target = object.get()) {
            result.push_back(WorldPositionOf(*target, aim) + offset);
        }
    }
    return result;
}

// The earlier value of `raycastTarget` is not remembered: passing true turns it on even for an
// image that had it off before the stage.
void TutorialManager::State::SetInteractive(bool active) {
    for (const auto& image : notInteractive) {
        if (Platform::Image* target = image.get()) {
            target->raycastTarget = active;
        }
    }
}

// Being static, this uses the canvas of the manager that `instance()` returns, not of the manager
// holding the stage. At a scale factor of 2, pixel (1080, 600) becomes canvas point (540, 300).
Platform::Vec3 TutorialManager::State::GetScreenPoint(Platform::Vec3 point) {
    TutorialManager* manager = TutorialManager::instance();
    const Platform::Canvas* onto = manager ? manager->canvas.get() : nullptr;
    if (!onto) {
        Platform::Log::Warning("TutorialManager: no canvas; positions are not converted");
        return point;
    }
    // An overlay canvas lies on the screen itself, so its world is already in pixels.
    const Platform::Camera* camera = onto->worldCamera;
    const Platform::Vec3 screen = camera ? camera->WorldToScreenPoint(point) : point;
    const float scale = onto->scaleFactor();
    return {screen.x / scale, screen.y / scale, screen.z / scale};
}

TutorialManager* TutorialManager::instance() {
    return Platform::Instance<TutorialManager>::Get();
}

int TutorialManager::currentStage() {
    const int stored = PlayerData::GetInt(PlayerData::Keys::tutorialStage, 0);
    if (stored < 0) {
        Platform::Log::Warning("TutorialManager: stored tutorialStage " + std::to_string(stored) +
                               " is out of range, using 0");
        return 0;
    }
    return stored;
}

void TutorialManager::currentStage(int value) {
    PlayerData::SetInt(PlayerData::Keys::tutorialStage, value);
    PlayerData::Save();
}

bool TutorialManager::finished() {
    return PlayerData::GetBool(PlayerData::Keys::tutorialFinished, false);
}

void TutorialManager::finished(bool value) {
    PlayerData::SetBool(PlayerData::Keys::tutorialFinished, value);
    PlayerData::Save();
}

TutorialManager::State* TutorialManager::Stage(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= states.size()) {
        return nullptr;
    }
    return &states[static_cast<std::size_t>(id)];
}

void TutorialManager::Action(int id) {
    // Wide arithmetic: a stored stage near the top of the int range must not wrap the window.
    const std::int64_t stage = currentStage();
    // With stage 3 stored, 3 and 4 pass while 2 and 5 are dropped. The stored stage is never
    // negative here, so the default `actionID` of -1 is always dropped.
    if (id < stage || id >= stage + 2) {
        return;
    }
    // The previous stage is released before the new one is blocked, so an image listed in both
    // ends up blocked. For stage 0 the lookup of -1 gives null and nothing is released.
    if (State* previous = Stage(id - 1)) {
        previous->SetInteractive(true);
    }
    if (State* entered = Stage(id)) {
        entered->SetInteractive(false);
    }
    CustomPreAction(id);
    SetState(id);
}

void TutorialManager::SetState(int id) {
    if (id < 0) {
        Platform::Log::Warning("TutorialManager: SetState(" + std::to_string(id) +
                               ") ignored; stages start at 0");
        return;
    }
    // Stored before the finger is looked up, so progress is kept even when there is no finger to
    // show it.
    currentStage(id);
    TutorialFinger* pointer = finger.get();
    Platform::GameObject* object = pointer ? pointer->gameObject() : nullptr;
    if (!object) {
        Platform::Log::Warning("TutorialManager: no finger to show stage " + std::to_string(id));
        return;
    }
    // Pulses and looping moves never end by themselves; without this the old animation would go on
    // alongside the new one.
    if (Platform::Tweens::IsTweening(object)) {
        Platform::Tweens::Cancel(object);
    }
    State* stage = Stage(id);
    if (!stage) {
        // Nothing to point at: the stage is kept, the finger goes away.
        Platform::Log::Warning("TutorialManager: no stage " + std::to_string(id) +
                               "; the finger is hidden");
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    if (Platform::GameObject* parent = stage->parent.get()) {
        // The world position is read before the change of parent and written back after it, so the
        // finger does not jump on screen.
        const Platform::Vec3 world = object->position();
        object->SetParent(parent);
        object->position(world);
    }
    switch (stage->type) {
        case State::Type::Tap:
            pointer->Tap(stage->GetPoint(), true);
            break;
        case State::Type::Move:
            pointer->MoveByPoints(stage->GetPoints(), true);
            break;
        case State::Type::MoveDrag:
            pointer->MoveAndTap(stage->GetPoints(), true);
            break;
        case State::Type::None:
            break;
    }
}

// Reached through `Action`; calling `SetState` directly with the final stage stores the number but
// leaves `finished` as it was.
void TutorialManager::CustomPreAction(int id) {
    if (id != kFinalStage) {
        return;
    }
    if (TutorialFinger* pointer = finger.get(); pointer && pointer->gameObject()) {
        pointer->gameObject()->SetActive(false);
    }
    finished(true);
}

void TutorialManager::OnCloned(const Platform::CloneMap& map) {
    finger = map.Remap(finger.get());
    canvas = map.Remap(canvas.get());
    // References nested in the stages need remapping one by one; a reference field added to
    // `State` needs its own line here.
    for (State& stage : states) {
        stage.parent = map.Remap(stage.parent.get());
        for (auto& object : stage.objects) {
            object = map.Remap(object.get());
        }
        for (auto& image : stage.notInteractive) {
            image = map.Remap(image.get());
        }
    }
}

}  // namespace Orvel::Core::Tutorial
