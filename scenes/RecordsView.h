#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "scenes/RecordsBook.h"

namespace Platform {
class Text;
}

namespace Orvel::Core {
class GameManager;
}

namespace ZoneControl::Scenes {

// The records screen's texts, read from the store each time the screen is shown and again
// when the language changes.
class RecordsView : public Platform::Component {
public:
    static constexpr std::size_t kSizes = std::size(RecordsBook::kBoardSizes);
    static constexpr std::size_t kCounts = std::size(RecordsBook::kPlayerCounts);

    Orvel::Core::GameManager* core = nullptr;  // the best and last score
    Platform::Text* bestText = nullptr;
    Platform::Text* lastText = nullptr;
    Platform::Text* pointsText = nullptr;
    Platform::Text* matchesText = nullptr;
    Platform::Text* longestText = nullptr;
    // Won and played per board size (rows) and player count (columns).
    std::array<std::array<Platform::Text*, kCounts>, kSizes> cells{};

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::EventHook<>::ListenerId language_ = 0;
};

}  // namespace ZoneControl::Scenes
