/*
 * Runs a stack of LSTM layers one frame at a time and builds it from a config object and a flat
 * weight list. parseLstm counts the weights and the work before it allocates any layer, then reads
 * the weights in the order the list holds them. In processChunk a frame passes from the first
 * layer to the last and then through the linear head. A layer's hidden state sits in the tail of
 * its own input vector xh, so what one frame writes there is what the next frame's product reads.
 */
#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

#include <cmath>

namespace neural
{
namespace
{
using namespace detail;

template <bool fast>
[[gnu::always_inline]] inline float tanhOf (float x) noexcept
{
    if constexpr (fast)
        return fastTanh (x);
    else
        return std::tanh (x);
}

template <bool fast>
[[gnu::always_inline]] inline float sigmoid (float x) noexcept
{
    // Uses the identity sigmoid(x) = (tanh(x / 2) + 1) / 2, so the fast path needs no exponential.
    // At x = 0 both branches give 0.5 when fastTanh (0) is 0.
    if constexpr (fast)
        return 0.5f * (fastTanh (0.5f * x) + 1.0f);
    else
        return 1.0f / (1.0f + std::exp (-x));
}

// One step of a cell: the gates over v = [i; f; g; o] in flat runs, then the
// cell state c and the hidden state h.
template <bool fast>
[[gnu::always_inline]] inline void cellStepWith (float* v, float* c, float* h, int H) noexcept
{
    for (int k = 0; k < 2 * H; ++k)
        v[k] = sigmoid<fast> (v[k]);
    for (int k = 2 * H; k < 3 * H; ++k)
        v[k] = tanhOf<fast> (v[k]);
    for (int k = 3 * H; k < 4 * H; ++k)
        v[k] = sigmoid<fast> (v[k]);
    // With i = 0.5, f = 0.9, g = 0.2 and an old c of 1.0, the new c is 0.9 * 1.0 + 0.5 * 0.2 =
    // 1.0. This has to run before the next loop, which computes h from the new cell state.
    for (int k = 0; k < H; ++k)
        c[k] = v[H + k] * c[k] + v[k] * v[2 * H + k];
    for (int k = 0; k < H; ++k)
        h[k] = v[3 * H + k] * tanhOf<fast> (c[k]);
}

void cellStep (float* v, float* c, float* h, int H) noexcept
{
    cellStepWith<false> (v, c, h, H);
}

void fastCellStepPortable (float* v, float* c, float* h, int H) noexcept
{
    cellStepWith<true> (v, c, h, H);
}

// The inlined template is compiled with AVX enabled here, so the function must run only on a
// processor that has AVX. processChunk picks it when wideVectorsInUse() is true.
[[gnu::target ("avx")]] void fastCellStepWide (float* v, float* c, float* h, int H) noexcept
{
    cellStepWith<true> (v, c, h, H);
}

// Stacked LSTM cells (gates i, f, g, o), state kept across blocks and resets,
// then a linear head.
class LstmModel final : public Model
{
public:
    struct Layer
    {
        Mat w;   // 4H x (I + H)
        Vec b;   // 4H
        // With one input and H = 16 this holds 17 floats: the input at index 0 and the hidden
        // state at 1 to 16.
        Vec xh;  // input then hidden state
        Vec c;   // cell state
        Vec v;   // 4H
        int inputSize = 0;
    };

    LstmModel (int numIn, int numOut, int hiddenSize, std::vector<Layer> layerList, Mat headWeight, Vec headBias)
        : Model (numIn, numOut), hidden (hiddenSize), layers (std::move (layerList)), headW (std::move (headWeight)),
          headB (std::move (headBias)), y (numOut)
    {
    }

