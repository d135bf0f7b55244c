#pragma once

#include <string>

#include "platform/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::AdsSystem {

// Shows the money one rewarded advert pays, when created.
class AdsRewardText : public Platform::Component {
public:
    Platform::Text* rewardText = nullptr;  // the text on its own object when not set
    std::string rewardFormat = "{0}";

protected:
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::AdsSystem
