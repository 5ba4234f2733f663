#include "dsp/responses/IrSampleRateConverter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Longest output made: far above any response a loader keeps, far below what
// a float length could claim.
constexpr float maxOutputLength = 1u << 26;
// How far the interpolation reads ahead, in source samples.
constexpr float stencilReach = 3.0f;
} // namespace

template <typename Filter>
IrRateConverter<Filter>::IrRateConverter (double* sourceSamples, std::int64_t length, int sourceRate, int destinationRate,
                                          std::int64_t maxOutput)
    : source (sourceSamples), sourceLength (sourceSamples != nullptr ? std::max<std::int64_t> (length, 0) : 0)
{
    if (sourceRate <= 0 || destinationRate <= 0)
    {
        sourceLength = 0;
        return;
    }
    // Single precision throughout, as the lengths and positions are defined.
    const float product = (float) destinationRate / (float) sourceRate * (float) sourceLength;
    ratio = (float) sourceRate / (float) destinationRate;
    downwards = destinationRate <= sourceRate;
    // The output positions that lie inside the first sample's reach behind it.
    if (sourceLength > 0)
        lead = (std::int64_t) std::ceil (stencilReach / ratio) - 1;
    outputLength = lead + (std::int64_t) std::floor (std::min (product, maxOutputLength));
    if (maxOutput >= 0)
        outputLength = std::min (outputLength, maxOutput);
    output.assign ((std::size_t) outputLength, 0.0);
}

template <typename Filter>
double* IrRateConverter<Filter>::resample()
{
    if (downwards)
        for (std::int64_t i = 0; i < sourceLength; ++i)
            filter.process (source[i]);

    // Nothing before the first sample or beyond the last.
    auto at = [this] (std::int64_t k) { return k >= 0 && k < sourceLength ? source[k] : 0.0; };
    for (std::int64_t i = 0; i < outputLength; ++i)
    {
        const float p = (float) (i - lead) * ratio;
        const float whole = std::floor (p);
        const auto k = (std::int64_t) whole;
        const double t = (double) (p - whole);
        // The cubic through the points at 0, 1, 2 and 3, evaluated at t.
        output[(std::size_t) i] = -(t - 1.0) * (t - 2.0) * (t - 3.0) / 6.0 * at (k)
                                  + t * (t - 2.0) * (t - 3.0) / 2.0 * at (k + 1)
                                  - t * (t - 1.0) * (t - 3.0) / 2.0 * at (k + 2)
                                  + t * (t - 1.0) * (t - 2.0) / 6.0 * at (k + 3);
    }

    if (! downwards)
        for (auto& sample : output)
            filter.process (sample);
    return output.data();
}

template class IrRateConverter<ChebyFilter>;
template class IrRateConverter<ChebyFilter2>;

IrSampleRateConverterD::IrSampleRateConverterD (double* samples, std::int64_t length, int sourceRate, int destinationRate,
                                                std::int64_t maxOutput)
    : IrRateConverter (samples, length, sourceRate, destinationRate, maxOutput)
{
    filter.setSampleRate ((float) std::max (sourceRate, destinationRate));
    filter.setTipe (1.0f);
    filter.calc();
    filter.resetBuffer();
}

IrSampleRateConverterD2::IrSampleRateConverterD2 (double* samples, std::int64_t length, int sourceRate, int destinationRate,
                                                  std::int64_t maxOutput)
    : IrRateConverter (samples, length, sourceRate, destinationRate, maxOutput)
{
    filter.setTipe (designFor (sourceRate, destinationRate));
    filter.calc();
    filter.resetBuffer();
}

int IrSampleRateConverterD2::designFor (int sourceRate, int destinationRate)
{
    if (sourceRate <= 0 || destinationRate <= 0 || destinationRate > sourceRate)
        return 0;
    const float ratio = (float) sourceRate / (float) destinationRate;
    // Ratios between the octaves take the next octave's design (a lower
    // corner, never an alias); above 8 the 8x design.
    const long rounded = std::lround (ratio);
    int octave = 3;
    if (rounded <= 1)
        octave = 0;
    else if (rounded <= 2)
        octave = 1;
    else if (rounded <= 4)
        octave = 2;
    const bool fromFortyEight = sourceRate % 48000 == 0 && destinationRate % 48000 != 0;
    return fromFortyEight ? octave + 4 : octave;
}
