#pragma once

#include "platform/Component.h"

namespace Platform {

// How a layout group sizes this element. A negative value means "not set": the group then
// uses the element's own size (min and preferred) or no share of the free space (flexible).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Weights for sharing the space left over after the preferred sizes.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace Platform
