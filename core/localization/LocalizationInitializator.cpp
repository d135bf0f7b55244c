/*
 * Loads the tables as the component awakes; when tables are already held, the manager's Read
 * returns at once.
 */
#include "core/localization/LocalizationInitializator.h"

#include "core/localization/LocalizationManager.h"

namespace Orvel::Core::LocalizationSystem {

void LocalizationInitializator::Awake() {
    LocalizationManager::Read(LocalizationManager::folderPath);
}

void LocalizationInitializator::SetLocalization(int /*localization*/) {}

}  // namespace Orvel::Core::LocalizationSystem
