#pragma once

#include "dsp/filters/FixedFilter.h"

// What both sixth-order Butterworth low-passes share: a stored rate and type,
// and the running coefficient set, silent until the first calc.
class ButterworthLow6
{
public:
    void setSampleRate (float rate) { sampleRate = rate; }
    void resetBuffer() { core.resetBuffer(); }
    void process (double& sample) { core.process (sample); }
    void process (double& left, double& right) { core.process (left, right); }

protected:
    void load (double designRate, double cutoff);

    float sampleRate = 44100.0f;
    int type = 0;

private:
    FixedFilterCore<6> core;
};

// 10, 15 or 20 kHz for the resampling of responses and the band limit of the
// computed-curve amplifier. The set is chosen by the stored rate's band and
// the type; in the two lowest bands, where the higher cut-offs would not fit
// below Nyquist, it is always 10 kHz. Owners call setSampleRate, setTipe and
// calc before the first sample.
class ChebyFilter : public ButterworthLow6
{
public:
    // type = ceil (2 x + 1): 1 is 10 kHz, 2 is 15 kHz, any other 20 kHz.
    void setTipe (float x);
    void calc();
};

// 20 kHz for a base rate of 44.1 or 48 kHz times 1, 2, 4 or 8, chosen by the
// type alone (the stored rate is not used): 0..3 are 44100 times 2^type, 4..6
// are 48000 times 2^(type - 4), any other type 384000.
class ChebyFilter2 : public ButterworthLow6
{
public:
    void setTipe (int newType) { type = newType; }
    void calc();
};
