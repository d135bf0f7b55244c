/*
 * Counts a value up or down and reports it through callbacks and an optional text. Run lets Tick
 * through, Tick moves the value by scaled frame time, and reaching the bound ends in Stop. Both
 * report through UpdateValue and UpdateText, so the final value is shown like any other.
 */
#include "core/ui/Timer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {

void Timer::Init(int newDirection, float newCurrent, float newMax) {
    direction = newDirection;
    current = newCurrent;
    max = newMax;
}

void Timer::InitActions(std::function<void(float)> update, std::function<void()> timerDown) {
    onUpdate = std::move(update);
    onTimerDown = std::move(timerDown);
}

void Timer::InitText(Platform::Text* text) {
    timerText = text;
}

void Timer::Run() {
    active = true;
}

void Timer::Pause() {
    active = false;
}

// Snaps to the exact bound, dropping any overshoot of the last step. TimerDown comes last, so its
// callback can call Init and Run to start over without being undone here.
void Timer::Stop(bool invoke) {
    current = CountsUp() ? max : 0.0f;
    active = false;
    UpdateValue();
    UpdateText();
    if (invoke) {
        TimerDown();
    }
}

void Timer::TimerDown() {
    if (onTimerDown) {
        onTimerDown();
    }
}

std::string Timer::GetTime() const {
    return GetTimeString(current);
}

std::string Timer::GetTimeString(float time) {
    // Rounded to whole seconds before splitting, so 59.6 reads 01:00 rather than 00:60.
    // Negative or non-finite times read 00:00.
    double whole = std::round(static_cast<double>(time));
    if (!(whole > 0.0) || !std::isfinite(whole)) {
        whole = 0.0;
    }
    // 125.4 rounds to 125 and gives 2 and 5, "02:05". Minutes are not capped: 6000 seconds read
    // "100:00".
    const double minutes = std::floor(whole / 60.0);
    const double seconds = whole - 60.0 * minutes;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f", minutes, seconds);
    return buffer;
}

void Timer::Tick(float gameSpeed) {
    if (!active) {
        return;
    }
    const float step = Platform::Time::deltaTime() * gameSpeed;
    delta = step;
    if (CountsUp()) {
        current += step;
        // A max of 0 or below means no upper end; the count goes on until Pause or Stop.
        if (max > 0.0f && current >= max) {
            Stop(true);
            return;
        }
    } else {
        current -= step;
        if (current <= 0.0f) {
            Stop(true);
            return;
        }
    }
    UpdateValue();
    UpdateText();
}

void Timer::UpdateValue() {
    if (onUpdate) {
        onUpdate(current);
    }
}

void Timer::UpdateText() {
    currentText = GetTime();
    // Compares strings, not text objects: a text attached later stays untouched until the time
    // string next changes.
    if (currentText == previousText) {
        return;
    }
    previousText = currentText;
    if (timerText) {
        timerText->text = currentText;
    }
}

}  // namespace Orvel::Core::UIControls
