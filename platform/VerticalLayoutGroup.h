#pragma once

#include "platform/LayoutGroup.h"

namespace Platform {

// Places the active children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Platform
