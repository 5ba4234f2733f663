#pragma once

#include "dsp/filters/FixedFilter.h"

// Tenth-order Chebyshev low-pass (0.5 % ripple) at 4.2 kHz: the spring
// reverb's filter around its reduced-rate dispersion.
class ChirpDownSampleFilter : public FixedFilter<10>
{
public:
    ChirpDownSampleFilter() : FixedFilter<10> (FixedFilterDesigns::chirpDownSample) {}
};

// The same design at 5 kHz (44.1 kHz family of rates) or 5442 Hz (48 kHz
// family), for the self-contained low chirp block.
class ChirpDownSampleFilterOld : public FixedFilter<10>
{
public:
    ChirpDownSampleFilterOld() : FixedFilter<10> (FixedFilterDesigns::chirpDownSampleOld) {}
};
