#pragma once

#include <algorithm>
#include <vector>

namespace dsp
{
// Zeroes a buffer and returns its size in bytes, for the clear budgets that
// the shifters count.
template <class T>
long long clearCounted (std::vector<T>& values)
{
    std::fill (values.begin(), values.end(), T {});
    return (long long) (values.size() * sizeof (T));
}
} // namespace dsp
