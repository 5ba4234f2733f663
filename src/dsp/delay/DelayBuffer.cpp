/*
 * Sizes and zeroes the two channels of a delay line, and folds far read positions back into its
 * length.
 */
#include "dsp/delay/DelayBuffer.h"

#include <algorithm>

void DelayBuffer::setLength (double samples)
{
    // A NaN fails the comparison and gives 1, so it never reaches the cast.
    const int n = samples >= 1.0 ? (int) std::min (samples, (double) maxLength) : 1;
    for (auto* channel : { &left, &right })
    {
        if ((size_t) n > channel->capacity())
            std::vector<double>().swap (*channel);
        channel->assign ((size_t) n, 0.0);
    }
    length = n;
    fresh = n;
    if (writeIndex >= n)
        writeIndex = 0;
}

void DelayBuffer::clear()
{
    std::fill (left.begin(), left.end(), 0.0);
    std::fill (right.begin(), right.end(), 0.0);
    clearedSlots += (long long) (left.size() + right.size());
    fresh = length;
}

float DelayBuffer::wrapFar (float p) const
{
    const float n = (float) length;
    if (! std::isfinite (p))
        return 0.0f;
    // fmod keeps the sign: with n = 10, -13 becomes -3, then 7.
    p = std::fmod (p, n);
    if (p < 0.0f)
        p += n;
    // Rounding can still land on n itself.
    return p < n ? p : 0.0f;
}
