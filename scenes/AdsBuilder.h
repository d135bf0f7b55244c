#pragma once

namespace Orvel::Core {
class AdsShop;
}

namespace Orvel::Core::AdsSystem {
class AdsController;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The advert facade, kept across scene loads, with its stand-in adverts. No advert network is
// linked, so nothing shows them.
Orvel::Core::AdsSystem::AdsController* Adverts(InterfaceKit& kit);

// The scene's advert broker, which answers every request with a diagnostic line, and the
// screen rules that ask it: every third hiding of the match screen. The broker hooks itself
// to the state machine and the shop on its first frame; its item manager delivers the shop's
// items and advert rewards.
Orvel::Core::AdsShop* AdvertBroker(InterfaceKit& kit, const InterfaceParts& ui);

}  // namespace ZoneControl::Scenes::Builders
