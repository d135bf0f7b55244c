/*
 * Applies the default limit on Awake if useLimit is set; direct calls to the setter ignore that
 * flag.
 */
#include "app/FpsLimitSetter.h"

#include "platform/Application.h"
#include "platform/Time.h"

namespace Orvel::Core {

void FpsLimitSetter::Awake() {
    if (useLimit) {
        SetFPSLimit(defaultLimit);
    }
}

void FpsLimitSetter::SetFPSLimit(int count) {
    Platform::Time::vSyncCount(0);
    Platform::Application::targetFrameRate(count);
}

}  // namespace Orvel::Core
