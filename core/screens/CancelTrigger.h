#pragma once

#include <functional>

#include "platform/Component.h"

namespace Orvel::ScreenSystem {

// Sits on an interface element and hands a cancel (back) input on it to its screen.
class CancelTrigger : public Platform::Component {
public:
    bool disableCancelHandler = false;

    void SetCancelAction(std::function<void()> action);
    // The cancel input on this element; the frontend calls it for the selected element.
    void OnCancel();

private:
    std::function<void()> cancelAction_;
};

}  // namespace Orvel::ScreenSystem