    // Half a second of the file's rate, 24000 samples at 48 kHz, or one sample when the rate is
    // unknown. parseLstm bounds the cost of this same length, so the two have to change together.
    long prewarmSamples() const noexcept override
    {
        const double rate = expectedSampleRate();
        return rate > 0.0 ? (long) (0.5 * rate) : 1;
    }

protected:
    void prepare (int) override {}

    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        // The switch is read per block; the fast step in the processor's version.
        const auto step = ! isFastTanhEnabled() ? cellStep : wideVectorsInUse() ? fastCellStepWide : fastCellStepPortable;
        const int numIn = numInputChannels();
        const int H = hidden;
        for (int i = 0; i < n; ++i)
        {
            auto& first = layers.front();
            for (int c = 0; c < numIn; ++c)
                first.xh[c] = in[c][i];
            for (size_t l = 0; l < layers.size(); ++l)
            {
                auto& L = layers[l];
                const int width = (int) L.xh.size();
                const ProductTerm term { L.w.data(), 4 * H, width, L.xh.data(), width };
                // A product over a single frame: w times xh plus the bias. Accumulate is false, so
                // the gate values left in v by the previous frame are overwritten.
                multiply (L.v.data(), 4 * H, 4 * H, 1, &term, 1, L.b.data(), false);
                // h points into xh, so the step stores the new hidden state in place. The product
                // above has already read the old one by then.
                float* h = L.xh.data() + L.inputSize;
                step (L.v.data(), L.c.data(), h, H);
                // Layers after the first have an input size of H, so this fills exactly the front
                // of the next xh and leaves its hidden state alone. The next layer therefore sees
                // this frame's output, not the previous frame's.
                if (l + 1 < layers.size())
                    std::copy (h, h + H, layers[l + 1].xh.data());
            }
            const auto& last = layers.back();
            const ProductTerm head { headW.data(), numOutputChannels(), H, last.xh.data() + last.inputSize, H };
            multiply (y.data(), numOutputChannels(), numOutputChannels(), 1, &head, 1, headB.data(), false);
            for (int c = 0; c < numOutputChannels(); ++c)
                out[c][i] = y[c];
        }
    }

private:
    int hidden;
    std::vector<Layer> layers;
    Mat headW;
    Vec headB;
    Vec y;
};
} // namespace

std::unique_ptr<Model> parseLstm (const nlohmann::json& config, const std::vector<float>& weights,
                                  const ParseContext& context)
{
    const auto inputSize = readInt (config, "input_size", 1, Model::maxIoChannels);
    const auto hidden = readInt (config, "hidden_size", 1, limits::maxDimension);
    const auto numLayers = readInt (config, "num_layers", 1, 64);
    const auto numIn = readInt (config, "in_channels", 1, Model::maxIoChannels, inputSize);
    const auto numOut = readInt (config, "out_channels", 1, Model::maxIoChannels, 1);
    if (numIn != inputSize)
        fail ("\"in_channels\" and \"input_size\" differ");

    Budget budget;
    // The 6 * hidden extra values are 4H biases, H initial hidden values and H initial cell
    // values. One layer with one input and H = 16 needs 64 * 17 + 96 = 1184 weights, and a
    // one-output head adds 17, which makes 1201.
    for (std::int64_t l = 0; l < numLayers; ++l)
        budget.addDense (4 * hidden, (l == 0 ? inputSize : hidden) + hidden, 4 * hidden + 2 * hidden);
    budget.addDense (numOut, hidden, numOut);
    budget.check (weights.size(), context.file);
    const std::int64_t prewarm = context.sampleRate > 0.0 ? (std::int64_t) (0.5 * context.sampleRate) : 1;
    // The warm-up runs the model for this many samples, so its total cost is bounded here and not
    // just the cost per sample.
    if (Budget::mul (prewarm, budget.macsPerSample) > limits::maxPrewarmMacs)
        fail ("the model is too large");

    WeightReader reader (weights);
    std::vector<LstmModel::Layer> layers ((size_t) numLayers);
    for (std::int64_t l = 0; l < numLayers; ++l)
    {
        auto& L = layers[(size_t) l];
        L.inputSize = (int) (l == 0 ? inputSize : hidden);
        const auto cols = L.inputSize + hidden;
        L.w = reader.matrix (4 * hidden, cols);
        L.b = reader.vector (4 * hidden);
        // The read order is the weight layout: matrix, biases, initial hidden state, initial cell
        // state. The input part of xh stays zero until a frame fills it. Swapping two reads would
        // still use up the right number of weights and go unnoticed.
        L.xh = Vec::Zero (cols);
        reader.read (L.xh.data() + L.inputSize, (size_t) hidden);
        L.c = reader.vector (hidden);
        L.v = Vec::Zero (4 * hidden);
    }
    auto headW = reader.matrix (numOut, hidden);
    auto headB = reader.vector (numOut);
    return std::make_unique<LstmModel> ((int) numIn, (int) numOut, (int) hidden, std::move (layers), std::move (headW),
                                        std::move (headB));
}
} // namespace neural
