#include "dsp/neural/NeuralMath.h"

#include "dsp/neural/ConfigReader.h"

#include <atomic>
#include <cstring>

namespace neural
{
namespace
{
std::atomic<bool> fastTanhSwitch { false };
}

void setFastTanh (bool enabled) noexcept
{
    fastTanhSwitch.store (enabled, std::memory_order_relaxed);
}

bool isFastTanhEnabled() noexcept
{
    return fastTanhSwitch.load (std::memory_order_relaxed);
}

float fastTanh (float x) noexcept
{
    const float ax = std::abs (x);
    const float x2 = x * x;
    return (x * (2.45550750702956f + 2.45550750702956f * ax + (0.893229853513558f + 0.821226666969744f * ax) * x2))
           / (2.44506634652299f + (2.44506634652299f + x2) * std::abs (x + 0.814642734961073f * x * ax));
}
} // namespace neural

namespace neural::detail
{
void Activation::apply (MatRef m) const noexcept
{
    auto a = m.array();
    switch (kind)
    {
        case ActivationKind::identity:
            break;
        case ActivationKind::tanh:
            a = a.tanh();
            break;
        case ActivationKind::fastTanh:
            a = a * (2.45550750702956f + 2.45550750702956f * a.abs() + (0.893229853513558f + 0.821226666969744f * a.abs()) * a.square())
                / (2.44506634652299f + (2.44506634652299f + a.square()) * (a + 0.814642734961073f * a * a.abs()).abs());
            break;
        case ActivationKind::sigmoid:
            a = (1.0f + (-a).exp()).inverse();
            break;
        case ActivationKind::silu:
            a = a * (1.0f + (-a).exp()).inverse();
            break;
        case ActivationKind::relu:
            a = a.max (0.0f);
            break;
        case ActivationKind::softsign:
            a = a / (1.0f + a.abs());
            break;
        case ActivationKind::hardtanh:
            a = a.max (-1.0f).min (1.0f);
            break;
        case ActivationKind::hardswish:
            a = a * (a + 3.0f).max (0.0f).min (6.0f) * (1.0f / 6.0f);
            break;
        case ActivationKind::leakyRelu:
            a = (a > 0.0f).select (a, a * slope);
            break;
        case ActivationKind::prelu:
            if (slopes.empty())
                a = (a > 0.0f).select (a, a * slope);
            else
                for (Eigen::Index r = 0; r < m.rows(); ++r)
                {
                    const float s = slopes[(size_t) r];
                    auto row = m.row (r).array();
                    row = (row > 0.0f).select (row, row * s);
                }
            break;
        case ActivationKind::leakyHardtanh:
            a = (a < minVal).select ((a - minVal) * minSlope + minVal,
                                     (a > maxVal).select ((a - maxVal) * maxSlope + maxVal, a));
            break;
    }
}

float WeightReader::next()
{
    if (position >= weights.size())
        fail ("the weight list is too short for the configuration");
    return weights[position++];
}

void WeightReader::read (float* destination, size_t count)
{
    if (count > remaining())
        fail ("the weight list is too short for the configuration");
    std::memcpy (destination, weights.data() + position, count * sizeof (float));
    position += count;
}

Mat WeightReader::matrix (Eigen::Index rows, Eigen::Index cols)
{
    Mat m (rows, cols);
    for (Eigen::Index r = 0; r < rows; ++r)
        for (Eigen::Index c = 0; c < cols; ++c)
            m (r, c) = next();
    return m;
}

Vec WeightReader::vector (Eigen::Index size)
{
    Vec v (size);
    read (v.data(), (size_t) size);
    return v;
}

void History::prepare (int numChannels, int lookbackFrames, int maxChunk, bool keepContent)
{
    const int capacity = 2 * lookbackFrames + 4 * maxChunk;
    if (keepContent && buffer.rows() == numChannels && lookback == lookbackFrames && buffer.cols() > 0)
    {
        Mat kept = buffer.middleCols (position - lookback, lookback);
        buffer.setZero (numChannels, capacity);
        buffer.leftCols (lookback) = kept;
    }
    else
        buffer.setZero (numChannels, capacity);
    lookback = lookbackFrames;
    position = lookback;
}

void History::clear()
{
    buffer.setZero();
    position = lookback;
}

void History::write (const ConstMatRef& chunk)
{
    const auto n = (int) chunk.cols();
    if (position + n > buffer.cols())
    {
        // Column-major: the last `lookback` columns are one contiguous run.
        const auto rows = buffer.rows();
        std::memmove (buffer.data(), buffer.data() + (position - lookback) * rows,
                      (size_t) (lookback * rows) * sizeof (float));
        position = lookback;
    }
    buffer.block (0, position, chunk.rows(), n) = chunk;
}

std::int64_t Conv1D::weightCount (std::int64_t inCh, std::int64_t outCh, std::int64_t kernelSize,
                                  std::int64_t numGroups, bool withBias)
{
    return Budget::add (Budget::mul (Budget::mul (outCh, inCh / numGroups), kernelSize), withBias ? outCh : 0);
}

void Conv1D::configure (int inCh, int outCh, int kernelSize, int dil, int numGroups, bool withBias)
{
    in = inCh;
    out = outCh;
    kernel = kernelSize;
    dilation = dil;
    groups = numGroups;
    hasBias = withBias;
    taps.assign ((size_t) kernel, Mat::Zero (out, in));
    bias = Vec::Zero (out);
}

void Conv1D::readWeights (WeightReader& reader)
{
    const int outPerGroup = out / groups, inPerGroup = in / groups;
    for (int o = 0; o < out; ++o)
    {
        const int g = o / outPerGroup;
        for (int i = 0; i < inPerGroup; ++i)
            for (int t = 0; t < kernel; ++t)
                taps[(size_t) t] (o, g * inPerGroup + i) = reader.next();
    }
    if (hasBias)
        for (int o = 0; o < out; ++o)
            bias[o] = reader.next();
}

void Conv1D::prepare (int maxChunk)
{
    if (kernel > 1)
        history.prepare (in, lookback(), maxChunk);
}

void Conv1D::process (const ConstMatRef& x, MatRef y, int numFrames) noexcept
{
    process (x, y, numFrames, in, out);
}

void Conv1D::process (const ConstMatRef& x, MatRef y, int numFrames, int activeIn, int activeOut) noexcept
{
    auto target = y.topLeftCorner (activeOut, numFrames);
    if (kernel == 1)
        target.noalias() = taps[0].topLeftCorner (activeOut, activeIn) * x.topLeftCorner (activeIn, numFrames);
    else
    {
        history.write (x.topLeftCorner (activeIn, numFrames));
        for (int t = 0; t < kernel; ++t)
        {
            const auto w = taps[(size_t) t].topLeftCorner (activeOut, activeIn);
            const auto past = history.window (dilation * (kernel - 1 - t), numFrames).topRows (activeIn);
            if (t == 0)
                target.noalias() = w * past;
            else
                target.noalias() += w * past;
        }
        history.advance (numFrames);
    }
    if (hasBias)
        target.colwise() += bias.head (activeOut);
}

Mat Conv1D::stackedWeights() const
{
    Mat w (out, in * kernel);
    for (int t = 0; t < kernel; ++t)
        w.middleCols (t * in, in) = taps[(size_t) t];
    return w;
}

void Conv1D::gather (const ConstMatRef& x, MatRef stack, int numFrames) noexcept
{
    if (kernel == 1)
    {
        stack.topLeftCorner (in, numFrames) = x.topLeftCorner (in, numFrames);
        return;
    }
    history.write (x.topLeftCorner (in, numFrames));
    for (int t = 0; t < kernel; ++t)
        stack.block (t * in, 0, in, numFrames) = history.window (dilation * (kernel - 1 - t), numFrames);
    history.advance (numFrames);
}

std::int64_t Budget::mul (std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t cap = std::int64_t (1) << 40;
    if (a < 0 || b < 0 || (a != 0 && b > cap / a))
        fail ("the model is too large");
    return a * b;
}

std::int64_t Budget::add (std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t cap = std::int64_t (1) << 40;
    if (a < 0 || b < 0 || a > cap - b)
        fail ("the model is too large");
    return a + b;
}

void Budget::addConv (std::int64_t inCh, std::int64_t outCh, std::int64_t kernelSize, std::int64_t dil,
                      std::int64_t numGroups, bool withBias)
{
    if (numGroups < 1 || inCh % numGroups != 0 || outCh % numGroups != 0)
        fail ("a layer's channels do not divide into its groups");
    weights = add (weights, Conv1D::weightCount (inCh, outCh, kernelSize, numGroups, withBias));
    const auto dense = mul (mul (inCh, outCh), kernelSize);
    denseFloats = add (denseFloats, add (dense, outCh));
    macsPerSample = add (macsPerSample, dense);
    if (kernelSize > 1)
        stateFloats = add (stateFloats, mul (inCh, add (mul (2, mul (dil, kernelSize - 1)), 4 * 512)));
}

void Budget::addDense (std::int64_t rows, std::int64_t cols, std::int64_t extraWeights)
{
    const auto dense = mul (rows, cols);
    weights = add (weights, add (dense, extraWeights));
    denseFloats = add (denseFloats, add (dense, extraWeights));
    macsPerSample = add (macsPerSample, dense);
}

void Budget::merge (const Budget& other)
{
    weights = add (weights, other.weights);
    denseFloats = add (denseFloats, other.denseFloats);
    stateFloats = add (stateFloats, other.stateFloats);
    macsPerSample = add (macsPerSample, other.macsPerSample);
}

void Budget::check (size_t fileWeights) const
{
    if (weights > limits::maxWeights || add (denseFloats, stateFloats) > limits::maxFloats
        || macsPerSample > limits::maxMacsPerSample)
        fail ("the model is too large");
    if ((std::uint64_t) weights != (std::uint64_t) fileWeights)
        fail ("the configuration needs " + std::to_string (weights) + " weights but the file holds "
              + std::to_string (fileWeights));
}
} // namespace neural::detail

