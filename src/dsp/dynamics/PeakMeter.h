#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A level meter that jumps to each peak (held to full scale) and falls by 6 dB
// every half second, read once a block. The block is reduced at once: each
// sample's level times the fall over its distance from the block end, the
// largest of those and of the previous reading fallen over the whole block.
// That differs from stepping sample by sample only where a level between the
// reading and its one-step fall would have been passed over: by less than one
// step's fall (3e-5 at 48 kHz).
//
// prepare allocates (message thread); process never does. A non-finite sample
// is passed over.
class PeakMeter
{
public:
    void prepare (double sampleRate, int maxBlockSize)
    {
        const int size = std::max (1, maxBlockSize);
        decay = std::pow (2.0f, -1.0f / (0.5f * (float) sampleRate));
        // weights[j] = decay^(size - 1 - j): the block of n samples uses the
        // last n entries.
        weights.resize ((size_t) size);
        for (int j = 0; j < size; ++j)
            weights[(size_t) j] = (float) std::pow ((double) decay, (double) (size - 1 - j));
        blockFall = (float) std::pow ((double) decay, (double) size);
    }

    // The reading after n samples, from the reading before them; `peak`
    // becomes the largest absolute sample (the comparison for clipping).
    float process (float reading, const float* block, int n, float& peak) const
    {
        const int size = (int) weights.size();
        peak = 0.0f;
        while (n > 0)
        {
            const int length = std::min (n, size);
            const float* w = weights.data() + (size - length);
            // Four independent maxima of each kind keep the comparisons out
            // of one chain; max and min in these orders pass over NaN.
            float level[4] {}, largest[4] {};
            int i = 0;
#if defined(__SSE2__)
            // The same four lanes in one register each: maxps and minps
            // return their second operand on NaN, as std::max (largest, a)
            // and std::min (a, 1.0f) do.
            {
                const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
                const __m128 one = _mm_set1_ps (1.0f);
                __m128 levels = _mm_setzero_ps(), largests = _mm_setzero_ps();
                for (; i + 4 <= length; i += 4)
                {
                    const __m128 a = _mm_and_ps (_mm_loadu_ps (block + i), magnitudeMask);
                    largests = _mm_max_ps (a, largests);
                    levels = _mm_max_ps (_mm_mul_ps (_mm_min_ps (one, a), _mm_loadu_ps (w + i)), levels);
                }
                _mm_storeu_ps (level, levels);
                _mm_storeu_ps (largest, largests);
            }
#else
            for (; i + 4 <= length; i += 4)
                for (int j = 0; j < 4; ++j)
                {
                    const float a = std::abs (block[i + j]);
                    largest[j] = std::max (largest[j], a);
                    level[j] = std::max (level[j], std::min (a, 1.0f) * w[i + j]);
                }
#endif
            for (; i < length; ++i)
            {
                const float a = std::abs (block[i]);
                largest[0] = std::max (largest[0], a);
                level[0] = std::max (level[0], std::min (a, 1.0f) * w[i]);
            }
            const float blockLevel = std::max (std::max (level[0], level[1]), std::max (level[2], level[3]));
            const float blockLargest = std::max (std::max (largest[0], largest[1]), std::max (largest[2], largest[3]));
            // decay^length: w[0] is decay^(length - 1).
            const float fallen = reading * (length == size ? blockFall : w[0] * decay);
            reading = std::max (blockLevel, fallen);
            peak = std::max (peak, blockLargest);
            block += length;
            n -= length;
        }
        // Below -154 dBFS the reading is silence; infinity in the block stays
        // out of it (the level is held to full scale) but a NaN reading is reset.
        if (! (reading >= 2.0e-8f))
            reading = 0.0f;
        return reading;
    }

private:
    float decay = 1.0f;
    float blockFall = 1.0f;
    std::vector<float> weights { 1.0f };
};
