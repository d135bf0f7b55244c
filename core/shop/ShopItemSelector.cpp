/*
 * Keeps three buttons in step with the item a carousel shows, and stores which item is selected.
 * Moves and selections go out through `events`, whose listeners drive the carousels; Refresh then
 * turns the id shown into a catalogue entry and InitButton rebuilds the buttons for it. The click
 * listeners made there lead back to Set or to a purchase, and both end in another Refresh. Wiring
 * happens once, while the subscription to the shop's success event lasts from enabling to
 * disabling.
 */
#include "core/shop/ShopItemSelector.h"

#include <string>

#include "core/PlayerData.h"
#include "core/StateButton.h"
#include "core/shop/Shop.h"
#include "core/shop/ShopButton.h"
#include "core/shop/ShopItemData.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core::ShopSystem {
namespace {

// The carousel on `object` with the component that carries it; `self` is never its own.
std::pair<IShopSelectable*, Platform::Component*> FindSelectable(const Platform::GameObject* object,
                                                                 const Platform::Component* self) {
    if (!object) {
        return {nullptr, nullptr};
    }
    for (const auto& component : object->components()) {
        // The selector is an IShopSelectable too. Found on its own object, it would be wired to
        // its own events, and Next would invoke onNext, which would call Next again without end.
        if (component.get() == self || component->destroying()) {
            continue;
        }
        if (auto* found = dynamic_cast<IShopSelectable*>(component.get())) {
            // The interface pointer cannot tell whether its object still exists, so the component
            // goes along with it for a weak reference to watch.
            return {found, component.get()};
        }
    }
    return {nullptr, nullptr};
}

// A listener that reaches the carousel only while it exists.
template <class Call>
auto OnCarousel(const Platform::GameObject* object, const Platform::Component* self, Call call) {
    // The lookup happens once, when the listener is made; giving `selectable` another object later
    // does not redirect it.
    auto [found, owner] = FindSelectable(object, self);
    Platform::WeakRef<Platform::Component> alive(owner);
    return [found = found, alive, call](auto... args) {
        if (alive.get()) {
            call(*found, args...);
        }
    };
}

void ShowCost(Platform::Button* button, const std::string& cost) {
    if (auto* text = button->GetComponentInChildren<Platform::Text>(true)) {
        text->text = cost;
    }
}

}  // namespace

int ShopItemSelector::savedID() const {
    return PlayerData::GetInt(prefsKey, 0);
}

// With `prefsKey` "Item" and id 2 this gives "Item2", which must match a catalogue name exactly.
// Without a carousel the id counts as 0, giving "Item0".
std::string ShopItemSelector::itemName() const {
    return prefsKey + std::to_string(currentID());
}

IShopSelectable* ShopItemSelector::iss() const {
    // The raw pointer is good only while its owner lives, so the two are tested together and set
    // together.
    if (_iss && _issOwner.get()) {
        return _iss;
    }
    // Cleared before the search, so a failed lookup leaves no pointer to a destroyed carousel. A
    // failure is not remembered: the next call searches again.
    _iss = nullptr;
    if (!selectable) {
        return nullptr;
    }
    auto [found, owner] = FindSelectable(selectable, this);
    if (!found) {
        Platform::Log::Warning("ShopItemSelector: " + selectable->name() +
                               " carries no selectable carousel");
        return nullptr;
    }
    _iss = found;
    _issOwner = Platform::WeakRef<Platform::Component>(owner);
    return _iss;
}

int ShopItemSelector::currentID() const {
    IShopSelectable* carousel = iss();
    return carousel ? carousel->currentID() : 0;
}

// Moves the carousel only: nothing is stored, no event is raised here and the buttons stay as they
// are until Refresh.
void ShopItemSelector::currentID(int value) {
    if (IShopSelectable* carousel = iss()) {
        carousel->currentID(value);
    }
}

void ShopItemSelector::Awake() {
    InitSelectables();
}

void ShopItemSelector::OnEnable() {
    // Must come before Refresh, which names the entry by the id the carousel shows. An item that
    // was only browsed to gives way to the stored selection here.
    currentID(savedID());
    Refresh();
    Subscribe();
}

void ShopItemSelector::OnDisable() {
    Unsubscribe();
}

// Does the work of Awake and OnEnable on request. Repeating it adds no second set of listeners:
// the wiring has its flag, and Subscribe first drops the earlier subscription.
void ShopItemSelector::Init() {
    InitSelectables();
    currentID(savedID());
    Refresh();
    Subscribe();
}

