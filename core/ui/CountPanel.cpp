/*
 * Displays a bounded number as a row of objects in which the first `count` entries are on and the
 * rest off. A change normally goes into the range first; ChangeCount then picks one of four
 * display routines by `behaviour` and fires actionZero at zero or below. Three routines only
 * restyle the objects already listed, while SpawnActive also drops dead entries and clones a
 * template until the row is as long as the maximum. The order of `objects` decides which entry
 * stands for which position.
 */
#include "core/ui/CountPanel.h"

#include <algorithm>
#include <string>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"

namespace Orvel::Core::UIControls {

namespace {

// Depth first, each parent before its children: with children A and C, and B under A, the result
// is A, B, C. The starting object itself is not added.
void CollectDescendants(const Platform::GameObject* object,
                        std::vector<Platform::WeakRef<Platform::GameObject>>& out) {
    for (Platform::GameObject* child : object->children()) {
        out.emplace_back(child);
        CollectDescendants(child, out);
    }
}

template <class Apply>
void ForEachObject(const std::vector<Platform::WeakRef<Platform::GameObject>>& objects,
                   Apply apply) {
    // The index is passed on even when earlier entries are gone, so the survivors keep their
    // positions: with entry 1 destroyed, entries 0 and 2 are still called as 0 and 2.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (Platform::GameObject* object = objects[i].get()) {
            apply(static_cast<int>(i), *object);
        }
    }
}

}  // namespace

// The value is read back after the write, so the display follows what the range holds rather than
// what was asked for.
void CountPanel::count(int value) {
    countValue.Value(value);
    ChangeCount(countValue.Value());
}

void CountPanel::countMax(int value) {
    countValue.MaxValue(value);
    ChangeCount_SetActive(countValue.Value());
}

void CountPanel::SetCount(int count) {
    countValue.Value(count);
    ChangeCount(countValue.Value());
    ChangeCount(countValue.Value());
}

void CountPanel::SetCount(const Platform::Slider* slider) {
    if (slider) {
        // The cast drops the fraction, so a slider at 3.9 sets 3.
        SetCount(static_cast<int>(slider->value()));
    }
}

void CountPanel::AddCount(int count) {
    const int next = countValue.Value() + count;
    // With a maximum of 5 and a count of 4, adding 1 gives 5, while adding 2 leaves the count at
    // 4.
    if (next < 0 || next > countValue.MaxValue()) {
        return;
    }
    countValue.Value(next);
    ChangeCount(next);
    ChangeCount(next);
}

void CountPanel::ResetCountMax() {
    SetCount(countValue.MaxValue());
}

void CountPanel::ResetCountZero() {
    SetCount(0);
}

void CountPanel::RefreshMax() {
    countValue.MaxValue(countValue.MaxValue());
    ChangeCount_SetActive(countValue.Value());
}

void CountPanel::SetSprites(const Platform::Sprite* on, const Platform::Sprite* off) {
    spriteOn = on;
    spriteOff = off ? off : on;
    // Draws the sprites at once whatever `behaviour` says, and without firing actionZero.
    ChangeCount_ChangeSprite(countValue.Value());
}

void CountPanel::AddChildren(bool invert) {
    objects.clear();
    if (gameObject()) {
        CollectDescendants(gameObject(), objects);
    }
    // Reversing makes the last descendant position 0, so the row fills from the other end.
    if (invert) {
        std::reverse(objects.begin(), objects.end());
    }
}

void CountPanel::ChangeCount(int newValue) {
    switch (behaviour) {
        case Behaviour::SetActive:
            ChangeCount_SetActive(newValue);
            break;
        case Behaviour::ChangeColor:
            ChangeCount_ChangeColor(newValue);
            break;
        case Behaviour::ChangeSprite:
            ChangeCount_ChangeSprite(newValue);
            break;
        case Behaviour::SpawnActive:
            ChangeCount_SpawnActive(newValue);
            break;
    }
    // Comes after the display, so handlers find the row already updated. It fires on each call at
    // zero, not only when the count first gets there.
    if (newValue <= 0) {
        actionZero.Invoke();
    }
}

