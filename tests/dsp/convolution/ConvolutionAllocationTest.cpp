/*
 * Checks that the convolution engines allocate no memory while they process samples, reset, or
 * take over a prepared response. Construction and the first load of a response happen before a
 * counter is opened; the calls under test then run inside the counter's scope, and the count must
 * be 0.
 */
#include "dsp/convolution/LongFFTConvolution.h"
#include "dsp/convolution/ZeroLatencyChain.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Feeds a slow sine, one sample a call, and reads the count while the counter is still in scope.
// Whatever process needs must exist before the call.
template <typename Process>
long allocationsWhile (int samples, Process&& process)
{
    ScopedAllocationCounter counter;
    for (int t = 0; t < samples; ++t)
        process (std::sin (0.01 * t));
    return counter.count();
}
} // namespace

TEST (ConvolutionAllocations, ProcessAndHandOverAllocateNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // One vector feeds both chains, so the low-rate chain may not read more taps than the
    // high-rate chain has.
    std::vector<double> h ((size_t) HighRateConvolutionChain::taps, 0.001);

    auto low = std::make_unique<LowRateConvolutionChain>();
    auto high = std::make_unique<HighRateConvolutionChain>();
    low->stageResponse (h.data());
    high->stageResponse (h.data());
    {
        // stageResponse stays outside this scope: only the takeover and the reset are held to zero
        // allocations.
        ScopedAllocationCounter counter;
        low->takeResponse();
        high->takeResponse();
        low->resetBuffer();
        high->resetBuffer();
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (allocationsWhile (5000, [&] (double x) { low->process (x); }), 0);
    EXPECT_EQ (allocationsWhile (5000, [&] (double x) { high->process (x); }), 0);

    std::vector<float> longResponse (20000, 0.001f);
    auto longConvolution = std::make_unique<Tolvex::LongFFTConvolution>();
    // A load sizes the spectra to the response, off the audio thread; a reset
    // and a response of as many partitions reuse them.
    longConvolution->setIRinTimeDomain (longResponse.data(), longResponse.size());
    {
        ScopedAllocationCounter counter;
        longConvolution->resetBuffer();
        longConvolution->setIRinTimeDomain (longResponse.data(), longResponse.size());
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (allocationsWhile (10000, [&] (double x) { longConvolution->process ((float) x); }), 0);
}
