/*
 * Finds the offset at which a candidate run lies closest to a context, by the smallest sum of
 * absolute differences. A stride of 1 sums each offset in full; a larger one thins both runs into
 * the member buffers, ranks offsets on the step, then refines around the winner. Those buffers are
 * filled without a size check, so setCapacity has to come first and be large enough.
 */
#include "dsp/pitch/SpliceSearch.h"

#include "dsp/core/LaneSum.h"

#include <algorithm>
#include <cmath>
#include <limits>

void SpliceSearch::setCapacity (int longestContext, int longestCandidates)
{
    coarseContext.assign ((size_t) std::max (1, longestContext), 0.0f);
    coarseCandidates.assign ((size_t) std::max (1, longestCandidates), 0.0f);
}

SpliceSearch::Match SpliceSearch::match (const float* candidate, const float* ctx, int length, int bound, int stride)
{
    int best = 0;
    float most = 0.0f;
    if (bound <= 0 || length <= 0)
        return {};
    const int step = std::max (1, stride);
    const auto difference = [] (float a, float b) { return std::abs (a - b); };
    float least = std::numeric_limits<float>::infinity();
    const auto consider = [&] (float e, int offset) {
        // A NaN sum fails both comparisons, so it changes neither the maximum nor the best offset.
        most = std::max (most, e);
        if (e <= least)
        {
            least = e;
            best = offset;
        }
    };
    if (step == 1)
    {
        for (int o = 0; o < bound; ++o)
            consider (dsp::laneSum (candidate + o, ctx, length, difference), o);
    }
    else
    {
        // The coarse pass reads only every step-th sample of both, at offsets
        // on the step: taken apart first, its sums run over adjacent samples.
        const int terms = (length + step - 1) / step;
        const int offsets = (bound + step - 1) / step;
        // Length 10, bound 10 and stride 4 give 3 terms, 3 offsets and 5 thinned candidates, the
        // last from candidate[16].
        const int needed = offsets + terms - 1;
        for (int q = 0; q < needed; ++q)
            coarseCandidates[(size_t) q] = candidate[q * step];
        for (int b = 0; b < terms; ++b)
            coarseContext[(size_t) b] = ctx[b * step];
        for (int a = 0; a < offsets; ++a)
            consider (dsp::laneSum (coarseCandidates.data() + a, coarseContext.data(), terms, difference), a * step);

        // Every offset around it in full; the coarse minimum carries over.
        const int from = std::max (best - step + 1, 0), to = std::min (best + step, bound);
        // A coarse best of 4 with step 4 and bound 10 tries offsets 1 to 7.
        for (int o = from; o < to; ++o)
            consider (dsp::laneSum (candidate + o, ctx, length, difference), o);
    }
    return { best, least, most };
}
