/*
 * Keeps the music step callable with an empty body, leaving its three arguments untouched.
 */
#include "scenes/MusicBuilder.h"

#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"

namespace ZoneControl::Scenes::Builders {

void Music(InterfaceKit& /*kit*/, InterfaceParts& /*ui*/, GameScene& /*game*/) {}

}  // namespace ZoneControl::Scenes::Builders
