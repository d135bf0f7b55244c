/*
 * Walks a map sorted by value to get totals, ranks and spreads; the rank lookup and both ends of
 * the range rely on that ascending order.
 */
#include "frontend/headless/ValueCounts.h"

namespace ZoneControl::Frontend::Headless {

void ValueCounts::Merge(const ValueCounts& other) {
    for (const auto& [value, count] : other.counts_) {
        counts_[value] += count;
    }
}

std::int64_t ValueCounts::total() const {
    std::int64_t total = 0;
    for (const auto& [value, count] : counts_) {
        total += count;
    }
    return total;
}

// Takes each count off the rank until the rank falls inside one: with 5 seen twice and 8 three
// times, rank 3 becomes 1 and gives 8. A rank past the end gives the largest value.
int ValueCounts::At(std::int64_t rank) const {
    for (const auto& [value, count] : counts_) {
        if (rank < count) {
            return value;
        }
        rank -= count;
    }
    return counts_.empty() ? 0 : counts_.rbegin()->first;
}

ValueCounts::Spread ValueCounts::spread() const {
    Spread spread;
    const std::int64_t count = total();
    if (count == 0) {
        return spread;
    }
    // The sum is whole, so it stays exact in a double until far past any run's length.
    long long sum = 0;
    for (const auto& [value, times] : counts_) {
        sum += static_cast<long long>(value) * times;
    }
    spread.min = counts_.begin()->first;
    spread.max = counts_.rbegin()->first;
    spread.mean = static_cast<double>(sum) / static_cast<double>(count);
    const std::int64_t middle = count / 2;
    // For 3, 3, 5 and 9 the middle is 2, so ranks 1 and 2 give 3 and 5, and the median is 4.
    spread.median =
        count % 2 == 1 ? At(middle) : (static_cast<double>(At(middle - 1)) + At(middle)) / 2.0;
    return spread;
}

}  // namespace ZoneControl::Frontend::Headless
