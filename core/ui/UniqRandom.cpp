#include "core/ui/UniqRandom.h"

#include <algorithm>
#include <utility>

#include "core/ui/PlatformRandomSource.h"
#include "platform/Log.h"

namespace Orvel::Core::Helps {

UniqRandom::UniqRandom(int length) : length(length) {
    list.reserve(length > 0 ? static_cast<std::size_t>(length) : 0);
    for (int value = 0; value < length; ++value) {
        list.push_back(value);
    }
}

UniqRandom::UniqRandom(int length, std::vector<int> list) : length(length), list(std::move(list)) {}

int UniqRandom::GetUniqID() {
    PlatformRandomSource random;
    return GetUniqID(random);
}

int UniqRandom::GetUniqID(::ZoneControl::Model::RandomSource& random) {
    if (list.empty()) {
        Platform::Log::Warning("UniqRandom: nothing to draw from, the list is empty");
        return -1;
    }
    std::vector<int> available;
    available.reserve(list.size());
    for (int value : list) {
        if (std::find(used.begin(), used.end(), value) == used.end()) {
            available.push_back(value);
        }
    }
    if (available.empty()) {
        // NOTE: a caller drew more values than the list holds; repeating a value is safer for
        // callers that index with it than a value outside the list.
        Platform::Log::Warning("UniqRandom: every value has been drawn, starting over");
        Clear();
        available = list;
    }
    const int index = random.Range(0, static_cast<int>(available.size()));
    const int value = available[static_cast<std::size_t>(index)];
    used.push_back(value);
    return value;
}

void UniqRandom::Clear() {
    used = std::vector<int>();
}

}  // namespace Orvel::Core::Helps
