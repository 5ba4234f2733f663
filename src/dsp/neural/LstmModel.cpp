#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

#include <cmath>

namespace neural
{
namespace
{
using namespace detail;

// Stacked LSTM cells (gates i, f, g, o), state kept across blocks and resets,
// then a linear head.
class LstmModel final : public Model
{
public:
    struct Layer
    {
        Mat w;   // 4H x (I + H)
        Vec b;   // 4H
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

    long prewarmSamples() const noexcept override
    {
        const double rate = expectedSampleRate();
        return rate > 0.0 ? (long) (0.5 * rate) : 1;
    }

protected:
    void prepare (int) override {}

    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        const bool fast = isFastTanhEnabled();
        const int numIn = numInputChannels();
        for (int i = 0; i < n; ++i)
        {
            auto& first = layers.front();
            for (int c = 0; c < numIn; ++c)
                first.xh[c] = in[c][i];
            for (size_t l = 0; l < layers.size(); ++l)
            {
                auto& L = layers[l];
                L.v.noalias() = L.w * L.xh;
                L.v += L.b;
                const int H = hidden;
                auto& next = (l + 1 < layers.size()) ? layers[l + 1].xh : L.xh;
                for (int k = 0; k < H; ++k)
                {
                    const float ig = sigmoid (L.v[k], fast);
                    const float fg = sigmoid (L.v[H + k], fast);
                    const float gg = tanhOf (L.v[2 * H + k], fast);
                    const float og = sigmoid (L.v[3 * H + k], fast);
                    L.c[k] = fg * L.c[k] + ig * gg;
                    const float h = og * tanhOf (L.c[k], fast);
                    L.xh[L.inputSize + k] = h;
                    if (&next != &L.xh)
                        next[k] = h;
                }
            }
            const auto& last = layers.back();
            y.noalias() = headW * last.xh.tail (hidden);
            y += headB;
            for (int c = 0; c < numOutputChannels(); ++c)
                out[c][i] = y[c];
        }
    }

private:
    static float tanhOf (float x, bool fast) noexcept { return fast ? fastTanh (x) : std::tanh (x); }
    static float sigmoid (float x, bool fast) noexcept
    {
        return fast ? 0.5f * (fastTanh (0.5f * x) + 1.0f) : 1.0f / (1.0f + std::exp (-x));
    }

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
    for (std::int64_t l = 0; l < numLayers; ++l)
        budget.addDense (4 * hidden, (l == 0 ? inputSize : hidden) + hidden, 4 * hidden + 2 * hidden);
    budget.addDense (numOut, hidden, numOut);
    budget.check (weights.size());
    const std::int64_t prewarm = context.sampleRate > 0.0 ? (std::int64_t) (0.5 * context.sampleRate) : 1;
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
