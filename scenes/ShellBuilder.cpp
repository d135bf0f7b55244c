#include "scenes/ShellBuilder.h"

#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"

namespace ZoneControl::Scenes::Builders {

void Shell(InterfaceKit& /*kit*/, InterfaceParts& /*ui*/, GameScene& /*game*/) {}

}  // namespace ZoneControl::Scenes::Builders
