/*
 * Holds the arithmetic the models share: activations, matrix products, weight reading, convolution
 * history, size budgets and the splitting of blocks. Sample data is laid out frame after frame,
 * with a stride that may be larger than the number of rows in use. A convolution writes its input
 * to a History, describes each tap as a product term and lets multiply sum the terms in one pass.
 * Model::reset fixes the chunk size and prepares the buffers, and process then feeds the model
 * slices no longer than that.
 */
#include "dsp/neural/NeuralMath.h"

#include "dsp/core/WideVectors.h"
#include "dsp/neural/ConfigReader.h"

#include <atomic>
#include <cstring>
#include <utility>

namespace neural
{
namespace
{
// Relaxed order is enough because the flag guards no other data: a reader sees either the old or
// the new value.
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

} // namespace neural

namespace neural::detail
{
namespace
{
// f on each contiguous run of the block: one run when the frames touch.
template <typename F>
void forEachRun (float* data, int rows, int n, int ld, F&& f) noexcept
{
    // With 8 rows, a stride of 8 and 64 frames this is one run of 512 floats. With 6 rows in a
    // stride of 8, a single run would also change the two unused floats of each frame, so the loop
    // below goes frame by frame.
    if (rows == ld || n == 1)
    {
        Eigen::Map<Eigen::ArrayXf> run (data, (Eigen::Index) rows * n);
        f (run);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        Eigen::Map<Eigen::ArrayXf> run (data + (size_t) i * (size_t) ld, rows);
        f (run);
    }
}
} // namespace

void Activation::apply (float* data, int rows, int n, int ld) const noexcept
{
    if (rows <= 0 || n <= 0)
        return;
    switch (kind)
    {
        case ActivationKind::identity:
            break;
        case ActivationKind::tanh:
            forEachRun (data, rows, n, ld, [] (auto& a) { a = a.tanh(); });
            break;
        case ActivationKind::fastTanh:
            forEachRun (data, rows, n, ld, [] (auto& a) {
                // A ratio of polynomials without an exponential. The denominator is at least
                // 2.445, so it cannot divide by zero. For large inputs the ratio tends to 0.8212 /
                // 0.8146, about 1.008, so the result is not strictly held within -1 to 1.
                a = a * (2.45550750702956f + 2.45550750702956f * a.abs() + (0.893229853513558f + 0.821226666969744f * a.abs()) * a.square())
                    / (2.44506634652299f + (2.44506634652299f + a.square()) * (a + 0.814642734961073f * a * a.abs()).abs());
            });
            break;
        case ActivationKind::sigmoid:
            forEachRun (data, rows, n, ld, [] (auto& a) { a = (1.0f + (-a).exp()).inverse(); });
            break;
        case ActivationKind::silu:
            forEachRun (data, rows, n, ld, [] (auto& a) { a = a * (1.0f + (-a).exp()).inverse(); });
            break;
        case ActivationKind::relu:
            forEachRun (data, rows, n, ld, [] (auto& a) { a = a.max (0.0f); });
            break;
        case ActivationKind::softsign:
            forEachRun (data, rows, n, ld, [] (auto& a) { a = a / (1.0f + a.abs()); });
            break;
        case ActivationKind::hardtanh:
            forEachRun (data, rows, n, ld, [] (auto& a) { a = a.max (-1.0f).min (1.0f); });
            break;
        case ActivationKind::hardswish:
            // x times x + 3 clamped to 0..6, divided by 6: 1 gives 1 * 4 / 6 = 0.667, -4 gives 0,
            // and 5 gives 5.
            forEachRun (data, rows, n, ld, [] (auto& a) { a = a * (a + 3.0f).max (0.0f).min (6.0f) * (1.0f / 6.0f); });
            break;
        case ActivationKind::leakyRelu:
            forEachRun (data, rows, n, ld, [s = slope] (auto& a) { a = (a > 0.0f).select (a, a * s); });
            break;
        case ActivationKind::prelu:
            // With a list, each row has its own slope, so the list needs at least `rows` entries,
            // and the work goes frame by frame to match rows to slopes. Without one, the single
            // slope serves all rows.
            if (slopes.empty())
                forEachRun (data, rows, n, ld, [s = slope] (auto& a) { a = (a > 0.0f).select (a, a * s); });
            else
                for (int i = 0; i < n; ++i)
                {
                    float* frame = data + (size_t) i * (size_t) ld;
                    for (int r = 0; r < rows; ++r)
                        frame[r] = frame[r] > 0.0f ? frame[r] : frame[r] * slopes[(size_t) r];
                }
            break;
        case ActivationKind::leakyHardtanh:
            forEachRun (data, rows, n, ld, [this] (auto& a) {
                // Outside the limits the line goes on with its own slope from the limit itself, so
                // there is no jump. With minVal = -1 and minSlope = 0.01, an input of -3 gives -2
                // * 0.01 - 1 = -1.02.
                a = (a < minVal).select ((a - minVal) * minSlope + minVal,
                                         (a > maxVal).select ((a - maxVal) * maxSlope + maxVal, a));
            });
            break;
    }
}

namespace
{
// W floats, the products' unit: four on every x86-64, eight where the
// processor has AVX. Each output value is summed in the same order whatever
// the width, so the results do not depend on the processor.
template <int W>
struct Packs
{
    // A GCC and Clang vector type. load and store go through memcpy, so the float pointers need no
    // special alignment, which matters because rows and bias offsets start anywhere.
    typedef float Pack __attribute__ ((vector_size (W * sizeof (float))));
    static_assert (sizeof (Pack) == W * sizeof (float));