void ShopItemSelector::InitSelectables() {
    // A second pass would double the listeners, and one Next would then move the carousel by two.
    // The flag is set whatever was found, so the carousels have to be in place before the first
    // call.
    if (selectableInited) {
        return;
    }
    if (FindSelectable(selectable, this).first) {
        events.onNext.AddListener(
            OnCarousel(selectable, this, [](IShopSelectable& carousel) { carousel.Next(); }));
        events.onPrevious.AddListener(
            OnCarousel(selectable, this, [](IShopSelectable& carousel) { carousel.Previous(); }));
        events.onSet.AddListener(OnCarousel(
            selectable, this, [](IShopSelectable& carousel, int id) { carousel.Set(id); }));
    }
    for (Platform::GameObject* other : otherSelectable) {
        if (FindSelectable(other, this).first) {
            events.onSet.AddListener(OnCarousel(
                other, this, [](IShopSelectable& carousel, int id) { carousel.Set(id); }));
        }
    }
    selectableInited = true;
}

void ShopItemSelector::Subscribe() {
    Unsubscribe();
    Shop* shop = Shop::instance();
    if (!shop) {
        Platform::Log::Warning("ShopItemSelector: there is no shop in the scene");
        return;
    }
    // This listener holds a bare `this`, unlike the button listeners with their weak references,
    // so it depends on Unsubscribe to take it away.
    successId_ = shop->onSuccessOperation.AddListener([this] { Refresh(); });
    subscribedShop_ = Platform::WeakRef<Shop>(shop);
}

void ShopItemSelector::Unsubscribe() {
    // The id has meaning only for the shop that issued it, hence the remembered shop and not the
    // current instance. An id of 0 means no subscription, which makes a repeated call harmless.
    if (Shop* shop = subscribedShop_.get(); shop && successId_ != 0) {
        shop->onSuccessOperation.RemoveListener(successId_);
    }
    successId_ = 0;
    subscribedShop_ = {};
}

void ShopItemSelector::Next() {
    if (debugLog) {
        Platform::Log::Info("Next");
    }
    // The carousel moves inside the event, so Refresh has to follow it to see the new id. Browsing
    // stores nothing; only Set does.
    events.onNext.Invoke();
    Refresh();
}

void ShopItemSelector::Previous() {
    if (debugLog) {
        Platform::Log::Info("Previous");
    }
    events.onPrevious.Invoke();
    Refresh();
}

void ShopItemSelector::Set(int id) {
    if (debugLog) {
        Platform::Log::Info("Set" + std::to_string(id));
    }
    currentID(id);
    // Stores the id the carousel reports after the move. This comes before Refresh because
    // InitButton hides the select button by comparing the id shown with the stored one.
    PlayerData::SetInt(prefsKey, currentID());
    events.onSet.Invoke(id);
    Refresh();
}

void ShopItemSelector::Refresh() {
    ShopItemData* entry = Shop::GetShopItemData(itemName());
    if (!entry) {
        Platform::Log::Error("ShopItemSelector: no catalogue entry " + itemName());
        return;
    }
    InitButton(entry);
}

// InitButton reads "" as "can be selected", so the text also decides which button appears. A watch
// entry of cost 3 gives "1/3" after one advert and "" after three; a money entry of cost 0 gives
// "" at once.
std::string ShopItemSelector::GetCostString(const ShopItemData& entry) {
    if (entry.bought()) {
        return "";
    }
    switch (entry.payType) {
        case PayType::watch: {
            const int watched = Shop::GetCountWatch(entry.name);
            return watched < entry.cost ? std::to_string(watched) + "/" + std::to_string(entry.cost)
                                        : "";
        }
        case PayType::money:
            return entry.cost > 0 ? std::to_string(entry.cost) : "";
        default:
            return "";
    }
}

