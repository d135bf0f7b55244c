#pragma once

#include <string>

#include "core/screens/BaseScreen.h"

namespace Platform {
class Text;
}

namespace Orvel::ScreenSystem {

// A screen whose second child (the window) grows in and shrinks out; it can carry a message.
class Popup : public BaseScreen {
public:
    std::string Message;

private:
    Platform::Text* textMessage = nullptr;

protected:
    void OnShow() override;
    void OnAnimationIn() override;
    void OnAnimationOut() override;
    void OnCloned(const Platform::CloneMap& map) override;

public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;
};

}  // namespace Orvel::ScreenSystem
