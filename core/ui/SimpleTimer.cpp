/*
 * Counts a duration down by frame time, writes the rounded seconds into a text when they change,
 * and fires an event on expiry. SetTimer loads a run and may start it, Update advances it, and
 * DeActive halts it and blanks the text.
 */
#include "core/ui/SimpleTimer.h"

#include <cmath>
#include <cstdio>

#include "platform/CloneMap.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

// Whole seconds, halves away from zero. The last step may overshoot below zero; it reads 0.
std::string WholeSeconds(float seconds) {
    const double rounded = std::round(static_cast<double>(seconds));
    // The negated test also turns NaN into 0.
    if (!(rounded > 0.0)) {
        return "0";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

}  // namespace

void SimpleTimer::SetTimer(float time, bool start, bool looped) {
    timeMax = time;
    timeCurrent = time;
    isLooped = looped;
    isWork = start;
}

void SimpleTimer::DeActive() {
    isWork = false;
    if (text) {
        text->text.clear();
    }
    lastTime.clear();  // the next run writes its first value over the blank
}

void SimpleTimer::Awake() {
    if (!text) {
        text = GetComponent<Platform::Text>();
    }
}

void SimpleTimer::Update() {
    if (!isWork) {
        return;
    }
    // Expiry is handled on the update after the time ran out. The state is settled before the
    // event fires, so a listener that calls SetTimer keeps its new run.
    if (timeCurrent <= 0.0f) {
        if (isLooped) {
            timeCurrent = timeMax;
        } else {
            timeCurrent = 0.0f;
            isWork = false;
        }
        eventTimeOut.Invoke();
        return;
    }
    timeCurrent -= Platform::Time::deltaTime();
    currentTime = WholeSeconds(timeCurrent);
    if (currentTime != lastTime) {
        if (text) {
            text->text = currentTime;
        }
        lastTime = currentTime;
    }
}

void SimpleTimer::OnCloned(const Platform::CloneMap& map) {
    text = map.Remap(text);
}

}  // namespace Orvel::Core::UIControls
