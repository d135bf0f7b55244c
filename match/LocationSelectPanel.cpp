/*
 * Seats player icons at corner spots by reparenting them; the parent link is the seating, and no
 * table of places is kept beside it. Awake wires the optional buttons, which move the shown icons
 * one spot on or back, or deal them a random preset. SetMax decides how many icons show and gives
 * them default spots, while GetPlaces and SetPlaces turn the seating into corner indexes and back.
 * Update copies the slots' pictures onto the icons. Turning and both list methods pass over hidden
 * icons.
 */
#include "match/LocationSelectPanel.h"

#include <utility>

#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Slider.h"

namespace Orvel::Game::ZoneControl {

namespace {

// Icons keep their place while the screen itself is hidden, so "shown" is the icon's own flag.
bool Shown(const Platform::GameObject* icon) {
    return icon && icon->activeSelf();
}

}  // namespace

// subscriptions_ starts empty in the copy: the source's listeners point at the source panel, and
// the copy makes its own in Awake. A field added to the class has to be added to this list too, or
// a copied panel starts without it.
LocationSelectPanel::LocationSelectPanel(const LocationSelectPanel& other)
    : Platform::Component(other),
      locations(other.locations),
      players(other.players),
      btnTurnLeft(other.btnTurnLeft),
      btnTurnRight(other.btnTurnRight),
      btnTurnRand(other.btnTurnRand),
      slotImages(other.slotImages),
      looks(other.looks) {}

void LocationSelectPanel::Awake() {
    // The listeners keep only a weak reference, so a click that comes after the panel is gone
    // finds null and does nothing.
    Platform::WeakRef<LocationSelectPanel> self(this);
    const auto subscribe = [&](Platform::Button* button, void (LocationSelectPanel::*action)()) {
        if (!button) {
            return;
        }
        subscriptions_.emplace_back().Add(button, button->onClick, [self, action] {
            if (LocationSelectPanel* panel = self.get()) {
                (panel->*action)();
            }
        });
    };
    subscribe(btnTurnRight, &LocationSelectPanel::TurnRight);
    subscribe(btnTurnLeft, &LocationSelectPanel::TurnLeft);
    subscribe(btnTurnRand, &LocationSelectPanel::TurnRandom);
}

void LocationSelectPanel::Update() {
    // The slots change by taps, drags and stored choices alike: following their pictures
    // needs no word from each of them.
    for (std::size_t i = 0; i < looks.size() && i < slotImages.size(); ++i) {
        Platform::Image* look = looks[i];
        const Platform::Image* slot = slotImages[i];
        if (!look || !slot) {
            continue;
        }
        // An enabled slot image without a sprite counts as showing nothing, so the icon's picture
        // is hidden rather than drawn blank.
        const bool shows = slot->enabled() && slot->sprite;
        if (look->enabled() != shows) {
            look->enabled(shows);
        }
        if (shows && look->sprite != slot->sprite) {
            look->sprite = slot->sprite;
        }
    }
}

void LocationSelectPanel::OnDestroy() {
    subscriptions_.clear();  // each one takes its listener off
}

// The copied pointers still name the source's objects, so each one is remapped. A new pointer
// field needs a line here as well, or a cloned panel would go on working with the source's object.
void LocationSelectPanel::OnCloned(const Platform::CloneMap& map) {
    for (GameObject*& location : locations) {
        location = map.Remap(location);
    }
    for (GameObject*& player : players) {
        player = map.Remap(player);
    }
    btnTurnLeft = map.Remap(btnTurnLeft);
    btnTurnRight = map.Remap(btnTurnRight);
    btnTurnRand = map.Remap(btnTurnRand);
    for (const Platform::Image*& image : slotImages) {
        image = map.Remap(image);
    }
    for (Platform::Image*& look : looks) {
        look = map.Remap(look);
    }
}

void LocationSelectPanel::SetMax(const Platform::Slider* slider) {
    if (slider) {
        // The cast drops the fraction: a slider at 2.9 gives 2 players.
        SetMax(static_cast<int>(slider->value()));
    }
}

void LocationSelectPanel::SetMax(int count) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i]) {
            players[i]->SetActive(static_cast<int>(i) < count);
        }
    }
    // A spot beyond the list comes back as null, which MoveTo ignores, so with fewer spots than
    // icons the extra icons stay where they are.
    const auto spot = [this](std::size_t id) {
        return id < locations.size() ? locations[id] : nullptr;
    };
    if (count == 2) {
        // Two players start in opposite corners.
        if (players.size() >= 2) {
            MoveTo(players[0], spot(0), true);
            MoveTo(players[1], spot(2), true);
        }
        // Icons 2 and up keep their old parents here. They were hidden above, so neither turning
        // nor GetPlaces takes them into account.
        return;
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        MoveTo(players[i], spot(i), true);
    }
}