void ShopItemSelector::InitButton(ShopItemData* entry) {
    if (!entry) {
        return;
    }
    const std::string cost = GetCostString(*entry);
    if (debugLog) {
        Platform::Log::Info("Item " + entry->name + " cost " + std::to_string(entry->cost));
        Platform::Log::Info("costString = " + cost);
    }
    // Each Refresh adds click listeners again. Without this clearing, one press after three
    // refreshes would run three purchases. Listeners that other code put on these buttons go as
    // well.
    for (Platform::Button* button : {btnBuyMoney, btnBuyWatch}) {
        if (button) {
            button->onClick.RemoveAllListeners();
        }
    }
    Platform::Button* shown = nullptr;
    if (cost.empty()) {
        if (btnBuyMoney) {
            SetActive(btnBuyMoney->gameObject(), false);
        }
        if (btnBuyWatch) {
            SetActive(btnBuyWatch->gameObject(), false);
        }
        if (btnSelect) {
            // The item already selected needs no select button, so with 2 stored and 2 shown all
            // three are hidden.
            SetActive(btnSelect->gameObject(), currentID() != savedID());
            btnSelect->onClick.RemoveAllListeners();
            btnSelect->onClick.AddListener([self = Platform::WeakRef<ShopItemSelector>(this)] {
                if (ShopItemSelector* live = self.get()) {
                    // The id is read at the press, not when the listener is made.
                    live->Set(live->currentID());
                }
            });
            if (auto* stateButton = btnSelect->GetComponent<StateButton>()) {
                Platform::WeakRef<StateButton> target(stateButton);
                btnSelect->onClick.AddListener([target] {
                    if (StateButton* live = target.get()) {
                        live->Activate();
                    }
                });
            }
        }
    } else if (entry->payType == PayType::watch) {
        if (btnSelect) {
            SetActive(btnSelect->gameObject(), false);
        }
        if (btnBuyMoney) {
            SetActive(btnBuyMoney->gameObject(), false);
        }
        shown = btnBuyWatch;
    } else {
        if (btnSelect) {
            SetActive(btnSelect->gameObject(), false);
        }
        if (btnBuyWatch) {
            SetActive(btnBuyWatch->gameObject(), false);
        }
        shown = btnBuyMoney;
    }
    // Still null when the button for this pay type is not assigned in the scene; the entry then
    // shows no price.
    if (shown) {
        SetActive(shown->gameObject(), true);
        ShowCost(shown, cost);
    }
    // Both buttons get the entry, even the hidden one, so neither keeps the item shown before.
    InitBuyButton(btnBuyMoney, entry, "shopButtonMoney");
    InitBuyButton(btnBuyWatch, entry, "shopButtonWatch");
}

// `line` is kept as a bare pointer by the click listener, so it must outlive the button's use of
// it; the callers pass string literals. A button without a ShopButton is left without a listener.
void ShopItemSelector::InitBuyButton(Platform::Button* button, ShopItemData* entry,
                                     const char* line) {
    ShopButton* shopButton = button ? button->GetComponent<ShopButton>() : nullptr;
    if (!shopButton) {
        return;
    }
    shopButton->SetData(entry);
    Platform::WeakRef<ShopButton> target(shopButton);
    button->onClick.AddListener([self = Platform::WeakRef<ShopItemSelector>(this), target, line] {
        ShopItemSelector* selector = self.get();
        if (!selector) {
            return;
        }
        if (selector->debugLog) {
            Platform::Log::Info(line);
        }
        // The price, the item and the selection the button's action makes are one change: a
        // kill or a full disk between them must not give the item unpaid or take the price
        // for nothing.
        const bool saved = PlayerData::Transact([&] {
            if (ShopButton* live = target.get()) {
                live->Buy();
            }
        });
        if (!saved) {
            // The money counted down for the purchase is the stored one again.
            Shop::UpdateMoney();
        }
        // The buy may have destroyed the selector.
        if ((selector = self.get())) {
            if (!saved) {
                // The carousel shows again what is stored, its mark of the selection too.
                selector->currentID(selector->currentID());
            }
            selector->Refresh();
            // Raised last, when the money, the carousel and the buttons have been brought back to
            // the stored state.
            if (!saved) {
                selector->onNotSaved.Invoke();
            }
        }
    });
}

void ShopItemSelector::SetActive(Platform::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void ShopItemSelector::OnCloned(const Platform::CloneMap& map) {
    selectable = map.Remap(selectable);
    for (Platform::GameObject*& other : otherSelectable) {
        other = map.Remap(other);
    }
    btnSelect = map.Remap(btnSelect);
    btnBuyMoney = map.Remap(btnBuyMoney);
    btnBuyWatch = map.Remap(btnBuyWatch);
    // The copy wires and subscribes itself.
    selectableInited = false;
    // The original's carousel may well be alive, so iss() would go on returning it and the copy
    // would drive the wrong one.
    _iss = nullptr;
    _issOwner = {};
    // With the original's id and shop still here, the copy's first Subscribe would begin by
    // removing the original's listener.
    successId_ = 0;
    subscribedShop_ = {};
}

}  // namespace Orvel::Core::ShopSystem