    // By reference: a wide vector passed by value would change the calling
    // convention outside the wide version.
    [[gnu::always_inline]] static void load (Pack& v, const float* p) noexcept { std::memcpy (&v, p, sizeof (v)); }
    [[gnu::always_inline]] static void store (float* p, const Pack& v) noexcept { std::memcpy (p, &v, sizeof (v)); }
};

// Single floats, for the last rows (fewer than four) of a small model's
// product: the same sums in the same order.
template <>
struct Packs<1>
{
    using Pack = float;
    [[gnu::always_inline]] static void load (Pack& v, const float* p) noexcept { v = *p; }
    [[gnu::always_inline]] static void store (float* p, const Pack& v) noexcept { *p = v; }
};

// Rows row .. row + W P - 1 of frames i .. i + F - 1, held in registers
// while every term's columns go by.
template <int W, int P, int F>
[[gnu::always_inline]] inline void multiplyBlock (float* y, int ldy, int row, int i, const ProductTerm* terms, int count,
                                                  const float* bias, bool accumulate) noexcept
{
    using K = Packs<W>;
    // The sums stay in these local packs until the whole block is done. y is read at the start,
    // when accumulating, and written at the end. y must not overlap a term's w or x, since
    // finished blocks are stored while later ones still read those.
    typename K::Pack acc[F][P];
    for (int f = 0; f < F; ++f)
        for (int p = 0; p < P; ++p)
        {
            acc[f][p] = typename K::Pack {};
            if (accumulate)
                K::load (acc[f][p], y + (size_t) (i + f) * (size_t) ldy + row + p * W);
        }
    for (int t = 0; t < count; ++t)
    {
        const auto& term = terms[t];
        // The weights are column-major: w starts at this block's first row in column 0 and moves
        // on by ldw to the same rows of the next column.
        const float* w = term.w + row;
        const float* x = term.x + (size_t) i * (size_t) term.ldx;
        for (int c = 0; c < term.cols; ++c, w += term.ldw)
        {
            typename K::Pack wp[P];
            for (int p = 0; p < P; ++p)
                K::load (wp[p], w + p * W);
            for (int f = 0; f < F; ++f)
            {
                // One input value scales a whole column of weights. The column is loaded once
                // above and reused for the F frames.
                const float v = x[(size_t) f * (size_t) term.ldx + (size_t) c];
                for (int p = 0; p < P; ++p)
                    acc[f][p] += wp[p] * v;
            }
        }
    }
    for (int f = 0; f < F; ++f)
        for (int p = 0; p < P; ++p)
        {
            // The bias is added after the products of all terms, at every width. Adding it first
            // would change the rounding.
            if (bias != nullptr)
            {
                typename K::Pack b;
                K::load (b, bias + row + p * W);
                acc[f][p] += b;
            }
            K::store (y + (size_t) (i + f) * (size_t) ldy + row + p * W, acc[f][p]);
        }
}

template <int W, int P>
[[gnu::always_inline]] inline void multiplyRows (float* y, int ldy, int row, int n, const ProductTerm* terms, int count,
                                                 const float* bias, bool accumulate) noexcept
{
    int i = 0;
    // Four frames at a time share each load of the weights. The one to three frames left over go
    // singly.
    for (; i + 4 <= n; i += 4)
        multiplyBlock<W, P, 4> (y, ldy, row, i, terms, count, bias, accumulate);
    for (; i < n; ++i)
        multiplyBlock<W, P, 1> (y, ldy, row, i, terms, count, bias, accumulate);
}

template <int W>
[[gnu::always_inline]] inline void multiplyWith (float* y, int ldy, int rows, int n, const ProductTerm* terms, int count,
                                                 const float* bias, bool accumulate) noexcept
{
    // row runs on through the loops below, each taking up where the last one stopped. With W = 8,
    // 23 rows and 64 frames, the steps cover rows 0 to 15, then 16 to 19 four wide, then the last
    // three as single floats.
    int row = 0;
    // A single frame (the LSTM's step) keeps more rows in flight instead.
    if (n < 4)
        for (; row + 16 <= rows; row += 16)
            for (int i = 0; i < n; ++i)
                multiplyBlock<W, 16 / W, 1> (y, ldy, row, i, terms, count, bias, accumulate);
    for (; row + 2 * W <= rows; row += 2 * W)
        multiplyRows<W, 2> (y, ldy, row, n, terms, count, bias, accumulate);
    for (; row + W <= rows; row += W)
        multiplyRows<W, 1> (y, ldy, row, n, terms, count, bias, accumulate);
    if constexpr (W > 4)
        for (; row + 4 <= rows; row += 4)
            multiplyRows<4, 1> (y, ldy, row, n, terms, count, bias, accumulate);
    // Fewer than four rows are left: all of them in one pass over the frames.
    switch (rows - row)
    {
        case 1: multiplyRows<1, 1> (y, ldy, row, n, terms, count, bias, accumulate); break;
        case 2: multiplyRows<1, 2> (y, ldy, row, n, terms, count, bias, accumulate); break;
        case 3: multiplyRows<1, 3> (y, ldy, row, n, terms, count, bias, accumulate); break;
        default: break;
    }
}
} // namespace

namespace
{
void multiplyPortable (float* y, int ldy, int rows, int n, const ProductTerm* terms, int count, const float* bias,
                       bool accumulate) noexcept
{
    multiplyWith<4> (y, ldy, rows, n, terms, count, bias, accumulate);
}

// The templates are inlined into this function and so compiled for AVX. It must be reached only
// through the test in multiply, since a processor without AVX cannot run it.
[[gnu::target ("avx")]] void multiplyWide (float* y, int ldy, int rows, int n, const ProductTerm* terms, int count,
                                           const float* bias, bool accumulate) noexcept
{
    multiplyWith<8> (y, ldy, rows, n, terms, count, bias, accumulate);
}

dsp::wideVectors::Choice wideChoice;
} // namespace

bool wideVectorsInUse() noexcept
{
    return wideChoice.wide();
}

void allowWideVectors (bool allowed) noexcept
{
    wideChoice.allow (allowed);
}

void multiply (float* y, int ldy, int rows, int n, const ProductTerm* terms, int count, const float* bias,
               bool accumulate) noexcept
{
    (wideVectorsInUse() ? multiplyWide : multiplyPortable) (y, ldy, rows, n, terms, count, bias, accumulate);
}

void addFrames (float* y, int ldy, const float* x, int ldx, int rows, int n) noexcept
{
    // When both strides equal the row count the frames touch, so they are treated as one long
    // frame. std::exchange returns the old n and leaves 1 behind: 8 rows by 64 frames become 512
    // rows by one frame.
    if (rows == ldy && rows == ldx)
        rows *= std::exchange (n, 1);
    for (int i = 0; i < n; ++i)
    {
        float* to = y + (size_t) i * (size_t) ldy;
        const float* from = x + (size_t) i * (size_t) ldx;
        for (int r = 0; r < rows; ++r)
            to[r] += from[r];
    }
}

void copyFrames (float* y, int ldy, const float* x, int ldx, int rows, int n) noexcept
{
    // The same folding as in addFrames. The copy is a memcpy, so source and target must not
    // overlap.
    if (rows == ldy && rows == ldx)
        rows *= std::exchange (n, 1);
    for (int i = 0; i < n; ++i)
        std::memcpy (y + (size_t) i * (size_t) ldy, x + (size_t) i * (size_t) ldx, (size_t) rows * sizeof (float));
}

float WeightReader::next()
{
    if (position >= weights.size())
        fail ("the weight list is too short for the configuration");
    return weights[position++];
}

void WeightReader::read (float* destination, size_t count)
{
    // Tested before the copy, so a short list throws without reading past its end or moving the
    // position.
    if (count > remaining())
        fail ("the weight list is too short for the configuration");
    std::memcpy (destination, weights.data() + position, count * sizeof (float));
    position += count;
}

Mat WeightReader::matrix (Eigen::Index rows, Eigen::Index cols)
{
    Mat m (rows, cols);
    // The list runs row by row while Mat stores column by column, so a block copy would scramble
    // it. For 2 x 3, the values 1 2 3 4 5 6 give a first row of 1 2 3 and lie in memory as 1 4 2 5
    // 3 6.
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
    // The spare room makes moves rare. With a lookback of 100 and chunks of 512 there are 2248
    // columns: four chunks fit after the first 100, and the fifth triggers a move of just 100
    // columns.
    const int capacity = 2 * lookbackFrames + 4 * maxChunk;
    if (keepContent && buffer.rows() == numChannels && lookback == lookbackFrames && buffer.cols() > 0)
    {
        // Has to be a real copy, not a view, because setZero resizes and clears the buffer it
        // comes from. Content is kept only when the channels and the lookback are unchanged, as
        // otherwise the old columns would not fit.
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
    // Starting at lookback rather than 0 leaves that many zero frames behind the write position,
    // so the taps can look back from the first frame on.
    position = lookback;
}

// Stores the frames at the write position but does not move it. Conv1D::process advances it after
// the product. n must not exceed the maxChunk given to prepare, from which the capacity is
// derived.
void History::write (const float* x, int ldx, int rows, int n) noexcept
{
    if (position + n > buffer.cols())
    {
        // Column-major: the last `lookback` columns are one contiguous run.
        const auto channelCount = buffer.rows();
        std::memmove (buffer.data(), buffer.data() + (position - lookback) * channelCount,
                      (size_t) (lookback * channelCount) * sizeof (float));
        position = lookback;
    }
    copyFrames (buffer.data() + (Eigen::Index) position * buffer.rows(), (int) buffer.rows(), x, ldx, rows, n);
}

std::int64_t Conv1D::weightCount (std::int64_t inCh, std::int64_t outCh, std::int64_t kernelSize,
                                  std::int64_t numGroups, bool withBias)
{
    // An output sees just the inputs of its own group. With 8 inputs, 8 outputs, 2 groups, a
    // kernel of 3 and a bias this is 8 * 4 * 3 + 8 = 104. numGroups must not be zero, which
    // addConv checks first.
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
    // The taps are full matrices even with groups, and entries across groups stay zero. terms gets
    // its final size here, so process() can fill it without allocating.
    taps.assign ((size_t) kernel, Mat::Zero (out, in));
    bias = Vec::Zero (out);
    terms.assign ((size_t) (kernel + maxExtraTerms), ProductTerm {});
}

void Conv1D::readWeights (WeightReader& reader)
{
    const int outPerGroup = out / groups, inPerGroup = in / groups;
    // The list is ordered by output, then input within the group, then tap. With 4 inputs, 4
    // outputs and 2 groups, output 3 belongs to group 1 and fills columns 2 and 3.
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

void Conv1D::scaleOutputs (const Vec& scale, const Vec& shift)
{
    // Folds scale * (W x + b) + shift into the weights, so it costs nothing per sample. hasBias is
    // set because the shift needs a bias even where the layer had none. Call it after readWeights,
    // which would overwrite the taps and, with hasBias set, take further values from the list.
    for (auto& tap : taps)
        tap = scale.asDiagonal() * tap;
    bias = scale.cwiseProduct (bias) + shift;
    hasBias = true;
}

void Conv1D::prepare (int maxChunk)
{
    if (kernel > 1)
        history.prepare (in, lookback(), maxChunk);
}

void Conv1D::process (const float* x, int ldx, float* y, int ldy, int numFrames, int activeIn, int activeOut,
                      const ProductTerm* extra, int extraCount) noexcept
{
    int count = 0;
    // A kernel of one needs no past frames, so it reads straight from x and the history stays
    // unused.
    if (kernel == 1)
        terms[(size_t) count++] = { taps[0].data(), out, activeIn, x, ldx };
    else
    {
        // Must come before the terms are built: the last tap reads the frames of this very block,
        // and a write may move the content that the pointers refer to.
        history.write (x, ldx, activeIn, numFrames);
        // Tap 0 is the oldest. With a kernel of 3 and a dilation of 4 the taps look 8, 4 and 0
        // frames back.
        for (int t = 0; t < kernel; ++t)
            terms[(size_t) count++] = { taps[(size_t) t].data(), out, activeIn,
                                        history.frames (dilation * (kernel - 1 - t)), history.channels() };
    }
    for (int e = 0; e < extraCount && e < maxExtraTerms; ++e)
        terms[(size_t) count++] = extra[e];
    multiply (y, ldy, activeOut, numFrames, terms.data(), count, hasBias ? bias.data() : nullptr, false);
    // Comes after the product, because the tap pointers were taken relative to the block just
    // written.
    if (kernel > 1)
        history.advance (numFrames);
}

std::int64_t Budget::mul (std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t cap = std::int64_t (1) << 40;
    // Divides before it multiplies, so the product cannot overflow: a = 2^20 allows b up to 2^20.
    // The test for zero keeps the division valid.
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
    // Checked first, because weightCount divides by the group count and drops a remainder.
    if (numGroups < 1 || inCh % numGroups != 0 || outCh % numGroups != 0)
        fail ("a layer's channels do not divide into its groups");
    weights = add (weights, Conv1D::weightCount (inCh, outCh, kernelSize, numGroups, withBias));
    // Counts the full matrices that configure() allocates, zeros included. With 8 inputs, 8
    // outputs, 2 groups and a kernel of 3 there are 192 of these floats for 96 tap weights.
    const auto dense = mul (mul (inCh, outCh), kernelSize);
    denseFloats = add (denseFloats, add (dense, outCh));
    macsPerSample = add (macsPerSample, dense);
    // Mirrors the capacity in History::prepare for chunks of 512 frames, so the two must change
    // together. With 8 channels, a dilation of 4 and a kernel of 3 it adds 8 * (16 + 2048) = 16512
    // floats.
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

void Budget::check (size_t modelWeights, Budget* file) const
{
    const auto withinLimits = [] (const Budget& b) {
        return b.weights <= limits::maxWeights && add (b.denseFloats, b.stateFloats) <= limits::maxFloats
               && b.macsPerSample <= limits::maxMacsPerSample;
    };
    if (! withinLimits (*this))
        fail ("the model is too large");
    // The count has to match exactly, so leftover weights are refused as well as missing ones.
    if ((std::uint64_t) weights != (std::uint64_t) modelWeights)
        fail ("the configuration needs " + std::to_string (weights) + " weights but the file holds "
              + std::to_string (modelWeights));
    if (file != nullptr)
    {
        // The model joins the file's total only after passing its own checks. Several models that
        // each fit can still fail together here.
        file->merge (*this);
        if (! withinLimits (*file))
            fail ("the models of the file are too large together");
    }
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
    // At least 1, because the loop in prewarm() steps by maxBlock and would not end with 0. Longer
    // blocks are cut into chunks, so prepare() sizes the buffers by the chunk and not by the
    // host's block.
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
    // Runs whole blocks, so the length is rounded up: 24000 samples in blocks of 4096 take 6
    // blocks, or 24576 samples.
    for (long done = 0; done < total; done += maxBlock)
        process (in.data(), out.data(), maxBlock);
}

void Model::process (const float* const* in, float* const* out, int numFrames) noexcept
{
    // Without a positive chunk the slicing loop below could not advance, so the output is silence
    // instead.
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
        // The last slice may be shorter: 1000 frames with a chunk of 512 are processed as 512 and
        // 488.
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
                // Infinities and NaN leave as silence, and the flag records that it happened.
                // Values under 1e-30 also become zero, well above the range where floats turn
                // subnormal. Just the output is changed here, not the state inside the model.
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
