#pragma once

#include <string>

namespace ZoneControl::Scenes::Builders {

// "12 coins short" in the current language, the count's plural form chosen by the language.
std::string CoinsShortText(long long missing);

}  // namespace ZoneControl::Scenes::Builders
