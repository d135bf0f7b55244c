/*
 * Stores a callback and runs it on cancel, unless the handler is disabled or none was set.
 */
#include "core/screens/CancelTrigger.h"

#include <utility>

namespace Orvel::ScreenSystem {

void CancelTrigger::SetCancelAction(std::function<void()> action) {
    cancelAction_ = std::move(action);
}

void CancelTrigger::OnCancel() {
    if (!disableCancelHandler && cancelAction_) {
        cancelAction_();
    }
}

}  // namespace Orvel::ScreenSystem
