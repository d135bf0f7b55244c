#pragma once

#include <vector>

#include "platform/Dropdown.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace ZoneControl::Frontend::Sdl {

// Shows the option list of every open drop-down as interface objects of the scene, so the
// event system routes taps on it like on any other control: a tap on an option sets the
// drop-down's value and closes the list; a tap anywhere else only closes it. The list sits
// on top of the drop-down's canvas, below the drop-down (above it when there is no room).
class DropdownLists {
public:
    // After the scene's frame: opens lists of drop-downs that were opened, closes lists of
    // drop-downs that were closed, hidden or destroyed, and rebuilds a list whose options
    // changed.
    void Sync(Platform::Scene& scene);

    // The list object of a drop-down while it is open; none otherwise.
    Platform::GameObject* ListOf(const Platform::Dropdown* dropdown) const;

private:
    struct Open {
        Platform::WeakRef<Platform::Dropdown> dropdown;
        Platform::WeakRef<Platform::GameObject> list;
        std::vector<Platform::Dropdown::OptionData> options;
        int value = 0;
    };

    Platform::GameObject* Build(Platform::Scene& scene, Platform::Dropdown& dropdown);

    std::vector<Open> open_;
};

}  // namespace ZoneControl::Frontend::Sdl
