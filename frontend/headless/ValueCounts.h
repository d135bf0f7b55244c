#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace ZoneControl::Frontend::Headless {

// How often each whole number was seen: enough for the exact mean, median and range of a run's
// turns or scores, in memory that grows with the distinct values, never with their number.
class ValueCounts {
public:
    struct Spread {
        double mean = 0.0;
        double median = 0.0;  // the middle value, or the mean of the middle two
        int min = 0;
        int max = 0;
    };

    void Add(int value) { ++counts_[value]; }
    void Merge(const ValueCounts& other);

    std::int64_t total() const;
    std::size_t distinct() const { return counts_.size(); }
    // All zeros when nothing was counted.
    Spread spread() const;

private:
    // The value at `rank` (from 0) of the values in order.
    int At(std::int64_t rank) const;

    std::map<int, std::int64_t> counts_;
};

}  // namespace ZoneControl::Frontend::Headless
