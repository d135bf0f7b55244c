#pragma once

#include "platform/Component.h"

namespace Platform {
class Text;
}

namespace ZoneControl::Scenes {

class FinishPayout;

// The finish screen's money and best score: the coins the match paid count up from 0 over
// a second each time the lines are shown, and follow the language.
class FinishCoins : public Platform::Component {
public:
    static constexpr float kCountSeconds = 1.0f;

    FinishPayout* payout = nullptr;
    Platform::Text* coinsText = nullptr;
    Platform::Text* bestText = nullptr;

    // The coins shown now.
    int shown() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Show();

    float elapsed_ = 0.0f;
};

}  // namespace ZoneControl::Scenes
