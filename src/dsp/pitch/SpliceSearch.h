#pragma once

#include <vector>

// The waveform match of the splicing pitch shifters: the offset below `bound`
// whose `length` candidates, taken every `stride`-th sample, differ least in
// absolute value from the context; then, with a stride of 2 or more, every
// offset around it summed in full against that minimum. A later offset wins
// a tie; 0 when bound <= 0. Reads candidates[0 .. bound + length - 2] and
// context[0 .. length - 1].
//
// Threads: setCapacity allocates (preparation); find belongs to the audio
// thread.
class SpliceSearch
{
public:
    // The longest context and candidate run searched.
    void setCapacity (int longestContext, int longestCandidates);

    int find (const float* candidates, const float* context, int length, int bound, int stride)
    {
        return match (candidates, context, length, bound, stride).offset;
    }

    // The offset with its cost and the greatest cost evaluated (coarse and
    // fine; both 0 when none was), for a caller that judges the match by the
    // ratio of the least to the greatest.
    struct Match
    {
        int offset = 0;
        float least = 0.0f, largest = 0.0f;
    };
    Match match (const float* candidates, const float* context, int length, int bound, int stride);

private:
    // The coarse pass's copies: every stride-th sample.
    std::vector<float> coarseContext, coarseCandidates;
};
