#pragma once

#include "platform/Component.h"

namespace Orvel::Core {

// A placeholder component kept so scenes that carry it still load; it does nothing.
class TestCompression : public Platform::Component {};

}  // namespace Orvel::Core
