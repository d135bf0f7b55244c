#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/HookSubscription.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Slider;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {

// The corner chooser: four corner spots (spot i is corner index i) and one icon per player.
// An icon sits at a spot when it is the spot's child. With `slotImages` and `looks`, icon i
// shows what player i's template slot shows, so the corners preview the players' colours.
class LocationSelectPanel : public Platform::Component {
public:
    using GameObject = Platform::GameObject;

    LocationSelectPanel() = default;
    // A copy keeps the fields, not the button subscriptions.
    LocationSelectPanel(const LocationSelectPanel& other);

    std::vector<GameObject*> locations;
    std::vector<GameObject*> players;
    Platform::Button* btnTurnLeft = nullptr;   // optional
    Platform::Button* btnTurnRight = nullptr;  // optional
    Platform::Button* btnTurnRand = nullptr;   // optional
    // Optional, one per icon: the picture of player i's template slot, and the picture on
    // icon i that repeats it (hidden while the slot shows none).
    std::vector<const Platform::Image*> slotImages;
    std::vector<Platform::Image*> looks;

    void SetMax(const Platform::Slider* slider);
    // Shows the first `count` icons and deals them their default corners.
    void SetMax(int count);
    void MoveTo(GameObject* obj, GameObject* to, bool resetPos);
    // 0 when obj sits at no spot.
    int GetParentID(const GameObject* obj) const;
    GameObject* GetNeed(const GameObject* obj, int id) const;
    void Turn(int count);
    void TurnRight();
    void TurnLeft();
    // A legal corner preset for the shown icons, dealt in random order.
    void TurnRandom();
    std::vector<int> GetPlaces() const;
    void SetPlaces(const std::vector<int>& places);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    std::vector<Platform::HookSubscription<>> subscriptions_;
};

}  // namespace Orvel::Game::ZoneControl
