#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Platform {
class Canvas;
class CloneMap;
class GameObject;
class Image;
}  // namespace Platform

namespace Orvel::Core::Tutorial {

class TutorialFinger;

// Walks the first game through numbered stages. Scene objects report actions; an action is
// taken only for the current stage (replayed) or the next one. The reached stage and the
// finished flag are stored, so the tutorial resumes after a restart.
class TutorialManager : public Platform::Component {
public:
    // One stage; its number is its index in `states`.
    class State {
    public:
        enum class Type : std::int32_t { None = 0, Tap = 1, Move = 2, MoveDrag = 3 };

        std::string name;
        Type type = Type::None;
        // The finger goes under this object; a missing one leaves it where it is.
        Platform::WeakRef<Platform::GameObject> parent;
        Platform::Vec3 offset;
        std::vector<Platform::WeakRef<Platform::GameObject>> objects;
        std::vector<Platform::Vec3> points;
        std::vector<Platform::WeakRef<Platform::Image>> notInteractive;
        // The point of an interface target's rectangle the finger shows, in fractions of it
        // (0, 0 lower-left); unset, the target's pivot.
        std::optional<Platform::Vec2> aim;

        // The screen point (canvas units) of the first present object plus `offset`. With no
        // present object: the first of `points` as it stands, else the origin, after a warning.
        Platform::Vec3 GetPoint() const;
        // `points` when there are no objects; else the world position plus `offset` of every
        // present object.
        std::vector<Platform::Vec3> GetPoints() const;
        void SetInteractive(bool active);
        // Projected by the camera of the instance's canvas, then divided by its scale factor.
        // An overlay canvas (no camera) takes world positions as screen points.
        static Platform::Vec3 GetScreenPoint(Platform::Vec3 point);
    };

    static TutorialManager* instance();

    // The stored values. A stored stage below 0 reads as 0 with a warning.
    static int currentStage();
    static void currentStage(int value);
    static bool finished();
    static void finished(bool value);

    // The stage that ends the tutorial.
    static constexpr int kFinalStage = 5;

    Platform::WeakRef<TutorialFinger> finger;
    Platform::WeakRef<Platform::Canvas> canvas;
    std::vector<State> states;

    void Action(int id);
    // Enters stage `id` whatever the current one. A negative id is refused; an id without an
    // authored stage is stored and hides the finger.
    void SetState(int id);
    void CustomPreAction(int id);

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    State* Stage(int id);
};

}  // namespace Orvel::Core::Tutorial
