/*
 * Keeps a stack of screens sorted by priority and makes its top the current one. Show and hide
 * requests mainly edit screenQueue, record what is to leave or follow, and set screenQueueDirty;
 * Pass, polled by UpdateLoop, then retires the leaving screen and activates the new top. Screens
 * are found by the object names collected in Awake. When nothing is changing, Pass also sees to it
 * that a selection exists for input without touch.
 */
#include "core/screens/ScreenManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/screens/BaseScreen.h"
#include "platform/CloneMap.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"

namespace Orvel::ScreenSystem {

namespace {
constexpr std::size_t kInitialCapacity = 50;

}  // namespace

// The stack, the name map and the current screen are not copied; the copy's own Awake collects its
// screens.
ScreenManager::ScreenManager(const ScreenManager& other)
    : Platform::Component(other),
      defaultScreen(other.defaultScreen),
      alwaysOnSelection(other.alwaysOnSelection),
      touchMode(other.touchMode),
      instantCancelButton(other.instantCancelButton),
      onScreenShow(other.onScreenShow),
      onScreenHide(other.onScreenHide) {}

void ScreenManager::OnCloned(const Platform::CloneMap& map) {
    defaultScreen = map.Remap(defaultScreen);
}

ScreenManager* ScreenManager::instance() {
    return Platform::Instance<ScreenManager>::Get();
}

void ScreenManager::Awake() {
    screenQueue.reserve(kInitialCapacity);
    for (BaseScreen* screen : gameObject()->GetComponentsInChildren<BaseScreen>(true)) {
        screen->Initialize(this, false);
        // Two screens with the same object name share one entry, and the later one replaces the
        // earlier.
        screensList[screen->gameObject()->name()] = screen;
    }
    // This only queues the screen; the loop started in OnEnable activates it.
    ShowDefault(false);
}

void ScreenManager::OnEnable() {
    // Requests made while the manager is disabled wait in the queue until this loop runs again.
    loop_ = StartSequence(UpdateLoop());
}

void ScreenManager::OnDisable() {
    StopSequence(loop_);
    loop_ = 0;
}

void ScreenManager::OnDestroy() {
    StopSequence(loop_);
    loop_ = 0;
}

BaseScreen* ScreenManager::Find(const std::string& screenName) const {
    auto it = screensList.find(screenName);
    return it == screensList.end() ? nullptr : it->second;
}

void ScreenManager::Show(BaseScreen* screen) {
    ShowScreen(screen, false);
}

void ScreenManager::Show(const std::string& screenName) {
    ShowScreen(screenName, false);
}

BaseScreen* ScreenManager::ShowScreen(BaseScreen* screen, bool force) {
    if (!screen) {
        throw std::invalid_argument("ScreenManager: Show(BaseScreen) failed, screen is Null.");
    }
    if (!force) {
        // Without force, a request made while a change is pending is dropped, although the screen
        // is still returned.
        if (screenQueueDirty) {
            return screen;
        }
        if (!screenQueue.empty() && screenQueue.back() == screen) {
            return screen;
        }
    }
    // A screen shown again moves up instead of entering the stack twice: a second entry
    // would bring it back after its hide.
    std::erase(screenQueue, screen);
    screenQueue.push_back(screen);
    InsertionSort(screenQueue);
    if (screen == Current) {
        // Already on top: only its touches may need restoring.
        screen->OnActivated();
        return screen;
    }
    // The current screen outranks the new one, which waits below it in the queue and gets its turn
    // once it reaches the top.
    if (Current && CompareBaseScreens(Current, screen) > 0) {
        return screen;
    }
    if (Current) {
        // Takes touches from the old screen right away, without hiding it, as the switch itself
        // waits for the next pass.
        Current->OnDeactivated(false, false);
    }
    screenQueueDirty = true;
    return screen;
}

BaseScreen* ScreenManager::ShowScreen(const std::string& screenName, bool force) {
    BaseScreen* screen = Find(screenName);
    if (!screen) {
        throw std::invalid_argument("ScreenManager: Show failed. Screen with name '" + screenName +
                                    "' does not exist.");
    }
    return ShowScreen(screen, force);
}

void ScreenManager::Hide() {
    // A second hide during the animation is ignored, unless a change is already pending.
    if (!screenQueueDirty && Current && Current->Transition()) {
        return;
    }
    screenToKill = Current;
    screenQueueDirty = true;
}

void ScreenManager::HideAll() {
    // The covered screens are hidden here directly, because the loop retires only the current one.
    for (BaseScreen* screen : screenQueue) {
        if (screen == Current) {
            continue;
        }
        screen->selectedObject = nullptr;
        screen->OnDeactivated(true, true);
    }
    screenQueue.clear();
    // The current screen leaves through the loop, which also tells its listeners.
    screenToKill = Current;
    screenQueueDirty = true;
}

void ScreenManager::HideAllAndShow(BaseScreen* screen) {
    HideAll();
    // Pass takes this screen only when the queue is empty, so a screen queued in the meantime goes
    // first.
    screenToShowInTheEnd = screen;
}

void ScreenManager::HideAllAndShow(const std::string& screenName) {
    BaseScreen* screen = Find(screenName);
    if (!screen) {
        throw std::invalid_argument("ScreenManager: HideAllAndShow failed. Screen with name '" +
                                    screenName + "' does not exist.");
    }
    HideAllAndShow(screen);
}

void ScreenManager::ShowDefault(bool force) {
    if (defaultScreen) {
        ShowScreen(defaultScreen, force);
    }
}

void ScreenManager::InsertionSort(std::vector<BaseScreen*>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        BaseScreen* item = list[i];
        std::size_t j = i;
        // The strict comparison keeps equal priorities in the order they were added. With A at 1,
        // B at 2 and a new C at 1, C moves below B but stays above A.
        while (j > 0 && CompareBaseScreens(list[j - 1], item) > 0) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = item;
    }
}

