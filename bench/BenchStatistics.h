#pragma once

// The middle of a benchmark's runs: the mean of the two middle figures for an even count, 0 for none.
#include <algorithm>
#include <vector>

namespace bench
{

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace bench
