/*
 * Keeps the program's one preference store in a static slot that Current fills on demand.
 */
#include "platform/PreferenceStore.h"

#include "platform/MemoryPreferenceStore.h"

namespace Platform {
namespace {

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& slot = CurrentSlot();
    // After SetCurrent with null the slot is empty, so the next call starts a fresh memory store.
    if (!slot) {
        slot = std::make_unique<MemoryPreferenceStore>();
    }
    return *slot;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    CurrentSlot() = std::move(store);
}

}  // namespace Platform
