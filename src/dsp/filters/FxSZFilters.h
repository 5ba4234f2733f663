#pragma once

#include "dsp/filters/SZBase.h"
#include "dsp/filters/SZFilterCore.h"

// The block s-domain filters of the pedal stages: float blocks in place,
// computed in double. Apart from the first set after construction or
// resetCoeffs(), which applies at once, a new set ramps in over the band
// length from the start of the next block and ends exactly on its targets.
//
// Threads: setCoeffs() may run on the thread that changes parameters while
// process() runs on the audio thread. setCoeffs() publishes a complete set
// through a CoeffHandOver (a lock-free triple buffer) and process() takes the
// newest one at the start of a block, so it never reads a half-written set.
// setSampleRate() and the resets belong to the owner, as for the per-sample
// filters.
//
// Once its ramp has landed a block runs on a copy of the set and of the
// state, in registers across the loop: read back from the filter's own
// members, each sample's recursion would wait on the stores of the last.
template <int N>
class FxSZRampedFilter : public SZRampCore<FxSZBase, N>
{
public:
    void process (float* data, int count) override
    {
        run<1> (count, [data] (int i) { return dsp::Pair { (double) data[i], 0.0 }; },
             [data] (int i, dsp::Pair out) { data[i] = (float) out[0]; });
    }

    void process (float* l, float* r, int count) override
    {
        run<2> (count, [l, r] (int i) { return dsp::Pair { (double) l[i], (double) r[i] }; },
             [l, r] (int i, dsp::Pair out)
             {
                 l[i] = (float) out[0];
                 r[i] = (float) out[1];
             });
    }

private:
    using Form = typename SZRampCore<FxSZBase, N>::Realisation;

    // lanes 1: a mono sample in the left lane (as SZFilterCore::filter).
    template <int lanes, class In, class Out>
    [[gnu::flatten]] void run (int count, In&& in, Out&& out) noexcept
    {
        dsp::startRampOnArrival (this->handOver, this->ramp);
        int i = 0;
        for (; i < count && this->ramp.running(); ++i)
        {
            this->ramp.accumulateAndLand();
            out (i, Form::template run<lanes> (this->ramp.current, this->history, in (i)));
        }
        if (i == count)
            return;
        const auto c = this->ramp.current;
        auto state = this->history;
        for (; i < count; ++i)
            out (i, Form::template run<lanes> (c, state, in (i)));
        this->history = state;
    }
};

class FxSZBase1 : public FxSZRampedFilter<1>
{
};
class FxSZBase2 : public FxSZRampedFilter<2>
{
};
class FxSZBase3 : public FxSZRampedFilter<3>
{
};
class FxSZBase4 : public FxSZRampedFilter<4>
{
};
