#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Text;
}

namespace Orvel::Core::AdsSystem {

// A stand-in advert: a panel with a countdown. Closing it reports whether the countdown had
// run out, that is whether the advert was watched to the end. While shown it is modal: a
// back input is its alone.
class DummyAd : public Platform::Component {
public:
    using OnClose = Platform::EventHook<bool>;

    Platform::Text* lblTimer = nullptr;  // the countdown label, optional
    OnClose onClose;

    // Activates the panel and counts `t` seconds of game time down on the label.
    void Show(float t);
    // Reports the result and deactivates the panel; does nothing while the panel is not shown.
    void Close();
    // A back input: ignored until the countdown has run out, then it closes the panel as its
    // Close button would. True when the advert took it, that is while it is shown.
    bool Back();

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Sequence Countdown();
    void ShowLabel(bool visible);

    float timer = 0.0f;
    bool shown_ = false;
};

}  // namespace Orvel::Core::AdsSystem
