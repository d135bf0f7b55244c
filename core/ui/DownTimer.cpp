#include "core/ui/DownTimer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

using Core::TextFormat;

// Toward zero, kept within the int range; NaN gives 0.
int Truncate(double value) {
    // Casting NaN or a value outside the int range is undefined, so both are caught before the
    // cast. NaN needs its own test because it fails the two comparisons below.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// At least two digits, more when the number needs them.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

// Gives the stored count, not the running one, so it can trail `currentTime` until the next save.
int DownTimer::time() const {
    return PlayerData::GetInt(prefsKey, FullSeconds());
}

void DownTimer::time(int value) {
    PlayerData::SetInt(prefsKey, value);
}

std::string DownTimer::timeString() const {
    // With a length of 90 and 30.5 seconds left, a countdown reads 00:30, and a timer that counts
    // up has 59.5 elapsed and reads 00:59.
    const float shown = isDown ? currentTime : timeMax - currentTime;
    // The last tick of a countdown can overshoot below zero; it still reads 00:00.
    int minutes = 0;
    int seconds = 0;
    ToTime(std::max(0, Truncate(shown)), minutes, seconds);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

float DownTimer::GetCurrentValue() const {
    // Written as a negated comparison so that NaN takes this branch along with zero and negative
    // lengths.
    if (!(timeMax > 0.0f)) {
        return 0.0f;  // no length to be a fraction of
    }
    // With 30 of 120 seconds left the result is 0.25, or 0.75 when counting up.
    const float value = currentTime / timeMax;
    return isDown ? value : 1.0f - value;
}

void DownTimer::UpdateValue() {
    UpdateText();
    UpdateImage();
    UpdateSlider();
}

void DownTimer::UpdateText() {
    const std::string shown = active ? timeString() : std::string();
    for (Platform::Text* text : texts) {
        if (text) {
            text->text = shown;
        }
    }
}

void DownTimer::UpdateImage() {
    if (image) {
        image->fillAmount(active ? GetCurrentValue() : 0.0f);
    }
}

void DownTimer::UpdateSlider() {
    if (slider) {
        slider->value(active ? GetCurrentValue() : 0.0f);
    }
}

void DownTimer::LoadTime() {
    const int saved = PlayerData::GetInt(prefsKey, FullSeconds());
    if (saved < 0 || static_cast<float>(saved) > timeMax) {
        // Damaged, or saved under a longer length than this timer now has.
        currentTime = timeMax;
        Platform::Log::Warning(
            TextFormat::Format("DownTimer {0}: stored time {1} is outside 0..{2}, starting full",
                               {prefsKey, TextFormat::ToText(saved), TextFormat::ToText(timeMax)}));
        return;
    }
    currentTime = static_cast<float>(saved);
    // A stored 0 makes a timer that is not cyclical start full. A cyclical one keeps the 0, and
    // its first active Update ends that round and refills it.
    if (saved == 0 && !cyclical) {
        currentTime = timeMax;
        Platform::Log::Info(TextFormat::Format("Таймер {0} пуст!", {prefsKey}));
    }
}

void DownTimer::StartTimer(bool setMax) {
    if (setMax) {
        currentTime = timeMax;
    } else {
        // Resumes from the stored time, not from the one in memory.
        LoadTime();
    }
    active = true;
}

// With `forceAction` the time is only emptied, and Update does the rest: it refills or stops the
// timer and fires onTimeEnd, which needs the timer to be active. Without it the timer stops here
// and onTimeEnd does not fire.
void DownTimer::FinishTimer(bool forceAction) {
    if (forceAction) {
        currentTime = 0.0f;  // a running timer ends on its next tick
    } else {
        active = false;
        currentTime = timeMax;  // so the periodic save keeps the key full
    }
    PlayerData::SetInt(prefsKey, FullSeconds());
    UpdateValue();
}

void DownTimer::AddTime(int minutes, int seconds) {
    // Summed in double, so a large minute count cannot overflow an int. The result is held between
    // 0 and the length: 50 seconds plus 1:30 under a length of 120 gives 120, not 140.
    const double sum = static_cast<double>(currentTime) + 60.0 * minutes + seconds;
    currentTime = static_cast<float>(std::max(0.0, std::min(sum, static_cast<double>(timeMax))));
}

// Leaves `currentTime` and the displays alone; AddTime or the next refill brings the time within
// the new length.
void DownTimer::SetMaxTime(int minutes, int seconds) {
    timeMax = static_cast<float>(ToSecond(minutes, seconds));
}

int DownTimer::ToSecond(int minutes, int seconds) {
    return ClampToInt(60LL * minutes + seconds);
}

// Minutes are rounded down, so the seconds stay within 0 to 59 for negative values too: 125 gives
// 2 and 5, and -5 gives -1 and 55.
void DownTimer::ToTime(int value, int& minutes, int& seconds) {
    long long whole = value / 60;
    if (value % 60 < 0) {
        whole -= 1;  // rounded down, not toward zero
    }
    minutes = static_cast<int>(whole);
    seconds = static_cast<int>(value - 60LL * whole);
}

void DownTimer::TestTime(int count) {
    for (int i = 0; i < count; ++i) {
        const int minutes = Platform::Random::Range(0, 60);
        const int seconds = Platform::Random::Range(0, 60);
        Platform::Log::Info(TextFormat::Format(
            "m{0}s{1} = s{2}", {TextFormat::ToText(minutes), TextFormat::ToText(seconds),
                                TextFormat::ToText(ToSecond(minutes, seconds))}));
    }
}

void DownTimer::Awake() {
    LoadTime();
    UpdateValue();
}

void DownTimer::Start() {
    // The interval is passed by value, so changing timeStepToSave later does not affect the
    // running loop.
    StartSequence(SaveLoop(timeStepToSave));
}

void DownTimer::Update() {
    if (!active) {
        return;
    }
    if (!(currentTime > 0.0f)) {
        // The stored time and what the end changes (a wait over, a reward) are one change: a
        // kill between them would give the end twice, or none and a whole wait again.
        const bool saved = PlayerData::Transact([&] {
            if (cyclical) {
                currentTime = timeMax;
                PlayerData::SetInt(prefsKey, FullSeconds());
            } else {
                StopFull();
            }
            onTimeEnd.Invoke();
        });
        if (!saved) {
            // Nothing of the end was kept: the timer goes on from its stored time, as after a
            // restart, and ends again from there.
            StartTimer(false);
        }
        UpdateValue();
        return;
    }
    currentTime -= Platform::Time::deltaTime();
    const int whole = Truncate(currentTime);
    if (whole != lastTime || forceUpdate) {
        UpdateValue();
    }
    lastTime = whole;
}

void DownTimer::OnCloned(const Platform::CloneMap& map) {
    for (Platform::Text*& text : texts) {
        text = map.Remap(text);
    }
    image = map.Remap(image);
    slider = map.Remap(slider);
}

int DownTimer::FullSeconds() const {
    return Truncate(timeMax);
}

// Stores the full length along with stopping, so the next load begins a full run rather than
// finding an empty timer.
void DownTimer::StopFull() {
    active = false;
    currentTime = timeMax;
    PlayerData::SetInt(prefsKey, FullSeconds());
}

Platform::Sequence DownTimer::SaveLoop(float step) {
    // Runs on while the timer is inactive as well, which is why the paths that stop the timer also
    // refill `currentTime`: the next pass writes it to the key.
    for (;;) {
        co_await Platform::Wait::Seconds{step};
        // Never a negative count: an overshooting last tick still saves an empty timer.
        PlayerData::SetInt(prefsKey, std::max(0, Truncate(currentTime)));
    }
}

}  // namespace Orvel::Core::UIControls
