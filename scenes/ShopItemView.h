#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {
class ShopButton;
}

namespace ZoneControl::Scenes::Builders {

struct ShopEntry;

// One row of the shop's grid: the item's picture and name, what it costs or whether it is
// owned, and the button that buys, watches for, exchanges or uses it. The grid fills in the
// item's name on the row's ShopItem; the row follows it.
class ShopItemView : public Platform::Component {
public:
    Platform::Image* picture = nullptr;
    Platform::Text* title = nullptr;
    Platform::Text* status = nullptr;
    Platform::Button* action = nullptr;
    Platform::Text* actionLabel = nullptr;
    Orvel::Core::ShopSystem::ShopButton* shopButton = nullptr;
    // Outside the row, shared by every row: why a purchase was refused.
    Platform::Text* message = nullptr;
    // Shows the item's look on the row's picture; set by the scene.
    std::function<void(const ShopEntry&, Platform::Image&)> showLook;
    // Makes an owned item the one in use (themes); set by the scene.
    std::function<void(const ShopEntry&)> use;
    std::function<bool(const ShopEntry&)> inUse;

    const ShopEntry* entry() const;
    void Refresh();
    // The row's button: buys, asks for an advert, exchanges or uses the item.
    void Act();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Say(const std::string& key);

    // The player tapped a price they cannot pay: the row shows how many coins are missing, at
    // the balance it last showed, until the balance covers it.
    bool coinsRefused_ = false;
    int shownMoney_ = 0;

    Platform::HookSubscription<> press_;
    Platform::HookSubscription<> refreshed_;
    Platform::HookSubscription<> language_;
};

}  // namespace ZoneControl::Scenes::Builders
