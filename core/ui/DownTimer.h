#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Sequence.h"

namespace Platform {
class Image;
class Slider;
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// A countdown that keeps its remaining whole seconds under its own preference key, saved
// every few game seconds, so it resumes where it stood after a restart. Only play time counts:
// time while the application is closed, or while the game is paused, is not counted. The end
// (the stored time full again, and what onTimeEnd changes) is saved as one change.
class DownTimer : public Platform::Component {
public:
    std::string prefsKey;
    float timeMax = 20.0f;

private:
    float currentTime = 0.0f;  // remaining seconds
    int lastTime = 0;          // whole seconds shown last

public:
    bool active = false;
    bool isDown = true;  // show the remaining time, else the elapsed time
    bool cyclical = true;
    bool forceUpdate = false;
    Platform::EventHook<> onTimeEnd;
    std::vector<Platform::Text*> texts;
    Platform::Image* image = nullptr;    // optional
    Platform::Slider* slider = nullptr;  // optional
    float timeStepToSave = 5.0f;

    // The stored remaining seconds, read and written directly.
    int time() const;
    void time(int value);

    // "mm:ss" of the remaining (or elapsed) whole seconds.
    std::string timeString() const;
    float GetCurrentValue() const;

    void UpdateValue();
    void UpdateText();
    void UpdateImage();
    void UpdateSlider();

    void LoadTime();
    void StartTimer(bool setMax);
    void FinishTimer(bool forceAction);
    // Clamped to 0 ... timeMax.
    void AddTime(int minutes, int seconds);
    void SetMaxTime(int minutes, int seconds);

    static int ToSecond(int minutes, int seconds);
    static void ToTime(int value, int& minutes, int& seconds);
    static void TestTime(int count);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int FullSeconds() const;
    // Stops with the key at full length, so the periodic save keeps it full.
    void StopFull();
    Platform::Sequence SaveLoop(float step);
};

}  // namespace Orvel::Core::UIControls
