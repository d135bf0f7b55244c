#pragma once

#include "core/screens/ScreenManager.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Sequence.h"
#include "platform/WeakRef.h"

namespace Platform {
class CanvasGroup;
class GameObject;
class Selectable;
}  // namespace Platform

namespace Orvel::ScreenSystem {

// One screen of the stack. It runs its own show and hide animation and reports their ends;
// while it animates it catches no touches. The default animations finish at once.
class BaseScreen : public Platform::Component {
public:
    BaseScreen() = default;
    // A copy keeps the authored fields, not the screen's progress nor its manager.
    BaseScreen(const BaseScreen& other);

    int ID = 0;                       // authoring data
    bool generateNavigation = false;  // authoring data
    Platform::Selectable* cancelSelection = nullptr;
    bool hideCurrent = false;
    bool keepOnTopWhenHiding = false;
    ScreenManager::LayerPriority layerPriority = ScreenManager::LayerPriority::Normal;
    Platform::GameObject* defaultSelection = nullptr;
    bool isInit = false;
    Platform::EventHook<BaseScreen*> onShow;
    Platform::EventHook<BaseScreen*> onHide;
    Platform::WeakRef<Platform::GameObject> selectedObject;

private:
    bool isDuplicate = false;
    bool canBeDestroyed = false;
    bool isTransitioning = false;
    bool isVisible = false;
    ScreenManager* screenManager = nullptr;

protected:
    Platform::CanvasGroup* canvasGroup = nullptr;

public:
    Platform::EventHook<> onShowAction;
    Platform::EventHook<> onHideAction;

    // The object is active and a show or hide animation is running.
    bool Transition() const;
    bool visible() const { return isVisible; }

    virtual int CompareTo(const BaseScreen* obj) const;

    void Initialize(ScreenManager* scrnMgr, bool isCopy);
    void OnActivated();
    void OnDeactivated(bool hide, bool destroy);
    void OnAnimationInEnd();
    void OnAnimationOutEnd();
    void InteractionsEnabled(bool enabled);
    // What a cancel (back) input on one of the screen's elements does.
    void OnCancel();

protected:
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnAnimationIn();
    virtual void OnAnimationOut();

    void OnCloned(const Platform::CloneMap& map) override;

private:
    // Sets whether touches are caught, now or, while an animation runs, once it has ended.
    void InteractionsWhenSettled(bool enabled);
    void RestoreSelection();
    Platform::Sequence SelectNextFrame();

    // What touches do once the running show animation ends: caught unless told otherwise.
    bool touchesAfterShow_ = true;
    Platform::SequenceId selectSequence_ = 0;
};

}  // namespace Orvel::ScreenSystem
