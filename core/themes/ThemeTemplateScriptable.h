#pragma once

#include "core/themes/ThemeTemplate.h"

namespace Orvel::Core::ThemeSystem {

// A theme kept as a data asset. The theme manager holds its themes itself and never reads
// these; they let a theme be authored once and copied into scenes.
struct ThemeTemplateScriptable {
    ThemeTemplate data;
};

}  // namespace Orvel::Core::ThemeSystem