namespace neural
{
Model::Model (int numInputs, int numOutputs) : inputs (numInputs), outputs (numOutputs) {}

Model::~Model() = default;

void Model::setFileFacts (double sampleRate, const ModelLevels& l) noexcept
{
    fileRate = sampleRate;
    fileLevels = l;
}

void Model::reset (double sampleRate, int maxBlockSize)
{
    maxBlock = std::max (1, maxBlockSize);
    chunk = std::min (maxBlock, chunkLimit);
    resetRate = sampleRate;
    prepare (chunk);
    if (prewarmOnReset)
        prewarm();
}

void Model::prewarm()
{
    const long total = prewarmSamples();
    if (total <= 0)
        return;
    std::vector<float> zeros ((size_t) maxBlock * (size_t) inputs, 0.0f);
    std::vector<float> sink ((size_t) maxBlock * (size_t) outputs, 0.0f);
    std::vector<const float*> in ((size_t) inputs);
    std::vector<float*> out ((size_t) outputs);
    for (int c = 0; c < inputs; ++c)
        in[(size_t) c] = zeros.data() + (size_t) c * (size_t) maxBlock;
    for (int c = 0; c < outputs; ++c)
        out[(size_t) c] = sink.data() + (size_t) c * (size_t) maxBlock;
    for (long done = 0; done < total; done += maxBlock)
        process (in.data(), out.data(), maxBlock);
}

void Model::process (const float* const* in, float* const* out, int numFrames) noexcept
{
    if (chunk <= 0)
    {
        for (int c = 0; c < outputs; ++c)
            std::fill (out[c], out[c] + numFrames, 0.0f);
        return;
    }
    // The loader caps the channel counts, so the slice pointers fit here.
    const float* inSlice[maxIoChannels];
    float* outSlice[maxIoChannels];
    for (int start = 0; start < numFrames; start += chunk)
    {
        const int n = std::min (chunk, numFrames - start);
        for (int c = 0; c < inputs; ++c)
            inSlice[c] = in[c] + start;
        for (int c = 0; c < outputs; ++c)
            outSlice[c] = out[c] + start;
        processChunk (inSlice, outSlice, n);
        for (int c = 0; c < outputs; ++c)
            for (int i = 0; i < n; ++i)
            {
                float& y = outSlice[c][i];
                if (! std::isfinite (y))
                {
                    y = 0.0f;
                    nonFiniteSeen = true;
                }
                else if (std::abs (y) < 1.0e-30f)
                    y = 0.0f;
            }
    }
}
} // namespace neural
