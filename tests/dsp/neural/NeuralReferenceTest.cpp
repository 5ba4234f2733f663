// The architectures' block computations against a plain double-precision
// computation of the same formulas, written here sample by sample over whole
// signals: every model of the trainer's sizes, at block sizes 1, 64 and 4096,
// in the processor's version of the hot loops and in the portable one.
#include "NeuralTestSupport.h"
#include "dsp/neural/NeuralMath.h"

#include <cmath>
#include <functional>
#include <random>

namespace
{
using neuralgen::Json;
using Signal = std::vector<double>;
using Channels = std::vector<Signal>; // channel, then time

// Full-scale noise, then a sine: what a model meets at its loudest.
std::vector<float> fullScaleInput (size_t length)
{
    // A fixed seed gives the same samples on each call, so a failure can be repeated.
    std::mt19937 rng (99);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (length);
    // Each stretch of 3000 samples is 1500 of noise, then 1500 of sine. The sine takes its phase
    // from the absolute index i, not from the start of its stretch.
    for (size_t i = 0; i < length; ++i)
        x[i] = i % 3000 < 1500 ? dist (rng) : std::sin (0.01f * (float) i);
    return x;
}

// The file's weights in order.
struct Weights
{
    // Kept as float, as the models store them; next() widens each value to double without
    // rounding.
    std::vector<float> w;
    size_t at = 0;
    // The bounds-checked read throws when a reference asks for more weights than the model has,
    // instead of reading past the end.
    double next() { return w.at (at++); }
};

// Samples before the start of the signal count as zero. This stands in for the history buffers a
// streaming model would keep.
double at (const Signal& s, long n)
{
    return n < 0 ? 0.0 : s[(size_t) n];
}

// A rational approximation of tanh. It is odd, since everything multiplying x depends only on its
// magnitude, and it is not clamped: for very large x it tends to about 1.008 (0.8212 / 0.8146)
// rather than 1.
double fastTanh (double x)
{
    const double ax = std::abs (x), x2 = x * x;
    return (x * (2.45550750702956 + 2.45550750702956 * ax + (0.893229853513558 + 0.821226666969744 * ax) * x2))
           / (2.44506634652299 + (2.44506634652299 + x2) * std::abs (x + 0.814642734961073 * x * ax));
}

// Only "Tanh" depends on the fast switch. The LeakyReLU slope is fixed at 0.01 and is not read
// from the model.
double activate (const std::string& name, double x, bool fast)
{
    if (name == "Tanh")
        return fast ? fastTanh (x) : std::tanh (x);
    if (name == "LeakyReLU")
        return x > 0.0 ? x : 0.01 * x;
    // Any other name passes x through unchanged, so a case whose model uses another activation
    // needs its own branch here.
    return x;
}

// A causal convolution, (out, in, kernel) weights then an optional bias,
// over zero histories.
Channels convolve (Weights& w, const Channels& x, int out, int kernel, int dilation, bool bias)
{
    // The number of input channels comes from the signal itself, so x must hold at least one
    // channel.
    const int in = (int) x.size();
    const auto length = x.front().size();
    Channels y ((size_t) out, Signal (length, 0.0));
    for (int o = 0; o < out; ++o)
        for (int i = 0; i < in; ++i)
            for (int t = 0; t < kernel; ++t)
            {
                // One weight is read per (o, i, t), so the nesting of these three loops is the
                // file order. Swapping them would pair weights with the wrong taps.
                const double weight = w.next();
                // The last tap falls on the current sample and the first reaches furthest back:
                // with kernel 2 and dilation 4, t = 0 has delay 4 and t = 1 has delay 0. linear()
                // below orders its taps the other way round.
                const long delay = (long) dilation * (kernel - 1 - t);
                for (size_t n = 0; n < length; ++n)
                    y[(size_t) o][n] += weight * at (x[(size_t) i], (long) n - delay);
            }
    // Biases follow the whole weight block, one per output channel.
    if (bias)
        for (auto& channel : y)
        {
            const double b = w.next();
            for (auto& v : channel)
                v += b;
        }
    return y;
}

// Layer arrays of classic layers: no gating, layer 1x1 on, head 1x1 off.
Signal waveNet (const Json& model, const Signal& input, bool fast)
{
    Weights w { model["weights"].get<std::vector<float>>() };
    // The raw input is kept apart from the residual because every layer of every array mixes it in
    // again.
    const Channels x { input };
    Channels residual = x, head;
    for (const auto& array : model["config"]["layers"])
    {
        const int channels = array["channels"];
        const auto dilations = array["dilations"].get<std::vector<int>>();
        // Kernel sizes come either as a list with one entry per layer or as a single number, which
        // is repeated for all layers.
        std::vector<int> kernels = array.contains ("kernel_sizes") ? array["kernel_sizes"].get<std::vector<int>>()
                                                                   : std::vector<int> (dilations.size(), array["kernel_size"].get<int>());
        const auto& activation = array["activation"];
        const std::string name = activation.is_string() ? activation.get<std::string>() : activation["type"].get<std::string>();
        // Brings the incoming residual to this array's channel count: one channel for the first
        // array, the previous array's count after that.
        Channels r = convolve (w, residual, channels, 1, 1, false);
        // The first array sums its skips from zero; a later one continues from the previous
        // array's head output. That head must therefore have as many outputs as this array has
        // channels.
        Channels acc = head.empty() ? Channels ((size_t) channels, Signal (input.size(), 0.0)) : head;
        for (size_t l = 0; l < dilations.size(); ++l)
        {
            // The calls to convolve() consume weights as they run, so their order (dilated
            // convolution, input mixin, 1x1) must stay that of the file even though the mixin does
            // not depend on z.
            auto z = convolve (w, r, channels, kernels[l], dilations[l], true);
            const auto mixin = convolve (w, x, channels, 1, 1, false);
            for (int c = 0; c < channels; ++c)
                for (size_t n = 0; n < input.size(); ++n)
                    z[(size_t) c][n] = activate (name, z[(size_t) c][n] + mixin[(size_t) c][n], fast);
            const auto mixed = convolve (w, z, channels, 1, 1, true);
            for (int c = 0; c < channels; ++c)
                for (size_t n = 0; n < input.size(); ++n)
                {
                    // The residual takes the activation after the 1x1, the skip sum takes it
                    // before. Updating r in place is fine here because z and mixed are already
                    // complete for the whole signal.
                    r[(size_t) c][n] += mixed[(size_t) c][n];
                    acc[(size_t) c][n] += z[(size_t) c][n];
                }
        }
        // The presence of "head_size" selects the older spelling, a head of kernel 1 with its bias
        // flag beside it. Otherwise the same three values come from a "head" object.
        const bool legacy = array.contains ("head_size");
        const int out = legacy ? array["head_size"].get<int>() : array["head"]["out_channels"].get<int>();
        const int kernel = legacy ? 1 : array["head"]["kernel_size"].get<int>();
        const bool bias = legacy ? array["head_bias"].get<bool>() : array["head"]["bias"].get<bool>();
        // The head's weights come after those of all the array's layers, so it can only be read
        // here.
        head = convolve (w, acc, out, kernel, 1, bias);
        residual = r;
    }
    // The output scale is the very last weight.
    const double scale = w.next();
    // Leftover weights mean that the layout read above differs from the model's, which might
    // otherwise show only as wrong samples.
    EXPECT_EQ (w.at, w.w.size());
    Signal y = head.front();
    for (auto& v : y)
        v *= scale;
    return y;
}

Signal lstm (const Json& model, const Signal& input, bool fast)
{
    Weights w { model["weights"].get<std::vector<float>>() };
    const int hidden = model["config"]["hidden_size"], layers = model["config"]["num_layers"];
    // One layer's parameters together with its running state; h and c are overwritten at every
    // sample.
    struct Cell
    {
        std::vector<double> weights, bias, h, c;
        int inputs;
    };
    std::vector<Cell> cells ((size_t) layers);
    for (int l = 0; l < layers; ++l)
    {
        auto& cell = cells[(size_t) l];
        // The first layer sees the single input sample, later ones the hidden vector of the layer
        // below.
        cell.inputs = l == 0 ? 1 : hidden;
        // A row-major matrix with four blocks of hidden rows, and columns for the inputs followed
        // by the previous hidden state. With hidden = 3 the first layer has 12 rows of 4 columns,
        // 48 weights.
        for (int k = 0; k < 4 * hidden * (cell.inputs + hidden); ++k)
            cell.weights.push_back (w.next());
        for (int k = 0; k < 4 * hidden; ++k)
            cell.bias.push_back (w.next());
        // The initial hidden and cell states are stored in the model too, so the recurrence starts
        // from them and not from zero.
        for (int k = 0; k < hidden; ++k)
            cell.h.push_back (w.next());
        for (int k = 0; k < hidden; ++k)
            cell.c.push_back (w.next());
    }
    std::vector<double> headWeights;
    for (int k = 0; k < hidden; ++k)
        headWeights.push_back (w.next());
    const double headBias = w.next();
    // Uses sigmoid (v) = (tanh (v / 2) + 1) / 2, so the fast variant carries the error of the tanh
    // approximation into the gates as well.
    const auto sigmoid = [fast] (double v) { return fast ? 0.5 * (fastTanh (0.5 * v) + 1.0) : 1.0 / (1.0 + std::exp (-v)); };
    const auto tanhOf = [fast] (double v) { return fast ? fastTanh (v) : std::tanh (v); };

    Signal y;
    for (double sample : input)
    {
        std::vector<double> in { sample };
        for (auto& cell : cells)
        {
            // The input comes first and the old hidden state second, matching the matrix columns.
            std::vector<double> xh = in;
            xh.insert (xh.end(), cell.h.begin(), cell.h.end());
            std::vector<double> v (cell.bias);
            for (int row = 0; row < 4 * hidden; ++row)
                for (size_t col = 0; col < xh.size(); ++col)
                    v[(size_t) row] += cell.weights[(size_t) row * xh.size() + col] * xh[col];
            for (int k = 0; k < hidden; ++k)
            {
                // The row blocks are input gate, forget gate, candidate and output gate. With
                // hidden = 3 they start at rows 0, 3, 6 and 9.
                const double i = sigmoid (v[(size_t) k]), f = sigmoid (v[(size_t) (hidden + k)]);
                const double g = tanhOf (v[(size_t) (2 * hidden + k)]), o = sigmoid (v[(size_t) (3 * hidden + k)]);
                // The cell state must be updated before h, which reads the new value. All of v was
                // computed from the old h, so overwriting the state here disturbs no other row.
                cell.c[(size_t) k] = f * cell.c[(size_t) k] + i * g;
                cell.h[(size_t) k] = o * tanhOf (cell.c[(size_t) k]);
            }
            in = cell.h;
        }
        // After the loop over the cells, `in` holds the last layer's hidden state, the only one
        // the head sees.
        double out = headBias;
        for (int k = 0; k < hidden; ++k)
            out += headWeights[(size_t) k] * in[(size_t) k];
        y.push_back (out);
    }
    return y;
}

// Batch-normed blocks of kernel 2.
Signal convNet (const Json& model, const Signal& input, bool fast)
{
    Weights w { model["weights"].get<std::vector<float>>() };
    const int channels = model["config"]["channels"];
    Channels h { input };
    for (int dilation : model["config"]["dilations"].get<std::vector<int>>())
    {
        // The convolution has no bias of its own; the offset comes from the normalisation's mean
        // and beta.
        auto c = convolve (w, h, channels, 2, dilation, false);
        std::vector<double> mean, var, gamma, beta;
        // Each list is stored whole, for all channels, before the next one begins, and a single
        // eps follows the four.
        for (auto* list : { &mean, &var, &gamma, &beta })
            for (int k = 0; k < channels; ++k)
                list->push_back (w.next());
        const double eps = w.next();
        for (int k = 0; k < channels; ++k)
        {
            // The stored statistics are used as constants, so the normalisation reduces to a fixed
            // gain and offset per channel.
            const double scale = gamma[(size_t) k] / std::sqrt (eps + var[(size_t) k]);
            for (auto& v : c[(size_t) k])
                v = activate ("Tanh", scale * (v - mean[(size_t) k]) + beta[(size_t) k], fast);
        }
        h = c;
    }
    return convolve (w, h, 1, 1, 1, true).front();
}

// y[n] = b + sum_k h[k] x[n - k]: the first weight on the current sample.
Signal linear (const Json& model, const Signal& input, bool)
{
    const auto w = model["weights"].get<std::vector<float>>();
    const long taps = model["config"]["receptive_field"];
    // The last weight is taken as the bias, so the model must have one. With weights 2, 1, bias
    // 0.5 and input 1, 3 the output is 0.5 + 2 = 2.5, then 0.5 + 6 + 1 = 7.5.
    Signal y (input.size(), (double) w.back());
    for (size_t n = 0; n < input.size(); ++n)
        for (long k = 0; k < taps; ++k)
            y[n] += (double) w[(size_t) k] * at (input, (long) n - k);
    return y;
}

struct ReferenceCase
{
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    std::function<Json()> make;
    // The flag selects the fast tanh. linear() has no activation and ignores it, but keeps the
    // signature so that it fits here.
    Signal (*reference) (const Json&, const Signal&, bool);
    double tolerance; // of the output's largest magnitude
};

class NeuralReference : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P (NeuralReference, MatchesAPlainDoubleComputation)
{
    const auto& c = GetParam();
    const auto object = c.make();
    // 12805 samples: three full blocks of 4096 and one of 517, or 200 blocks of 64 and one of 5,
    // so the last call is shorter than the prepared size.
    const auto input = fullScaleInput (3 * 4096 + 517);
    for (const bool fast : { false, true })
    {
        // Must come before the model is loaded, because a model keeps the tanh that was selected
        // when it was built.
        neural::setFastTanh (fast);
        const auto expected = c.reference (object, Signal (input.begin(), input.end()), fast);
        double full = 0.0;
        for (double v : expected)
            full = std::max (full, std::abs (v));
        // The error below is divided by this peak, so a nearly silent output would make the
        // comparison meaningless.
        ASSERT_GT (full, 1.0e-3);
        // Starts empty for each tanh setting, since the two settings give different samples;
        // within one setting all six runs must agree exactly.
        std::vector<float> first;
        for (const bool wide : { true, false })
        {
            neural::detail::allowWideVectors (wide);
            for (int block : { 1, 64, 4096 })
            {
                auto model = loadOrFail (object);
                ASSERT_NE (model, nullptr);
                // The references start from zero histories, or from the stored state for the LSTM,
                // so the model must not run through silence first.
                model->setPrewarmOnReset (false);
                model->reset (48000.0, block);
                const auto y = runMono (*model, input, block);
                double worst = 0.0;
                for (size_t n = 0; n < y.size(); ++n)
                    worst = std::max (worst, std::abs ((double) y[n] - expected[n]));
                // The tolerance is relative: with a peak of 0.5, a limit of 2e-6 allows an
                // absolute error of 1e-6.
                EXPECT_LT (worst / full, c.tolerance) << c.name << " fast " << fast << " block " << block << " wide " << wide;
                // The same numbers whatever the block size and the processor.
                if (first.empty())
                    first = y;
                else
                    EXPECT_EQ (y, first) << c.name << " fast " << fast << " block " << block << " wide " << wide;
            }
        }
        neural::detail::allowWideVectors (true);
    }
    // Both switches outlive the test, so they are put back for the tests that run after it.
    neural::setFastTanh (false);
}

// A new case needs a model that its reference can read: waveNet() expects ungated layers with the
// 1x1 on, linear() a trailing bias.
INSTANTIATE_TEST_SUITE_P (
    Neural, NeuralReference,
    // Float against double: a few times the largest difference seen (2.4e-7 to 7.5e-7).
    ::testing::Values (ReferenceCase { "StandardWaveNet", [] { return neuralgen::standardWaveNet(); }, waveNet, 2e-6 },
                       ReferenceCase { "A2WaveNet", [] { return neuralgen::a2WaveNet (8); }, waveNet, 2e-6 },
                       ReferenceCase { "StandardLstm", [] { return neuralgen::standardLstm(); }, lstm, 1e-6 },
                       ReferenceCase { "ConvNet", [] { return neuralgen::standardConvNet(); }, convNet, 2e-6 },
                       // Through the partitioned convolution.
                       ReferenceCase { "Linear2048", [] { return neuralgen::linearModel (2048); }, linear, 1e-6 },
                       ReferenceCase { "Linear300", [] { return neuralgen::linearModel (300, 3); }, linear, 1e-6 },
                       // Directly.
                       ReferenceCase { "Linear256", [] { return neuralgen::linearModel (256, 4); }, linear, 2e-6 }),
    [] (const testing::TestParamInfo<ReferenceCase>& p) { return std::string (p.param.name); });

// The product kernel against a plain sum, over shapes that leave every kind
// of remainder (rows and frames), strides wider than the rows, several terms,
// accumulation and bias; the wide version gives the same bits.
TEST (NeuralProduct, MatchesAPlainSumOverEveryShape)
{
    using neural::detail::ProductTerm;
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (int rows : { 1, 3, 4, 7, 8, 12, 16, 17, 24, 33, 96 })
        for (int n : { 1, 2, 3, 4, 5, 9 })
            for (const bool accumulate : { false, true })
            {
                // Three spare rows per frame act as guards that the product must leave alone.
                const int ldy = rows + 3;
                const int cols[] = { 5, 1, 16 };
                std::vector<std::vector<float>> weights, frames;
                std::vector<ProductTerm> terms;
                for (int c : cols)
                {
                    auto& w = weights.emplace_back ((size_t) ((rows + 2) * c));
                    auto& x = frames.emplace_back ((size_t) ((c + 1) * n));
                    for (auto* v : { &w, &x })
                        for (auto& e : *v)
                            e = dist (rng);
                    // The term keeps raw pointers into w and x. They stay valid when the outer
                    // vectors grow, because moving the inner vectors leaves their heap buffers in
                    // place.
                    terms.push_back ({ w.data(), rows + 2, c, x.data(), c + 1 });
                }
                // The output starts as noise, not zeros, so that a run without accumulation shows
                // whether old contents leak through, and a write to a guard row is noticed.
                std::vector<float> bias ((size_t) rows), start ((size_t) (ldy * n));
                for (auto* v : { &bias, &start })
                    for (auto& e : *v)
                        e = dist (rng);
                std::vector<std::vector<float>> results;
                for (const bool wide : { true, false })
                {
                    neural::detail::allowWideVectors (wide);
                    auto y = start;
                    neural::detail::multiply (y.data(), ldy, rows, n, terms.data(), (int) terms.size(), bias.data(), accumulate);
                    results.push_back (y);
                }
                // Restored before the assertions below, which can leave the test early.
                neural::detail::allowWideVectors (true);
                // Also covers the guard rows, and lets the loop below check only the first result
                // against the plain sum.
                EXPECT_EQ (results[0], results[1]) << rows << " x " << n;
                for (int i = 0; i < n; ++i)
                    for (int r = 0; r < ldy; ++r)
                    {
                        const float got = results[0][(size_t) (i * ldy + r)];
                        if (r >= rows)
                        {
                            ASSERT_EQ (got, start[(size_t) (i * ldy + r)]) << "a row past the block was written";
                            continue;
                        }
                        // The old output counts only when accumulating; the bias is added either
                        // way.
                        double expected = (accumulate ? (double) start[(size_t) (i * ldy + r)] : 0.0) + (double) bias[(size_t) r];
                        for (const auto& t : terms)
                            for (int c = 0; c < t.cols; ++c)
                                expected += (double) t.w[(size_t) (c * t.ldw + r)] * (double) t.x[(size_t) (i * t.ldx + c)];
                        // An absolute bound: the terms have 5 + 1 + 16 = 22 columns with factors
                        // within 1, so with bias and start the sum stays within 24.
                        ASSERT_NEAR (got, expected, 1e-5) << rows << " x " << n << " row " << r << " frame " << i;
                    }
            }
}
} // namespace
