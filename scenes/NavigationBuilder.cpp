#include "scenes/NavigationBuilder.h"

#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"

namespace ZoneControl::Scenes::Builders {

void Navigation(InterfaceKit& /*kit*/, InterfaceParts& /*ui*/, GameScene& /*scene*/) {}

}  // namespace ZoneControl::Scenes::Builders
