/*
 * Switches the panel's object first and invokes the hooks afterwards, so listeners run after the
 * change; the hooks run even without an object.
 */
#include "core/UIPanelBase.h"

#include "platform/GameObject.h"

namespace Orvel {

bool UIPanelBase::activeSelf() const {
    return gameObject() && gameObject()->activeSelf();
}

void UIPanelBase::Show() {
    if (gameObject()) {
        gameObject()->SetActive(true);
    }
    onShow.Invoke();
    onAdsCheck.Invoke();
}

void UIPanelBase::Hide() {
    if (gameObject()) {
        gameObject()->SetActive(false);
    }
    onHide.Invoke();
}

}  // namespace Orvel
