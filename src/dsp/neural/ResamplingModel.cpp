/*
 * Runs a mono model at its own sample rate inside a host stream of another rate. Each slice passes
 * host samples through toModel, the wrapped model and toHost in turn, and two running indices
 * place the samples on their time axes, so block boundaries do not shift where samples are read.
 * reset() has to size both converters and fix the latency between them before process() can run;
 * when the rates match, the converters are bypassed altogether.
 */
#include "dsp/neural/ResamplingModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace neural
{
ResamplingModel::ResamplingModel (std::unique_ptr<Model> model, double rate) : wrapped (std::move (model))
{
    if (wrapped == nullptr || wrapped->numInputChannels() != 1 || wrapped->numOutputChannels() != 1)
        throw std::invalid_argument ("the resampling wrapper needs a mono model");
    reset (rate, 4096);
}

void ResamplingModel::reset (double rate, int maxBlockSize)
{
    // The negated form also rejects NaN, which fails both comparisons.
    if (! (rate >= 1000.0 && rate <= 1.0e6))
        throw std::invalid_argument ("host sample rate out of range");
    hostRate = rate;
    modelRate = wrapped->expectedSampleRate() > 0.0 ? wrapped->expectedSampleRate() : 48000.0;
    maxBlock = std::max (1, maxBlockSize);
    passThrough = std::abs (hostRate - modelRate) < 1.0e-6;
    nextModelIndex = 0;
    nextHostIndex = 0;
    if (passThrough)
    {
        latency = 0;
        wrapped->reset (modelRate, maxBlock);
        return;
    }
    hostPerModel = hostRate / modelRate;
    const int modelBlock = (int) std::ceil (maxBlock / hostPerModel) + 4;
    wrapped->reset (modelRate, modelBlock);
    modelIn.assign ((size_t) modelBlock, 0.0f);
    modelOut.assign ((size_t) modelBlock, 0.0f);

    toModel.prepare (hostRate, modelRate, 0, maxBlock);
    // Prepared twice: the first call sets the reach the latency is derived from, and the latency
    // then decides how much history the second call must keep.
    toHost.prepare (modelRate, hostRate, 0, modelBlock);
    // A model sample j needs host samples up to j*R + reach1 + 2; a host
    // output i, read at model time (i - latency) / R, needs model samples up
    // to that time + reach2 + 2: this delay always has them.
    latency = (int) std::ceil (toModel.reach() + 3.0 + hostPerModel * (toHost.reach() + 4.0)) + 1;
    const int keepBehindModel = (int) std::ceil (latency / hostPerModel) + 8;
    toHost.prepare (modelRate, hostRate, keepBehindModel, modelBlock);
    // The usual rates are whole numbers: precomputed phases, one dot product
    // per output sample.
    const bool whole = hostRate == std::floor (hostRate) && modelRate == std::floor (modelRate);
    exactPhases = whole && toModel.usePhases ((std::int64_t) hostRate, (std::int64_t) modelRate)
                  && toHost.usePhases ((std::int64_t) modelRate, (std::int64_t) hostRate);

    // Settle the converters on the model's output for silence.
    const std::vector<float> silence ((size_t) maxBlock, 0.0f);
    std::vector<float> ignored ((size_t) maxBlock);
    // The indices are not rewound afterwards, so the first real block continues from this silence.
    // With latency 100 and maxBlock 64 the bound is 264, which runs five blocks.
    for (int done = 0; done < 2 * latency + maxBlock; done += maxBlock)
        process (silence.data(), ignored.data(), maxBlock);
}

void ResamplingModel::process (const float* in, float* out, int numFrames) noexcept
{
    if (passThrough)
    {
        wrapped->process (&in, &out, numFrames);
        return;
    }
    for (int start = 0; start < numFrames; start += maxBlock)
        processSlice (in + start, out + start, std::min (maxBlock, numFrames - start));
}

void ResamplingModel::processSlice (const float* in, float* out, int n) noexcept
{
    toModel.push (in, n);
    const auto hostCount = (double) toModel.pushed();
    int m = 0;
    const int capacity = (int) modelIn.size();
    while (m < capacity)
    {
        const double t = (double) nextModelIndex * hostPerModel;
        if (t + toModel.reach() + 2.0 >= hostCount)
            break;
        modelIn[(size_t) m++] = exactPhases ? toModel.valueAtStep (nextModelIndex) : toModel.valueAt (t);
        ++nextModelIndex;
    }
    toModel.discardBefore ((double) nextModelIndex * hostPerModel);

    // A short slice may complete no model sample: with the host at 96 kHz and the model at 48 kHz,
    // one host frame advances only half a model sample. The loop below then reads what toHost
    // already holds.
    if (m > 0)
    {
        const float* mi = modelIn.data();
        float* mo = modelOut.data();
        wrapped->process (&mi, &mo, m);
        toHost.push (modelOut.data(), m);
    }
    for (int i = 0; i < n; ++i)
    {
        // Negative for the first latency outputs after the indices restart; the converter counts
        // samples before its stream's start as zero.
        const auto q = nextHostIndex - latency;
        out[i] = exactPhases ? toHost.valueAtStep (q) : toHost.valueAt ((double) q / hostPerModel);
        ++nextHostIndex;
    }
    toHost.discardBefore ((double) (nextHostIndex - latency) / hostPerModel);
}
} // namespace neural
