#pragma once

#include "dsp/filters/ChebyFilter.h"

#include <cstdint>
#include <vector>

// Converts one channel of an impulse response between two rates in one pass:
// a sixth-order low-pass at the higher rate (on the source, in place, when
// converting down; on the output when converting up) and four-point Lagrange
// interpolation. No gain is compensated: the callers scale the result.
// The interpolation reaches three source samples ahead, so every source
// sample also shapes the output up to three source samples before it: the
// output starts that far before the first source sample, and a response
// that starts at its peak keeps the whole of it, shaped as every later
// sample is.
// Built on a loader's stack for one conversion, never on the audio thread.
template <typename Filter>
class IrRateConverter
{
public:
    // No limit of the caller's: the converter's own cap alone.
    static constexpr std::int64_t unbounded = -1;

    // Output samples; 0 when either rate is not positive or the source is empty.
    std::int64_t getNumSamples() const { return outputLength; }
    // Filters and interpolates, once; the array lives as long as the converter.
    double* resample();

    bool isDownwards() const { return downwards; }

protected:
    // source is changed in place when converting down; at most maxOutput
    // samples are made (what the caller can use).
    IrRateConverter (double* source, std::int64_t sourceLength, int sourceRate, int destinationRate,
                     std::int64_t maxOutput);

    Filter filter;

private:
    double* source;
    std::int64_t sourceLength;
    std::vector<double> output;
    std::int64_t outputLength = 0;
    // Output samples before the position of the first source sample.
    std::int64_t lead = 0;
    float ratio = 1.0f;
    bool downwards = true;
};

// For the four-slot loader: the 20 kHz low-pass of the higher rate's band.
class IrSampleRateConverterD : public IrRateConverter<ChebyFilter>
{
public:
    IrSampleRateConverterD (double* source, std::int64_t sourceLength, int sourceRate, int destinationRate,
                            std::int64_t maxOutput = unbounded);
};

// For the long loader: a low-pass design chosen by the conversion ratio.
class IrSampleRateConverterD2 : public IrRateConverter<ChebyFilter2>
{
public:
    IrSampleRateConverterD2 (double* source, std::int64_t sourceLength, int sourceRate, int destinationRate,
                             std::int64_t maxOutput = unbounded);

    // The design used for a conversion (0..7, see ChebyFilter2).
    static int designFor (int sourceRate, int destinationRate);
};

extern template class IrRateConverter<ChebyFilter>;
extern template class IrRateConverter<ChebyFilter2>;
