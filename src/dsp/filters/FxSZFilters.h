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
template <int N>
class FxSZRampedFilter : public SZRampCore<FxSZBase, N>
{
public:
    void process (float* data, int count) override
    {
        dsp::startRampOnArrival (this->handOver, this->ramp);
        for (int i = 0; i < count; ++i)
        {
            advance();
            data[i] = (float) this->filter (this->ramp.current, (double) data[i]);
        }
    }

    void process (float* l, float* r, int count) override
    {
        dsp::startRampOnArrival (this->handOver, this->ramp);
        for (int i = 0; i < count; ++i)
        {
            advance();
            const auto out = this->filter (this->ramp.current, dsp::Pair { (double) l[i], (double) r[i] });
            l[i] = (float) out[0];
            r[i] = (float) out[1];
        }
    }

private:
    void advance() noexcept
    {
        if (this->ramp.running())
            this->ramp.accumulateAndLand();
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
