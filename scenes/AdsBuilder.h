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
// to the state machine on its first frame; the scene has no shop for it to serve.
Orvel::Core::AdsShop* AdvertBroker(InterfaceKit& kit, const InterfaceParts& ui);

}  // namespace ZoneControl::Scenes::Builders
