#pragma once

namespace Orvel::Core::AdsSystem {
class AdsController;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;

// The advert facade, kept across scene loads, with its stand-in adverts. No advert network is
// linked, so nothing shows them.
Orvel::Core::AdsSystem::AdsController* Adverts(InterfaceKit& kit);

}  // namespace ZoneControl::Scenes::Builders
