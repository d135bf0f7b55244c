/*
 * Finds a text, its own object's if none is wired, and hands it to Shop, which writes the money
 * there at once and on later changes.
 */
#include "core/shop/MoneyText.h"

#include "core/shop/Shop.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core::ShopSystem {

void MoneyText::Awake() {
    if (!text) {
        text = GetComponent<Platform::Text>();
    }
    if (!text) {
        Platform::Log::Warning("MoneyText: no text to show the money on");
        return;
    }
    Shop::RegisterMoneyText(text);
}

void MoneyText::OnCloned(const Platform::CloneMap& map) {
    text = map.Remap(text);
}

}  // namespace Orvel::Core::ShopSystem