int ScreenManager::CompareBaseScreens(const BaseScreen* x, const BaseScreen* y) {
    // Also covers two nulls, so that a lone null sorts lowest.
    if (x == y) {
        return 0;
    }
    if (!x) {
        return -1;
    }
    return x->CompareTo(y);
}

Platform::Sequence ScreenManager::UpdateLoop() {
    while (true) {
        Pass();
        co_await Platform::Wait::Poll{kLoopSeconds};
    }
}

void ScreenManager::Pass() {
    if (screenQueueDirty) {
        Platform::EventSystem* events = Platform::EventSystem::current();
        // A screen that is no longer current is not retired by this request.
        if (screenToKill && screenToKill == Current) {
            BaseScreen* leaving = screenToKill;
            // Listeners are told before the hide starts, while the screen is still current and in
            // the queue.
            onScreenHide.Invoke(leaving);
            std::erase(screenQueue, leaving);
            if (events) {
                events->SetSelectedGameObject(nullptr);
            }
            // Forgotten so that the next show starts from the default selection and not from the
            // old element.
            leaving->selectedObject = nullptr;
            leaving->OnDeactivated(true, true);
            if (leaving->keepOnTopWhenHiding) {
                screenToKeepOnTop = leaving;
            }
            screenToKill = nullptr;
            // With no current screen, the switch below has no previous one to deactivate a second
            // time.
            Current = nullptr;
        }
        if (screenQueue.empty() && screenToShowInTheEnd) {
            screenQueue.push_back(screenToShowInTheEnd);
            screenToShowInTheEnd = nullptr;
        }
        BaseScreen* top = screenQueue.empty() ? nullptr : screenQueue.back();
        if (top != Current) {
            BaseScreen* previous = Current;
            if (previous) {
                // Remembered so that RestoreSelection can return to this element when the screen
                // gets its touches back.
                previous->selectedObject = events ? events->currentSelectedGameObject() : nullptr;
                if (events) {
                    events->SetSelectedGameObject(nullptr);
                }
            }
            // The new top is still animating, for example finishing its hide. The dirty flag stays
            // set, so the next pass tries again.
            if (top && top->Transition()) {
                Current = nullptr;
                return;
            }
            Current = top;
            if (top) {
                onScreenShow.Invoke(top);
                top->OnActivated();
            }
            if (previous) {
                // The old screen stays visible underneath unless the new top asks for it to be
                // hidden; either way it is not marked for destruction.
                previous->OnDeactivated(top ? top->hideCurrent : false, false);
            }
            // Has to follow the top's OnActivated, which moves the top to the last sibling
            // position; raising the leaving screen afterwards keeps it above while it animates
            // out.
            if (screenToKeepOnTop && screenToKeepOnTop->gameObject()->activeSelf()) {
                screenToKeepOnTop->gameObject()->SetSiblingIndex(
                    std::numeric_limits<std::size_t>::max());
                screenToKeepOnTop = nullptr;
            }
        }
        screenQueueDirty = false;
    }
    KeepSelectionAlive();
}

void ScreenManager::KeepSelectionAlive() {
    if (touchMode || !alwaysOnSelection || !Current || Current->Transition()) {
        return;
    }
    Platform::EventSystem* events = Platform::EventSystem::current();
    if (!events) {
        return;
    }
    Platform::GameObject* selected = events->currentSelectedGameObject();
    // A live selection is only noted, as something to return to if it is lost later.
    if (selected && selected->activeInHierarchy()) {
        lastSelection = selected;
        return;
    }
    Platform::GameObject* last = lastSelection.get();
    // An element outside the current screen is refused, so the selection does not jump to a
    // covered screen.
    if (last && last->activeInHierarchy() && last->IsChildOf(Current->gameObject())) {
        events->SetSelectedGameObject(last);
        return;
    }
    Platform::GameObject* fallback = Current->defaultSelection;
    if (fallback && fallback->activeInHierarchy()) {
        events->SetSelectedGameObject(fallback);
    }
}

}  // namespace Orvel::ScreenSystem
