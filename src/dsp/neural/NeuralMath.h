#pragma once

// Internal to the kit: the Eigen building blocks shared by the architectures.

#include "dsp/neural/NeuralModel.h"

#include <Eigen/Dense>
#include <cstdint>
#include <vector>

namespace neural::detail
{
using Mat = Eigen::MatrixXf;
using Vec = Eigen::VectorXf;
using MatRef = Eigen::Ref<Mat>;
using ConstMatRef = Eigen::Ref<const Mat>;

enum class ActivationKind
{
    identity,
    tanh,
    fastTanh,
    sigmoid,
    silu,
    relu,
    softsign,
    hardtanh,
    hardswish,
    leakyRelu,
    prelu,
    leakyHardtanh
};

struct Activation
{
    ActivationKind kind = ActivationKind::identity;
    float slope = 0.01f;        // LeakyReLU, PReLU with one slope
    std::vector<float> slopes;  // PReLU, one per row
    float minVal = -1.0f, maxVal = 1.0f, minSlope = 0.01f, maxSlope = 0.01f;

    // In place, element-wise (PReLU: per row).
    void apply (MatRef m) const noexcept;
};

// Reads the flat weight array in file order.
class WeightReader
{
public:
    explicit WeightReader (const std::vector<float>& w) : weights (w) {}
    float next();
    void read (float* destination, size_t count);
    size_t remaining() const noexcept { return weights.size() - position; }
    // A row-major (rows x cols) matrix.
    Mat matrix (Eigen::Index rows, Eigen::Index cols);
    Vec vector (Eigen::Index size);

private:
    const std::vector<float>& weights;
    size_t position = 0;
};

// The recent past of a signal, channels x time, for causal convolutions.
class History
{
public:
    void prepare (int channels, int lookback, int maxChunk, bool keepContent = false);
    void clear();
    // Appends a chunk; afterwards window (k, n) is the chunk delayed by k samples.
    void write (const ConstMatRef& chunk);
    auto window (int delay, int numFrames) { return buffer.middleCols (position - delay, numFrames); }
    void advance (int numFrames) noexcept { position += numFrames; }
    int channels() const noexcept { return (int) buffer.rows(); }

private:
    Mat buffer;
    int lookback = 0;
    int position = 0;
};

// A causal dilated convolution stored per tap as dense out x in matrices (a
// grouped layer is block-diagonal). Tap kernel-1 is the current sample.
class Conv1D
{
public:
    static std::int64_t weightCount (std::int64_t in, std::int64_t out, std::int64_t kernel,
                                     std::int64_t groups, bool bias);

    void configure (int in, int out, int kernel, int dilation, int groups, bool bias);
    void readWeights (WeightReader& reader);
    void prepare (int maxChunk);

    // y = conv (x) over the first `activeIn` input and `activeOut` output
    // channels (slimmed models use the leading rows and columns).
    void process (const ConstMatRef& x, MatRef y, int numFrames) noexcept;
    void process (const ConstMatRef& x, MatRef y, int numFrames, int activeIn, int activeOut) noexcept;

    // All taps side by side, tap 0 first: out x (in * kernel), for gather().
    Mat stackedWeights() const;
    const Vec& biasVector() const noexcept { return bias; }
    // Instead of process(): appends x to the history and writes the kernel's
    // inputs below each other (tap 0 first) into stack's first in*kernel rows.
    void gather (const ConstMatRef& x, MatRef stack, int numFrames) noexcept;

    int inChannels() const noexcept { return in; }
    int outChannels() const noexcept { return out; }
    int kernelSize() const noexcept { return kernel; }
    int lookback() const noexcept { return dilation * (kernel - 1); }

private:
    int in = 0, out = 0, kernel = 1, dilation = 1, groups = 1;
    bool hasBias = false;
    std::vector<Mat> taps;
    Vec bias;
    History history;
};

// Overflow-checked sizes for the checks made before anything is allocated.
struct Budget
{
    std::int64_t weights = 0;     // values read from the file
    std::int64_t denseFloats = 0; // matrix storage, grouped layers filled out
    std::int64_t stateFloats = 0; // history storage
    std::int64_t macsPerSample = 0;

    static std::int64_t mul (std::int64_t a, std::int64_t b);
    static std::int64_t add (std::int64_t a, std::int64_t b);

    void addConv (std::int64_t in, std::int64_t out, std::int64_t kernel, std::int64_t dilation,
                  std::int64_t groups, bool bias);
    void addDense (std::int64_t rows, std::int64_t cols, std::int64_t extraWeights);
    void addState (std::int64_t floats) { stateFloats = add (stateFloats, floats); }
    void merge (const Budget& other);

    // Throws unless within the kit's limits and `weights` equals the file's count.
    void check (size_t fileWeights) const;
};

// The kit's limits on what a file may ask for.
namespace limits
{
constexpr std::int64_t maxDimension = 4096;
constexpr std::int64_t maxKernel = 1024;
constexpr std::int64_t maxDilation = 65536;
constexpr std::int64_t maxLayers = 256;
constexpr std::int64_t maxWeights = std::int64_t (1) << 22;
constexpr std::int64_t maxFloats = std::int64_t (1) << 23;
constexpr std::int64_t maxMacsPerSample = std::int64_t (1) << 20;
constexpr std::int64_t maxPrewarmMacs = std::int64_t (4) << 30;
constexpr int maxNesting = 4;
} // namespace limits
} // namespace neural::detail
