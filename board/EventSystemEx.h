#pragma once

namespace Orvel::MultiMap {

// Pointer questions the board asks of the interface event system.
class EventSystemEx {
public:
    // True when one of the current touches is over an interface element, asked finger by
    // finger in touch order. A mouse pointer alone never counts; no event system, no hit.
    static bool IsPointerOverInterface();
};

}  // namespace Orvel::MultiMap
