#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/RectOffset.h"
#include "platform/TextAnchor.h"

namespace Platform {

class RectTransform;

// Places the active children of its object in a row or a column inside its rectangle,
// in hierarchy order, and keeps them there every frame.
//
// Along the row or column each child gets a slot: its preferred size (its LayoutElement's,
// else its own), plus a share of the space left over in proportion to its flexible weight,
// or, when the space is short, shrunk towards its minimum. With `childControl...` the child
// takes its slot's size; otherwise it keeps its size. Across the run a controlled child with
// force-expand (or a flexible weight) fills the inner space. `childAlignment` places what is
// smaller than its space: the whole run, a child in its slot and a child across the run.
// Children with `ignoreLayout` set, inactive ones and those without a RectTransform are left
// alone. Placed children are anchored to the group's upper-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    // A child without a flexible weight gets weight 1 along the run; across, a controlled
    // child fills the space.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Positions (and with childControl, sizes) the children now.
    void Layout();
    // The children the layout places, in order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void Start() override { Layout(); }
    void Update() override { Layout(); }

private:
    bool vertical_;
};

}  // namespace Platform
