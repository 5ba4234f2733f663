#pragma once

#include "dsp/neural/NeuralModel.h"
#include "dsp/neural/StreamResampler.h"

#include <memory>
#include <vector>

namespace neural
{
// Presents a mono model at the host's rate. When the rates match the model
// runs directly; otherwise the input is resampled to the model's rate
// (unknown: 48 kHz) and the output back, band-limited both ways, with a
// constant delay of latencySamples() host samples and unity pass-band gain.
class ResamplingModel
{
public:
    // Throws std::invalid_argument unless the model is mono in and out.
    ResamplingModel (std::unique_ptr<Model> model, double hostRate);

    // Prepares for blocks of up to maxBlockSize host frames (longer blocks
    // are run in slices) and pre-warms the model and the converters.
    void reset (double hostRate, int maxBlockSize);

    // Mono, in place allowed. No allocation.
    void process (const float* in, float* out, int numFrames) noexcept;

    bool isPassThrough() const noexcept { return passThrough; }
    int latencySamples() const noexcept { return latency; }
    double hostSampleRate() const noexcept { return hostRate; }
    double modelSampleRate() const noexcept { return modelRate; }

    Model& model() noexcept { return *wrapped; }
    const ModelLevels& levels() const noexcept { return wrapped->levels(); }

private:
    void processSlice (const float* in, float* out, int numFrames) noexcept;

    std::unique_ptr<Model> wrapped;
    double hostRate = 48000.0, modelRate = 48000.0;
    double hostPerModel = 1.0; // host samples per model sample
    bool passThrough = true;
    bool exactPhases = false;
    int maxBlock = 0;
    int latency = 0;
    StreamResampler toModel, toHost;
    std::int64_t nextModelIndex = 0, nextHostIndex = 0;
    std::vector<float> modelIn, modelOut;
};
} // namespace neural
