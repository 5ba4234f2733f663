#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Our neural model kit: ".nam" model files and the architectures they hold,
// run block by block in float. It depends on the standard library, Eigen and
// nlohmann json only.
namespace neural
{
// Every refusal of a model file or configuration.
class ModelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a model file says about its levels; a figure is valid only with its
// flag. The loader clamps each to the range real captures carry, so that no
// file can make a correction by these levels leap.
struct ModelLevels
{
    static constexpr double minLoudness = -45.0, maxLoudness = 6.0; // dB
    static constexpr double minLevel = -20.0, maxLevel = 30.0;      // dBu

    bool hasLoudness = false;
    bool hasInputLevel = false;
    bool hasOutputLevel = false;
    double loudness = 0.0;    // output RMS in dB for the trainer's reference signal
    double inputLevel = 0.0;  // dBu at 0 dBFS input
    double outputLevel = 0.0; // dBu at 0 dBFS output
};

// Process-wide: every "Tanh" activation built while this is on uses the fast
// approximation; the LSTM reads it at each block.
void setFastTanh (bool enabled) noexcept;
bool isFastTanhEnabled() noexcept;

// A rational approximation of tanh, within 4.5e-4 of it; it tends to
// +-1.00808. Inline: the LSTM calls it five times per hidden unit and sample.
inline float fastTanh (float x) noexcept
{
    const float ax = x < 0.0f ? -x : x;
    const float x2 = x * x;
    const float d = x + 0.814642734961073f * x * ax;
    return (x * (2.45550750702956f + 2.45550750702956f * ax + (0.893229853513558f + 0.821226666969744f * ax) * x2))
           / (2.44506634652299f + (2.44506634652299f + x2) * (d < 0.0f ? -d : d));
}

class SlimmableModel;

// One model at its own sample rate. reset() sizes the buffers for blocks of
// up to maxBlockSize frames and pre-warms; process() takes any number of
// frames (longer blocks are run in slices) and may work in place.
class Model
{
public:
    virtual ~Model();

    Model (const Model&) = delete;
    Model& operator= (const Model&) = delete;

    int numInputChannels() const noexcept { return inputs; }
    int numOutputChannels() const noexcept { return outputs; }

    // The rate the model was trained at, or -1 when the file does not say.
    double expectedSampleRate() const noexcept { return fileRate; }
    const ModelLevels& levels() const noexcept { return fileLevels; }

    void reset (double sampleRate, int maxBlockSize);
    void process (const float* const* in, float* const* out, int numFrames) noexcept;

    int maxBlockSize() const noexcept { return maxBlock; }
    double resetSampleRate() const noexcept { return resetRate; }

    // Zero samples run by reset() to settle the state.
    virtual long prewarmSamples() const noexcept = 0;
    void setPrewarmOnReset (bool enabled) noexcept { prewarmOnReset = enabled; }
    bool prewarmsOnReset() const noexcept { return prewarmOnReset; }

    // Samples from the input to the output's furthest reach (1 = memoryless).
    virtual long receptiveField() const noexcept { return 1; }

    virtual SlimmableModel* slimmable() noexcept { return nullptr; }

    // True once an output sample was non-finite (written as 0 instead).
    bool producedNonFiniteOutput() const noexcept { return nonFiniteSeen; }

    // Set by the loader from the file.
    void setFileFacts (double sampleRate, const ModelLevels& levels) noexcept;

protected:
    Model (int numInputs, int numOutputs);

    // Sizes buffers for chunks of up to maxChunk frames and zeroes the histories.
    virtual void prepare (int maxChunk) = 0;
    // numFrames <= the prepared chunk; in and out may alias.
    virtual void processChunk (const float* const* in, float* const* out, int numFrames) noexcept = 0;

    // The longest chunk processChunk is given, whatever the block size.
    static constexpr int chunkLimit = 512;

public:
    // The most input or output channels a model may have.
    static constexpr int maxIoChannels = 16;

private:
    void prewarm();

    int inputs, outputs;
    double fileRate = -1.0;
    ModelLevels fileLevels;
    int maxBlock = 0;
    int chunk = 0;
    double resetRate = 48000.0;
    bool prewarmOnReset = true;
    bool nonFiniteSeen = false;
};

// A model whose size can be changed, 0..1 (1 = the full model).
class SlimmableModel
{
public:
    virtual ~SlimmableModel() = default;
    // Not concurrent with process(): the caller hands it over between blocks.
    virtual void setSlimmableSize (double size) = 0;
    // The sizes at which the model changes: a size picks the variant whose
    // number is how many of these it reaches. Fixed when the model is built.
    virtual std::vector<double> sizeSteps() const = 0;
};
} // namespace neural
