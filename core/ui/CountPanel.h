#pragma once

#include <cstdint>
#include <vector>

#include "core/ui/IntRange.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
class Slider;
struct Sprite;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// A bounded count shown as a row of objects: object i stands for count position i.
class CountPanel : public Platform::Component {
public:
    enum class Behaviour : std::int32_t {
        SetActive = 0,
        ChangeColor = 1,
        ChangeSprite = 2,
        SpawnActive = 3,
    };

    CountPanel() = default;
    // A copy keeps the fields; the setup aid's memory starts afresh.
    CountPanel(const CountPanel& other) = default;

    Helps::IntRange countValue;

private:
    int oldCount = 5;

public:
    Behaviour behaviour = Behaviour::SetActive;
    // Objects destroyed elsewhere read as null and are skipped.
    std::vector<Platform::WeakRef<Platform::GameObject>> objects;
    Platform::Color colorOn = Platform::Color::White();
    Platform::Color colorOff = Platform::Color::White();
    const Platform::Sprite* spriteOn = nullptr;
    const Platform::Sprite* spriteOff = nullptr;
    Platform::GameObject* objectTemplate = nullptr;
    Platform::GameObject* parent = nullptr;  // the panel itself when not set
    Platform::EventHook<> actionZero;
    Platform::EventHook<> onChangeCountObjects;

    int count() const { return countValue.Value(); }
    void count(int value);
    int countMax() const { return countValue.MaxValue(); }
    void countMax(int value);

    void SetCount(int count);
    void SetCount(const Platform::Slider* slider);
    // Outside 0 ... maximum nothing happens: no clamping.
    void AddCount(int count);
    void ResetCountMax();
    void ResetCountZero();
    void RefreshMax();
    // A missing `spriteOff` becomes `spriteOn`.
    void SetSprites(const Platform::Sprite* spriteOn, const Platform::Sprite* spriteOff);
    void AddChildren(bool invert);

    void ChangeCount(int newValue);
    void ChangeCount_SetActive(int newValue);
    void ChangeCount_ChangeColor(int newValue);
    void ChangeCount_ChangeSprite(int newValue);
    void ChangeCount_SpawnActive(int newValue);

    // Setup aid: shows a count edited by hand (a debug tool or a scene builder).
    void OnValidate();

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::UIControls
