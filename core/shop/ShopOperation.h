#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Sequence.h"
#include "platform/WeakRef.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

class ShopItemData;

// Reports whether one catalogue entry can be had now, on demand, every frame or at intervals.
class ShopOperation : public Platform::Component {
public:
    enum class TypeCheck : std::int32_t { none = 0, update = 1, timed = 2 };

    bool useMoney = false;
    Platform::WeakRef<Platform::Text> costText;
    TypeCheck typeCheck = TypeCheck::none;
    float checkInterval = 1.0f;
    Platform::EventHook<> onTrue;
    Platform::EventHook<> onFalse;
    // A catalogue entry owned by the shop.
    ShopItemData* shopItemData = nullptr;

    // Runs the check at once and then every `checkInterval` seconds while this lives; each
    // call starts a sequence of its own.
    void StartTimedCheck();
    // With `useMoney` an affordable money entry is paid for.
    void Check();

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Evaluate(bool pay);
    Platform::Sequence TimedCheck();
};

}  // namespace Orvel::Core::ShopSystem
