#pragma once

#include <functional>

namespace ZoneControl::Scenes::Builders {

// How long the dummy advert counts down before it counts as watched.
inline constexpr float kDummyAdvertSeconds = 5.0f;

// Shows the advert facade's full-screen dummy advert; `done` is told, once, whether it was
// watched to the end when it is closed. Without a dummy advert, `done` hears false at once.
void PlayDummyAdvert(std::function<void(bool)> done);

}  // namespace ZoneControl::Scenes::Builders
