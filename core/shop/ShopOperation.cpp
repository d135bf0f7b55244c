/*
 * Turns the answer of a catalogue entry's `check` into one of two events, `onTrue` or `onFalse`.
 * Three routes meet in Evaluate: the frame update, the timed sequence and a direct Check call. Of
 * these, the direct call alone can pass `useMoney` on as leave to pay.
 */
#include "core/shop/ShopOperation.h"

#include "core/shop/ShopItemData.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core::ShopSystem {

void ShopOperation::Awake() {
    if (typeCheck == TypeCheck::timed) {
        StartTimedCheck();
    }
}

void ShopOperation::Update() {
    // A shown state must never drain money, so the frame check never pays.
    if (typeCheck == TypeCheck::update && shopItemData) {
        Evaluate(false);
    }
}

void ShopOperation::StartTimedCheck() {
    StartSequence(TimedCheck());
}

void ShopOperation::Check() {
    if (!shopItemData) {
        Platform::Log::Warning("ShopOperation: no catalogue entry to check");
        return;
    }
    Evaluate(useMoney);
}

void ShopOperation::Evaluate(bool pay) {
    if (shopItemData->check(pay)) {
        onTrue.Invoke();
    } else {
        onFalse.Invoke();
    }
}

Platform::Sequence ShopOperation::TimedCheck() {
    for (;;) {
        // Tested on each round, so an entry assigned after the sequence began is picked up at the
        // next interval.
        if (shopItemData) {
            Evaluate(false);
        }
        co_await Platform::Wait::Seconds{checkInterval};
    }
}

void ShopOperation::OnCloned(const Platform::CloneMap& map) {
    costText = map.Remap(costText.get());
}

}  // namespace Orvel::Core::ShopSystem
