#pragma once

#include "platform/LayoutGroup.h"

namespace Platform {

// Places the active children left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace Platform
