#pragma once

#include "dsp/filters/FixedFilter.h"
#include "dsp/filters/FixedFilterDesigns.h"

// The S-Spring's output low-pass: tenth-order Chebyshev type I, -3 dB at
// 5 kHz at each band's nominal rate, all zeros at Nyquist, gain 1 at DC.
class SaffraneSpringLowpassFilter : public FixedFilter<10>
{
public:
    SaffraneSpringLowpassFilter() : FixedFilter<10> (FixedFilterDesigns::springLowPass5k) {}
};
