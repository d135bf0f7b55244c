#pragma once

namespace Orvel::Core::ShopSystem {

// Something that shows one item of a row at a time, so selectors can drive one another.
class IShopSelectable {
public:
    virtual ~IShopSelectable() = default;

    virtual int currentID() const = 0;
    virtual void currentID(int value) = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual void Set(int id) = 0;
};

}  // namespace Orvel::Core::ShopSystem
