#pragma once

#include <array>
#include <functional>

#include "core/shop/IShopSelectable.h"
#include "platform/Component.h"

namespace Platform {
struct Sprite;
class Image;
class Text;
}  // namespace Platform

namespace ZoneControl::Scenes::Builders {

// The dice face sets one at a time, for the shop's selector: two faces of the set shown and
// its name. Stepping wraps at either end.
class ShopDiceCarousel : public Platform::Component,
                         public Orvel::Core::ShopSystem::IShopSelectable {
public:
    std::array<Platform::Image*, 2> faces{};
    Platform::Text* title = nullptr;
    // Shown with the set in use, where the selector offers no button.
    Platform::Text* inUse = nullptr;
    // The face `value` (1 to 6) of `set`; set by the scene.
    std::function<const Platform::Sprite*(int set, int value)> face;

    int currentID() const override { return current_; }
    void currentID(int value) override;
    void Next() override;
    void Previous() override;
    void Set(int id) override;

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Show();

    int current_ = 0;
};

}  // namespace ZoneControl::Scenes::Builders
