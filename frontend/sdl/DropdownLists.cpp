/*
 * Keeps the option lists on screen in step with the scene's drop-downs. Sync first destroys lists
 * that no longer match their drop-down, then has Build make one for each expanded drop-down that
 * ListOf finds none for. Taps do not touch the list itself: the button callbacks change the
 * drop-down, and the next Sync acts on its new state.
 */
#include "frontend/sdl/DropdownLists.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vec2;

namespace {

// Adds a RectTransform spanning the given anchors, less the inset on both sides. The inset counts
// twice: 4 units give a sizeDelta of -8.
RectTransform* Stretch(GameObject* object, Vec2 anchorMin, Vec2 anchorMax, Vec2 inset) {
    auto* area = object->AddComponent<RectTransform>();
    area->anchorMin = anchorMin;
    area->anchorMax = anchorMax;
    area->sizeDelta = {-2.0f * inset.x, -2.0f * inset.y};
    area->anchoredPosition({0.0f, 0.0f});
    return area;
}

}  // namespace

GameObject* DropdownLists::ListOf(const Platform::Dropdown* dropdown) const {
    for (const Open& open : open_) {
        if (open.dropdown.get() == dropdown) {
            return open.list.get();
        }
    }
    return nullptr;
}

// Removal has to come before building: a list dropped because its options or value changed is no
// longer found by ListOf, so the second loop rebuilds it in the same call.
void DropdownLists::Sync(Platform::Scene& scene) {
    bool destroyed = false;
    // Close lists that are no longer wanted or out of date.
    std::erase_if(open_, [&](const Open& open) {
        Platform::Dropdown* dropdown = open.dropdown.get();
        // The value is compared as well because Build bakes the highlighted row into the list.
        const bool keep = dropdown && open.list && dropdown->isActiveAndEnabled() &&
                          dropdown->IsExpanded() && dropdown->options == open.options &&
                          dropdown->value() == open.value;
        if (!keep && open.list) {
            scene.Destroy(open.list.get());
            destroyed = true;
        }
        return !keep;
    });
    // Flushed once for all closed lists, so none of them lingers beside a replacement built below.
    if (destroyed) {
        scene.FlushDestroyed();
    }
    for (Platform::Dropdown* dropdown : scene.FindAll<Platform::Dropdown>()) {
        if (!dropdown->IsExpanded() || ListOf(dropdown)) {
            continue;
        }
        if (GameObject* list = Build(scene, *dropdown)) {
            // The options and value are stored as they were at building, for the next Sync to
            // compare with.
            open_.push_back({dropdown, list, dropdown->options, dropdown->value()});
        }
    }
}

GameObject* DropdownLists::Build(Platform::Scene& scene, Platform::Dropdown& dropdown) {
    const RectTransform* own = dropdown.GetComponent<RectTransform>();
    Platform::Canvas* canvas = dropdown.GetComponentInParent<Platform::Canvas>();
    // Without options there are no rows to divide the panel into. Nothing is recorded then, so
    // Sync tries again on its next call.
    if (!own || !canvas || dropdown.options.empty()) {
        return nullptr;
    }
    GameObject* root = canvas->rootCanvas()->gameObject();
    const Platform::Rect field = own->ScreenRect();
    const int count = static_cast<int>(dropdown.options.size());
    const float rowPixels = field.height;

    // A transparent blocker over the whole canvas closes the list on a tap outside it.
    GameObject* list = scene.CreateObject("Dropdown List", root);
    const auto placement = Stretch(list, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f})
                               ->Resolve(RectTransform::Space::Screen);
    const Platform::Rect area = placement.MappedRect();
    // Screen pixels per canvas unit, to size the list in the canvas's units.
    const float pixelsPerUnit = placement.scale.y != 0.0f ? std::fabs(placement.scale.y) : 1.0f;
    auto* blocker = list->AddComponent<Platform::Image>();
    blocker->color = Color::Clear();
    // The callbacks hold a weak reference, since the drop-down may be destroyed while its list
    // still exists.
    Platform::WeakRef<Platform::Dropdown> owner(&dropdown);
    list->AddComponent<Platform::Button>()->onClick.AddListener([owner] {
        if (Platform::Dropdown* target = owner.get()) {
            target->Hide();
        }
    });

    GameObject* panel = scene.CreateObject("Options", list);
    auto* panelArea = panel->AddComponent<RectTransform>();
    panelArea->sizeDelta = {field.width / pixelsPerUnit,
                            rowPixels * static_cast<float>(count) / pixelsPerUnit};
    const float listPixels = rowPixels * static_cast<float>(count);
    // Screen y grows upward, so below means smaller y. Five rows of 40 pixels need 200: a field at
    // y 300 leaves room down to 100, while one at y 100 would reach -100 and opens upward if the
    // top has room. When neither side fits, the list goes below.
    const bool fitsBelow = field.y - listPixels >= area.y;
    const bool fitsAbove = field.y + field.height + listPixels <= area.y + area.height;
    if (fitsBelow || !fitsAbove) {
        panelArea->pivot = {0.5f, 1.0f};
        panelArea->SetScreenPosition({field.x + field.width * 0.5f, field.y});
    } else {
        panelArea->pivot = {0.5f, 0.0f};
        panelArea->SetScreenPosition({field.x + field.width * 0.5f, field.y + field.height});
    }
    panel->AddComponent<Platform::Image>()->color = {0.20f, 0.22f, 0.26f, 1.0f};

    // Without a caption the text is half a row high in canvas units: 40 pixels at scale 2 give 10.
    const int fontSize = dropdown.captionText
                             ? dropdown.captionText->fontSize
                             : std::max(1, static_cast<int>(rowPixels / pixelsPerUnit * 0.5f));
    // Two screen pixels in canvas units, but at least one unit.
    const float border = std::max(1.0f, 2.0f / pixelsPerUnit);
    for (int i = 0; i < count; ++i) {
        // Anchors run from the bottom up while options run from the top down. With 4 options, row
        // 0 spans 0.75 to 1 and row 3 spans 0 to 0.25.
        const float top = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        const float bottom = 1.0f - static_cast<float>(i + 1) / static_cast<float>(count);
        GameObject* item = scene.CreateObject("Option " + std::to_string(i), panel);
        // Half the border above and below, so that neighbouring rows are one full border apart.
        Stretch(item, {0.0f, bottom}, {1.0f, top}, {border, border * 0.5f});
        auto* background = item->AddComponent<Platform::Image>();
        background->color =
            i == dropdown.value() ? Color{0.80f, 0.89f, 1.0f, 1.0f} : Color::White();
        item->AddComponent<Platform::Button>()->onClick.AddListener([owner, i] {
            if (Platform::Dropdown* target = owner.get()) {
                target->value(i);
                target->Hide();
            }
        });
        GameObject* label = scene.CreateObject("Label", item);
        Stretch(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {fontSize * 0.5f, 0.0f});
        auto* text = label->AddComponent<Platform::Text>();
        text->text = dropdown.options[static_cast<std::size_t>(i)].text;
        text->fontSize = fontSize;
        text->alignment = Platform::TextAnchor::MiddleLeft;
        // The label covers its row, so it must let taps through to the row's button.
        text->raycastTarget = false;
    }
    return list;
}

}  // namespace ZoneControl::Frontend::Sdl
