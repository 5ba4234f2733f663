#pragma once

#include <cmath>
#include <vector>

// What may leave an audio block: a finite number that is zero or normal.
inline bool isCleanSample (float x)
{
    return std::isfinite (x) && (x == 0.0f || std::isnormal (x));
}

// Index of the first sample that is not clean, or -1.
inline int firstUncleanSample (const std::vector<float>& block)
{
    for (size_t i = 0; i < block.size(); ++i)
        if (! isCleanSample (block[i]))
            return (int) i;
    return -1;
}
