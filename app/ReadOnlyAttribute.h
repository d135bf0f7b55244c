#pragma once

namespace Orvel::Core {

// Marks a field the scene editor shows read-only. No effect at run time.
struct ReadOnlyAttribute {};

}  // namespace Orvel::Core
