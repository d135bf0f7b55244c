/*
 * Swaps the current preference store for a forwarding wrapper around a store owned elsewhere,
 * skipping the swap when it would change nothing.
 */
#include "scenes/BorrowedPreferenceStore.h"

#include <memory>

namespace ZoneControl::Scenes {

void BorrowedPreferenceStore::MakeCurrent(Platform::PreferenceStore& store) {
    Platform::PreferenceStore& current = Platform::PreferenceStore::Current();
    if (&current == &store) {
        return;
    }
    // Looks through one wrapper only.
    if (auto* borrowed = dynamic_cast<BorrowedPreferenceStore*>(&current);
        borrowed && &borrowed->target() == &store) {
        return;
    }
    Platform::PreferenceStore::SetCurrent(std::make_unique<BorrowedPreferenceStore>(store));
}

}  // namespace ZoneControl::Scenes