void LocationSelectPanel::MoveTo(GameObject* obj, GameObject* to, bool resetPos) {
    if (!obj || !to) {
        return;
    }
    obj->SetParent(to);
    if (resetPos) {
        // The local position is relative to the current parent, so it is zeroed after SetParent;
        // that puts the icon at the new spot's own origin.
        obj->localPosition = {};
    }
}

int LocationSelectPanel::GetParentID(const GameObject* obj) const {
    if (!obj) {
        return 0;
    }
    for (std::size_t i = 0; i < locations.size(); ++i) {
        if (locations[i] && obj->parent() == locations[i]) {
            return static_cast<int>(i);
        }
    }
    // The same 0 also stands for spot 0, so a caller cannot tell the two apart: an icon that sits
    // nowhere goes to spot 1 on a right turn.
    return 0;
}

LocationSelectPanel::GameObject* LocationSelectPanel::GetNeed(const GameObject* obj, int id) const {
    if (locations.empty()) {
        return nullptr;
    }
    // Running past an end jumps to the other end instead of taking a remainder. With four spots, 3
    // + 1 = 4 becomes 0 and 0 - 1 = -1 becomes 3. That is an exact rotation for steps of one,
    // which is what TurnRight and TurnLeft pass.
    int index = GetParentID(obj) + id;
    if (index >= static_cast<int>(locations.size())) {
        index = 0;
    }
    if (index < 0) {
        index = static_cast<int>(locations.size()) - 1;
    }
    return locations[static_cast<std::size_t>(index)];
}

void LocationSelectPanel::Turn(int count) {
    for (GameObject* icon : players) {
        if (Shown(icon)) {
            // The target depends only on the icon's own parent, so moving the icons one after
            // another does not disturb those still to come.
            MoveTo(icon, GetNeed(icon, count), true);
        }
    }
}

void LocationSelectPanel::TurnRight() {
    Turn(1);
}

void LocationSelectPanel::TurnLeft() {
    Turn(-1);
}

void LocationSelectPanel::TurnRandom() {
    int shown = 0;
    for (const GameObject* icon : players) {
        shown += Shown(icon) ? 1 : 0;
    }
    std::vector<int> places = PlayerManager::GetPlaces(shown, -1);
    const int length = static_cast<int>(places.size());
    for (int k = 0; k < length; ++k) {
        const int j = Platform::Random::Range(0, length);
        if (j != k) {
            // Swapping only reorders the preset: no corner is lost, added or given to two icons.
            std::swap(places[static_cast<std::size_t>(j)], places[static_cast<std::size_t>(k)]);
        }
    }
    SetPlaces(places);
}

std::vector<int> LocationSelectPanel::GetPlaces() const {
    std::vector<int> places;
    for (const GameObject* icon : players) {
        if (Shown(icon)) {
            places.push_back(GetParentID(icon));
        }
    }
    return places;
}

// Entry i belongs to icon i, while GetPlaces lists the shown icons without gaps. The two agree as
// long as the shown icons are the first ones, as SetMax leaves them.
void LocationSelectPanel::SetPlaces(const std::vector<int>& places) {
    for (std::size_t i = 0; i < players.size() && i < places.size(); ++i) {
        const int spot = places[i];
        // NOTE: a corner the chooser does not have (a damaged stored list) leaves the icon
        // where it is.
        if (Shown(players[i]) && spot >= 0 && spot < static_cast<int>(locations.size())) {
            MoveTo(players[i], locations[static_cast<std::size_t>(spot)], true);
        }
    }
}

}  // namespace Orvel::Game::ZoneControl
