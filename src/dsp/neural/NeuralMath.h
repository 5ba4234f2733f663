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

    // In place, element-wise (PReLU: per row), on `rows` values of n frames,
    // frame i at data + i * ld: one flat run when the frames are contiguous.
    void apply (float* data, int rows, int n, int ld) const noexcept;
    void apply (MatRef m) const noexcept { apply (m.data(), (int) m.rows(), (int) m.cols(), (int) m.outerStride()); }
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

// Signals are column-major blocks of frames: a frame's values (channels) are
// contiguous, frame i at data + i * ld.
//
// One term of a product: the weights w (rows x cols, column-major, column c
// at w + c * ldw) times the frames x (cols values each, frame i at x + i * ldx).
struct ProductTerm
{
    const float* w = nullptr;
    int ldw = 0;
    int cols = 0;
    const float* x = nullptr;
    int ldx = 0;
};

// Whether the hot loops run in their version compiled for AVX (target
// ("avx")), which computes the same values as the portable one: on every
// processor that has it, unless a test turned it off.
bool wideVectorsInUse() noexcept;
// For tests: false runs the portable versions everywhere.
void allowWideVectors (bool allowed) noexcept;

// y = (y when accumulating) + the sum of the terms' products + bias, for
// `rows` values of n frames, frame i at y + i * ldy; bias may be null. y must
// not overlap what the terms read.
void multiply (float* y, int ldy, int rows, int n, const ProductTerm* terms, int count, const float* bias,
               bool accumulate) noexcept;

// y += x for `rows` values of n frames.
void addFrames (float* y, int ldy, const float* x, int ldx, int rows, int n) noexcept;
// y = x for `rows` values of n frames.
void copyFrames (float* y, int ldy, const float* x, int ldx, int rows, int n) noexcept;

// The recent past of a signal, channels x time, for causal convolutions.
class History
{
public:
    void prepare (int channels, int lookback, int maxChunk, bool keepContent = false);
    void clear();
    // Appends `rows` values (the leading channels) of n frames.
    void write (const float* x, int ldx, int rows, int n) noexcept;
    // Frame i of the chunk just written, delayed by `delay` frames, lies at
    // frames (delay) + i * channels().
    const float* frames (int delay) const noexcept
    {
        return buffer.data() + (Eigen::Index) (position - delay) * buffer.rows();
    }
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
    // Terms another product may add to process() in the same pass.
    static constexpr int maxExtraTerms = 2;

    void configure (int in, int out, int kernel, int dilation, int groups, bool bias);
    void readWeights (WeightReader& reader);
    void prepare (int maxChunk);

    // y = conv (x) over the first `activeIn` input and `activeOut` output
    // channels (slimmed models use the leading rows and columns), plus the
    // extra terms, in one pass over y.
    void process (const float* x, int ldx, float* y, int ldy, int numFrames, int activeIn, int activeOut,
                  const ProductTerm* extra = nullptr, int extraCount = 0) noexcept;
    void process (const float* x, int ldx, float* y, int ldy, int numFrames) noexcept
    {
        process (x, ldx, y, ldy, numFrames, in, out);
    }
    void process (const ConstMatRef& x, MatRef y, int numFrames) noexcept
    {
        process (x.data(), (int) x.outerStride(), y.data(), (int) y.outerStride(), numFrames);
    }

    // A 1x1 convolution's weights over the first activeIn channels of x, as
    // a term of another product (no bias).
    ProductTerm term (const float* x, int ldx, int activeIn) const noexcept
    {
        return { taps.front().data(), out, activeIn, x, ldx };
    }
    const float* biasData() const noexcept { return hasBias ? bias.data() : nullptr; }
    // Folds y -> scale * y + shift into the weights and bias (per output).
    void scaleOutputs (const Vec& scale, const Vec& shift);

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
    std::vector<ProductTerm> terms; // kernel + maxExtraTerms, filled per call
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

    // Throws unless `weights` equals the model's count and this model, and
    // every model of its file so far (counted in `file`, when given), stay
    // within the kit's limits.
    void check (size_t modelWeights, Budget* file) const;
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
