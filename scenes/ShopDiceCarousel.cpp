/*
 * Shows one dice set at a time and steps through them in a ring. Next, Previous and Set all pass
 * through currentID, which wraps the index before storing it, so current_ can index kDiceLooks
 * without a check.
 */
#include "scenes/ShopDiceCarousel.h"

#include <string>

#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/ShopEffects.h"

namespace ZoneControl::Scenes::Builders {

namespace {

constexpr int kSets = static_cast<int>(kDiceLooks.size());

// The remainder of a negative number is negative or zero in C++, hence the added kSets. With three
// sets, -1 gives -1, then 2, then 2, and 3 gives 0.
int Wrapped(int id) {
    return ((id % kSets) + kSets) % kSets;
}

}  // namespace

void ShopDiceCarousel::currentID(int value) {
    current_ = Wrapped(value);
    Show();
}

void ShopDiceCarousel::Next() {
    currentID(current_ + 1);
}

void ShopDiceCarousel::Previous() {
    currentID(current_ - 1);
}

void ShopDiceCarousel::Set(int id) {
    currentID(id);
}

void ShopDiceCarousel::Show() {
    // Two faces tell a set apart better than one: the five shows the pips, the one its colour.
    const std::array<int, 2> values{5, 1};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i] && face) {
            faces[i]->sprite = face(current_, values[i]);
        }
    }
    // Compared with the stored set, not the one being browsed, so stepping alone never moves the
    // mark.
    if (inUse) {
        inUse->gameObject()->SetActive(current_ == StoredDiceSet());
    }
    if (title) {
        const std::string key = std::string("Shop/Dice") + kDiceLooks[current_].name;
        title->text =
            Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(key).value_or("");
    }
}

void ShopDiceCarousel::OnCloned(const Platform::CloneMap& map) {
    for (Platform::Image*& image : faces) {
        image = map.Remap(image);
    }
    title = map.Remap(title);
    inUse = map.Remap(inUse);
}

}  // namespace ZoneControl::Scenes::Builders
