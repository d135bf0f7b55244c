/*
 * Sizes and positions the children of a layout group. One routine serves rows and columns by
 * working with a main axis along the run and a cross axis, and maps back to width and height only
 * at the end. Layout gathers the children, SizesOf turns each into minimum, preferred and flexible
 * lengths, SlotLengths divides the space among them, and a cursor then walks the slots and writes
 * each child's anchors, size and position. The lists of children, sizes and slots run in parallel,
 * so their order must stay the same.
 */
#include "platform/LayoutGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"

namespace Platform {
namespace {

// A disabled layout element counts as none, so neither its sizes nor its `ignoreLayout` have an
// effect.
const LayoutElement* ElementOf(const RectTransform* child) {
    const LayoutElement* element = child->GetComponent<LayoutElement>();
    return element && element->enabled() ? element : nullptr;
}

struct AxisSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// A controlled child without a layout element asks for nothing and takes its share of the
// space; an uncontrolled one asks for the size it has.
AxisSizes SizesOf(const LayoutElement* element, bool vertical, bool control, bool forceExpand,
                  float current) {
    const float min = element ? (vertical ? element->minHeight : element->minWidth) : -1.0f;
    const float preferred =
        element ? (vertical ? element->preferredHeight : element->preferredWidth) : -1.0f;
    const float flexible =
        element ? (vertical ? element->flexibleHeight : element->flexibleWidth) : -1.0f;
    AxisSizes sizes;
    const float fallback = control ? 0.0f : current;
    sizes.min = min >= 0.0f ? min : fallback;
    // Preferred is never below the minimum: a minimum of 50 with a preferred size of 30 gives 50.
    // SlotLengths relies on this when it shrinks from one to the other.
    sizes.preferred = std::max(sizes.min, preferred >= 0.0f ? preferred : fallback);
    sizes.flexible = flexible >= 0.0f ? flexible : 0.0f;
    if (forceExpand) {
        // Forced expansion only raises the weight to 1; a child with weight 3 keeps it.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

// Slot lengths along the run: preferred sizes plus shares of the free space by weight, or,
// when the space is short, shrunk from preferred towards minimum alike.
std::vector<float> SlotLengths(const std::vector<AxisSizes>& sizes, float available) {
    float sumMin = 0.0f;
    float sumPreferred = 0.0f;
    float sumFlexible = 0.0f;
    for (const AxisSizes& size : sizes) {
        sumMin += size.min;
        sumPreferred += size.preferred;
        sumFlexible += size.flexible;
    }
    std::vector<float> slots;
    slots.reserve(sizes.size());
    for (const AxisSizes& size : sizes) {
        if (available >= sumPreferred) {
            // Preferred sizes 100 and 50 with weights 1 and 3 in a space of 230 leave 80 to share,
            // giving slots of 120 and 110. With no weights at all the division is skipped and the
            // rest stays free for the alignment.
            const float share = sumFlexible > 0.0f
                                    ? (available - sumPreferred) * size.flexible / sumFlexible
                                    : 0.0f;
            slots.push_back(size.preferred + share);
        } else if (available > sumMin && sumPreferred > sumMin) {
            // Minimums 20 and 40 with preferred sizes 100 and 60 in a space of 110 give (110 - 60)
            // / (160 - 60) = 0.5, so the slots are 60 and 50.
            const float fraction = (available - sumMin) / (sumPreferred - sumMin);
            slots.push_back(size.min + (size.preferred - size.min) * fraction);
        } else {
            // Slots do not shrink below their minimum, so the run may be longer than the space.
            slots.push_back(size.min);
        }
    }
    return slots;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> placed;
    for (const GameObject* child : gameObject()->children()) {
        if (!child->activeInHierarchy() || child->destroying()) {
            continue;
        }
        RectTransform* area = child->GetComponent<RectTransform>();
        if (!area) {
            continue;
        }
        if (const LayoutElement* element = ElementOf(area); element && element->ignoreLayout) {
            continue;
        }
        placed.push_back(area);
    }
    return placed;
}

void LayoutGroup::Layout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    // Returning here also keeps the unsigned `children.size() - 1` below from wrapping around.
    if (children.empty()) {
        return;
    }
    const Rect area = own->rect();
    const float innerLeft = area.x + static_cast<float>(padding.left);
    // With y upwards the top edge is the larger y, so distances down the column are subtracted
    // from it.
    const float innerTop = area.y + area.height - static_cast<float>(padding.top);
    const float innerWidth = std::max(0.0f, area.width - static_cast<float>(padding.horizontal()));
    const float innerHeight = std::max(0.0f, area.height - static_cast<float>(padding.vertical()));
    const float innerMain = vertical_ ? innerHeight : innerWidth;
    const float innerCross = vertical_ ? innerWidth : innerHeight;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    // Fractions of the free space that go before a child: along the run and across it.
    const float mainFraction =
        vertical_ ? VerticalFraction(childAlignment) : HorizontalFraction(childAlignment);
    const float crossFraction =
        vertical_ ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);

    std::vector<AxisSizes> mainSizes;
    std::vector<Vec2> currentSizes;
    // All sizes are read before the placing loop changes the first child.
    for (const RectTransform* child : children) {
        const Rect current = child->rect();
        currentSizes.push_back({current.width, current.height});
        mainSizes.push_back(SizesOf(ElementOf(child), vertical_, controlMain, expandMain,
                                    vertical_ ? current.height : current.width));
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const std::vector<float> slots = SlotLengths(mainSizes, innerMain - gaps);
    float used = gaps;
    for (float slot : slots) {
        used += slot;
    }
    // Free space of 60 and a fraction of 0.5 start the run at 30. When the run is too long, the
    // clamp starts it at the inner edge instead of before it.
    float cursor = std::max(0.0f, innerMain - used) * mainFraction;

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const Vec2 current = currentSizes[i];
        const float slot = slots[i];
        // A child that isn't controlled keeps its length, while its slot still takes up the full
        // room in the run.
        const float mainLength = controlMain ? slot : (vertical_ ? current.y : current.x);

        float crossLength = vertical_ ? current.x : current.y;
        if (controlCross) {
            // Passing false for control makes a child without a preferred size fall back to its
            // current length instead of 0. Forced expansion is left out here because the next
            // statement tests it.
            const AxisSizes cross =
                SizesOf(ElementOf(child), !vertical_, false, false, crossLength);
            crossLength = (expandCross || cross.flexible > 0.0f)
                              ? innerCross
                              : std::min(innerCross, cross.preferred);
        }
        const float alongMain = cursor + (slot - mainLength) * mainFraction;
        const float alongCross = (innerCross - crossLength) * crossFraction;
        // Advances by the slot, not by the child's length, so a smaller child doesn't pull the
        // next one closer.
        cursor += slot + spacing;

        const float width = vertical_ ? crossLength : mainLength;
        const float height = vertical_ ? mainLength : crossLength;
        const float left = innerLeft + (vertical_ ? alongCross : alongMain);
        const float top = innerTop - (vertical_ ? alongMain : alongCross);

        // Anchored to the parent's upper-left corner, so the offsets read from there.
        child->anchorMin = {0.0f, 1.0f};
        child->anchorMax = {0.0f, 1.0f};
        child->sizeDelta = {width, height};
        const Vec2 corner{area.x, area.y + area.height};
        // The position is that of the pivot, measured from the corner. A left edge 20 right of the
        // corner with width 100 and pivot 0.5 gives x 70; a top edge 10 below it with height 40
        // and pivot 0.5 gives y -30.
        child->anchoredPosition({left + child->pivot.x * width - corner.x,
                                 top - (1.0f - child->pivot.y) * height - corner.y});
    }
}

}  // namespace Platform
