#pragma once

#include <string>

#include "platform/Component.h"

namespace Platform {
class Slider;
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// A value shown in a bar and, optionally, as "value/maximum".
class StatBar : public Platform::Component {
public:
    Platform::Slider* slider = nullptr;
    Platform::Text* text = nullptr;  // optional
    std::string format = "{0}";      // read by nothing
    std::string formatFull = "{0}/{1}";

    void SetMax(float value);
    void SetCurrent(float value);

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::UIControls
