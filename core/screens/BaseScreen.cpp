/*
 * Carries a screen through showing and hiding. Initialize starts it hidden, OnActivated and
 * OnDeactivated begin the animations, and the two end methods settle touches and activity.
 * isVisible changes when an animation begins, while isTransitioning stays set until an end call is
 * accepted; comparing with isVisible lets a late end call be ignored. An override of OnAnimationIn
 * or OnAnimationOut must therefore lead to its end method, or the screen stays in transition.
 */
#include "core/screens/BaseScreen.h"

#include <limits>

#include "core/screens/CancelTrigger.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/CloneMap.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Selectable.h"

namespace Orvel::ScreenSystem {

BaseScreen::BaseScreen(const BaseScreen& other)
    : Platform::Component(other),
      ID(other.ID),
      generateNavigation(other.generateNavigation),
      cancelSelection(other.cancelSelection),
      hideCurrent(other.hideCurrent),
      keepOnTopWhenHiding(other.keepOnTopWhenHiding),
      layerPriority(other.layerPriority),
      defaultSelection(other.defaultSelection),
      onShow(other.onShow),
      onHide(other.onHide),
      onShowAction(other.onShowAction),
      onHideAction(other.onHideAction) {}

void BaseScreen::OnCloned(const Platform::CloneMap& map) {
    cancelSelection = map.Remap(cancelSelection);
    defaultSelection = map.Remap(defaultSelection);
}

bool BaseScreen::Transition() const {
    // An inactive object counts as settled even if the flag was left set.
    return gameObject()->activeSelf() && isTransitioning;
}

int BaseScreen::CompareTo(const BaseScreen* obj) const {
    if (!obj) {
        return 1;
    }
    if (layerPriority == obj->layerPriority) {
        return 0;
    }
    return layerPriority < obj->layerPriority ? -1 : 1;
}

void BaseScreen::Initialize(ScreenManager* scrnMgr, bool isCopy) {
    screenManager = scrnMgr;
    isDuplicate = isCopy;
    canvasGroup = GetComponent<Platform::CanvasGroup>();
    if (!canvasGroup) {
        canvasGroup = gameObject()->AddComponent<Platform::CanvasGroup>();
    }
    InteractionsEnabled(false);
    gameObject()->SetActive(false);
    isVisible = false;
    if (cancelSelection) {
        // A trigger may still hold the action after the screen is gone; the weak reference then
        // makes it do nothing.
        Platform::WeakRef<BaseScreen> self(this);
        for (CancelTrigger* trigger : gameObject()->GetComponentsInChildren<CancelTrigger>(true)) {
            trigger->SetCancelAction([self] {
                if (BaseScreen* screen = self.get()) {
                    screen->OnCancel();
                }
            });
        }
    }
}

void BaseScreen::OnActivated() {
    gameObject()->SetActive(true);
    if (!isVisible) {
        // From here on OnDeactivated has an effect; a screen that was never shown ignores it.
        isInit = true;
        isTransitioning = true;
        isVisible = true;
        touchesAfterShow_ = true;
        // The flags above must be set first: the default animation calls OnAnimationInEnd at once,
        // which returns early unless isVisible is true and reads touchesAfterShow_.
        OnAnimationIn();
        OnShow();
        onShow.Invoke(this);
    } else {
        // Already shown, perhaps covered by another screen: only touches come back, with no
        // animation and no show event.
        InteractionsWhenSettled(true);
    }
    gameObject()->SetSiblingIndex(std::numeric_limits<std::size_t>::max());
}

void BaseScreen::OnDeactivated(bool hide, bool destroy) {
    if (!isInit) {
        return;
    }
    if (hide) {
        if (destroy) {
            // Only remembered here; OnAnimationOutEnd acts on it, and just for duplicates.
            canBeDestroyed = true;
        }
        if (isVisible) {
            // Cleared first so that an animation ending at once finds the screen hidden.
            isVisible = false;
            isTransitioning = true;
            InteractionsEnabled(false);
            OnAnimationOut();
            OnHide();
        }
        isVisible = false;
    } else if (isVisible) {
        // Covered but not hidden: the screen stays visible and loses its touches.
        InteractionsWhenSettled(false);
    }
}

void BaseScreen::OnAnimationInEnd() {
    // A show that ends after the hide has begun must not undo the hide.
    if (!isVisible) {
        return;
    }
    InteractionsEnabled(touchesAfterShow_);
    // Back to the default for the next show. For example, a screen covered while it animates in
    // has false stored here, ends its show without touches, and regains them on its next
    // OnActivated.
    touchesAfterShow_ = true;
    isTransitioning = false;
}

void BaseScreen::OnAnimationOutEnd() {
    // Shown again before the hide ended: the screen stays.
    if (isVisible) {
        return;
    }
    gameObject()->SetActive(false);
    isTransitioning = false;
    if (isDuplicate && canBeDestroyed) {
        if (Platform::Scene* owner = scene()) {
            owner->Destroy(gameObject());
        }
    }
    onHide.Invoke(this);
}

void BaseScreen::InteractionsEnabled(bool enabled) {
    if (canvasGroup) {
        canvasGroup->interactable = enabled;
        canvasGroup->blocksRaycasts = enabled;
    }
    // Drops a selection still waiting for its frame, so that a screen just disabled does not take
    // the selection afterwards.
    StopSequence(selectSequence_);
    selectSequence_ = 0;
    if (enabled && gameObject()->activeInHierarchy()) {
        selectSequence_ = StartSequence(SelectNextFrame());
    }
}

void BaseScreen::InteractionsWhenSettled(bool enabled) {
    if (Transition()) {
        touchesAfterShow_ = enabled;
        return;
    }
    InteractionsEnabled(enabled);
}

Platform::Sequence BaseScreen::SelectNextFrame() {
    co_await Platform::Wait::Frame{};
    RestoreSelection();
}

void BaseScreen::RestoreSelection() {
    Platform::EventSystem* events = Platform::EventSystem::current();
    if (!events) {
        return;
    }
    // The element remembered from the last visit wins, then the default, then the first usable
    // child. With none of them the current selection is left alone.
    Platform::GameObject* target = selectedObject.get();
    if (!target) {
        target = defaultSelection;
    }
    if (!target) {
        for (Platform::Selectable* selectable :
             gameObject()->GetComponentsInChildren<Platform::Selectable>()) {
            if (selectable->IsUsable()) {
                target = selectable->gameObject();
                break;
            }
        }
    }
    if (target) {
        events->SetSelectedGameObject(target);
    }
}

void BaseScreen::OnCancel() {
    if (!cancelSelection) {
        return;
    }
    // With none of these set, cancel only moves the selection to the button, which the user must
    // then press. A target that is not a button is selected in either case.
    const bool press =
        !screenManager || screenManager->instantCancelButton || screenManager->touchMode;
    auto* button = dynamic_cast<Platform::Button*>(cancelSelection);
    if (press && button) {
        button->Press();
    } else {
        cancelSelection->Select();
    }
}

void BaseScreen::OnShow() {
    onShowAction.Invoke();
}

void BaseScreen::OnHide() {
    onHideAction.Invoke();
}

void BaseScreen::OnAnimationIn() {
    OnAnimationInEnd();
}

void BaseScreen::OnAnimationOut() {
    OnAnimationOutEnd();
}

}  // namespace Orvel::ScreenSystem