void CountPanel::ChangeCount_SetActive(int /*newValue*/) {
    // The argument is unused and the stored count decides. With a count of 3, objects 0, 1 and 2
    // are on and object 3 onwards is off.
    const int shown = countValue.Value();
    ForEachObject(objects,
                  [shown](int i, Platform::GameObject& object) { object.SetActive(i < shown); });
}

void CountPanel::ChangeCount_ChangeColor(int /*newValue*/) {
    const int shown = countValue.Value();
    ForEachObject(objects, [&](int i, Platform::GameObject& object) {
        const Platform::Color color = i < shown ? colorOn : colorOff;
        // An object may carry either component, both or neither; whichever is found gets the
        // colour.
        if (auto* renderer = object.GetComponent<Platform::SpriteRenderer>()) {
            renderer->color = color;
        }
        if (auto* image = object.GetComponent<Platform::Image>()) {
            image->color = color;
        }
    });
}

void CountPanel::ChangeCount_ChangeSprite(int /*newValue*/) {
    const int shown = countValue.Value();
    ForEachObject(objects, [&](int i, Platform::GameObject& object) {
        const Platform::Sprite* sprite = i < shown ? spriteOn : spriteOff;
        if (auto* renderer = object.GetComponent<Platform::SpriteRenderer>()) {
            renderer->sprite = sprite;
        }
        if (auto* image = object.GetComponent<Platform::Image>()) {
            image->sprite = sprite;
        }
    });
}

void CountPanel::ChangeCount_SpawnActive(int newValue) {
    // Walks backwards, so an erase shifts only entries already checked. Dead entries must go
    // before the growth step, because it compares the list's size with the maximum and would count
    // them as present.
    for (std::size_t i = objects.size(); i-- > 0;) {
        const Platform::GameObject* object = objects[i].get();
        if (!object || object->destroying()) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!parent) {
        parent = gameObject();
    }
    Platform::Scene* owner = gameObject() ? gameObject()->scene() : nullptr;
    // NOTE: without a template (or a scene) the row cannot grow; it is shown as it is.
    if (objectTemplate && owner) {
        // The row grows here but is not cut when it is longer than the maximum. With 3 live
        // objects and a maximum of 5, two clones are added with the suffixes (1) and (2); the
        // numbering starts again on each call.
        int made = 0;
        while (static_cast<int>(objects.size()) < countValue.MaxValue()) {
            Platform::GameObject* clone = owner->Instantiate(*objectTemplate, parent);
            ++made;
            clone->name(objectTemplate->name() + " (" + std::to_string(made) + ")");
            objects.emplace_back(clone);
        }
    }
    // Here the argument decides what is on, not the stored count as in the other three routines.
    ForEachObject(objects, [newValue](int i, Platform::GameObject& object) {
        object.SetActive(i < newValue);
    });
    onChangeCountObjects.Invoke();
}

// Compares with the count seen by the last call that found a change. The other setters leave
// oldCount alone, so a change made through them is picked up here as well.
void CountPanel::OnValidate() {
    if (countValue.Value() == oldCount) {
        return;
    }
    // Passes a value edited by hand through the setter. The result is what oldCount takes below,
    // so the same edit is not handled again next time.
    countValue.Value(countValue.Value());
    ChangeCount(countValue.Value());
    ChangeCount(countValue.Value());
    oldCount = countValue.Value();
}

void CountPanel::OnCloned(const Platform::CloneMap& map) {
    for (auto& object : objects) {
        object = Platform::WeakRef<Platform::GameObject>(map.Remap(object.get()));
    }
    objectTemplate = map.Remap(objectTemplate);
    parent = map.Remap(parent);
}

}  // namespace Orvel::Core::UIControls
