#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Platform {
class Slider;
class Text;
}  // namespace Platform

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {

// The board-size slider: its value indexes the board's sizes, its label shows width:height.
class SliderTextMapSize : public Platform::Component {
public:
    SliderTextMapSize() = default;
    // A copy keeps the fields, not the slider subscription.
    SliderTextMapSize(const SliderTextMapSize& other);

    Platform::Slider* slider = nullptr;
    Platform::Text* text = nullptr;
    MultiMap::MapManager* map = nullptr;
    std::string format = "{0}:{1}";

    void ChangeValue(float value);
    // Tells the slider's listeners its value again and updates the label.
    void Refresh();
    // Setup aid: takes a missing slider or text from the children.
    void OnValidate();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::WeakRef<Platform::Slider> subscribed_;
    Platform::EventHook<float>::ListenerId listener_ = 0;
};

}  // namespace Orvel::Game::ZoneControl
