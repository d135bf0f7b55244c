#pragma once

#include <functional>
#include <string>

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// A plain timer that counts up or down when its owner ticks it, with a speed factor.
class Timer {
public:
    bool active = false;
    float max = 0.0f;
    float current = 0.0f;
    int direction = 1;  // above 0 counts up, otherwise down
    std::function<void(float)> onUpdate;
    std::function<void()> onTimerDown;
    Platform::Text* timerText = nullptr;  // optional
    std::string previousText;
    std::string currentText;
    float delta = 0.0f;  // the last scaled step

    void Init(int direction, float current, float max);
    void InitActions(std::function<void(float)> onUpdate, std::function<void()> onTimerDown);
    void InitText(Platform::Text* timerText);

    void Run();
    void Pause();
    // Ends at 0 counting down or at max counting up.
    void Stop(bool invoke);
    void TimerDown();

    float Current() const { return current; }
    std::string GetTime() const;
    // "mm:ss" of whole seconds.
    static std::string GetTimeString(float time);

    // One step of frame time times gameSpeed; the owner calls it every frame.
    void Tick(float gameSpeed);

    void UpdateValue();
    void UpdateText();

private:
    bool CountsUp() const { return direction > 0; }
};

}  // namespace Orvel::Core::UIControls
