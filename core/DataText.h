#pragma once

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// Shows stored values, read through the core game manager's typed access, each time it is
// shown.
class DataText : public Platform::Component {
public:
    struct TextData {
        std::string key;
        Platform::Text* textField = nullptr;
        std::string format = "{0}";
        GameManager::GameDataType dataType = GameManager::GameDataType::Int;

        void UpdateValue() const;
    };

    std::vector<TextData> textDatas;

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::UIControls
