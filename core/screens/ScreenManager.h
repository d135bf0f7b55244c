#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Sequence.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
}

namespace Orvel::ScreenSystem {

class BaseScreen;

// Keeps the interface's screens as a stack ordered by layer priority and shows the top one.
// Requests only change the stack and its marks; a loop on real time (so it runs while the
// game clock is frozen) carries out one transition per pass.
class ScreenManager : public Platform::Component {
public:
    enum class LayerPriority : std::int32_t {
        Low = -100,
        Normal = 0,
        Popup = 100,
        High = 200,
        Alert = 300,
    };

    ScreenManager() = default;
    // A copy keeps the settings and the scene's wiring; its stack starts empty.
    ScreenManager(const ScreenManager& other);

    static ScreenManager* instance();

    BaseScreen* defaultScreen = nullptr;
    bool alwaysOnSelection = false;
    bool touchMode = false;
    bool instantCancelButton = false;
    BaseScreen* Current = nullptr;
    Platform::EventHook<BaseScreen*> onScreenShow;
    Platform::EventHook<BaseScreen*> onScreenHide;

    void Show(BaseScreen* screen);
    void Show(const std::string& screenName);
    // Throws std::invalid_argument for a missing screen or an unknown name.
    BaseScreen* ShowScreen(BaseScreen* screen, bool force);
    BaseScreen* ShowScreen(const std::string& screenName, bool force);
    void Hide();
    void HideAll();
    void HideAllAndShow(BaseScreen* screen);
    void HideAllAndShow(const std::string& screenName);
    void ShowDefault(bool force);

    static void InsertionSort(std::vector<BaseScreen*>& list);
    static int CompareBaseScreens(const BaseScreen* x, const BaseScreen* y);

    // Read-only views for the scene and its tests.
    const std::vector<BaseScreen*>& stack() const { return screenQueue; }
    bool pending() const { return screenQueueDirty; }
    BaseScreen* Find(const std::string& screenName) const;

    // The time between two passes of the loop, in real seconds.
    static constexpr float kLoopSeconds = 0.1f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Sequence UpdateLoop();
    // One pass of the loop.
    void Pass();
    void KeepSelectionAlive();

    std::map<std::string, BaseScreen*> screensList;
    std::vector<BaseScreen*> screenQueue;
    Platform::WeakRef<Platform::GameObject> lastSelection;
    bool screenQueueDirty = false;
    BaseScreen* screenToKill = nullptr;
    BaseScreen* screenToKeepOnTop = nullptr;
    BaseScreen* screenToShowInTheEnd = nullptr;
    Platform::SequenceId loop_ = 0;
};

}  // namespace Orvel::ScreenSystem
