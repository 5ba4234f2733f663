#pragma once

namespace dsp
{
// The sum over j < count of term (x[j], y[j]), in sixteen independent partial
// sums added pairwise at the end, so the additions do not wait on each other
// (and the compiler may run them side by side). The order of the additions
// is fixed: the same inputs give the same bits.
template <class Term>
inline float laneSum (const float* x, const float* y, int count, Term term)
{
    constexpr int lanes = 16;
    float partial[lanes] {};
    int j = 0;
    for (; j + lanes <= count; j += lanes)
        for (int k = 0; k < lanes; ++k)
            partial[k] += term (x[j + k], y[j + k]);
    for (int width = lanes / 2; width > 0; width /= 2)
        for (int k = 0; k < width; ++k)
            partial[k] += partial[k + width];
    float sum = partial[0];
    for (; j < count; ++j)
        sum += term (x[j], y[j]);
    return sum;
}
} // namespace dsp
