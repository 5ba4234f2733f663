#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

namespace neural
{
namespace
{
// An impulse response: y[n] = b + sum_k h[k] x[n-k], the first tap on the
// current sample, the same filter on each of min(in, out) channels.
class LinearModel final : public Model
{
public:
    LinearModel (int numIn, int numOut, std::vector<float> taps, float biasValue)
        : Model (numIn, numOut), h (std::move (taps)), bias (biasValue)
    {
    }

    long prewarmSamples() const noexcept override { return 0; }
    long receptiveField() const noexcept override { return (long) h.size(); }

protected:
    void prepare (int maxChunk) override
    {
        // The input history survives a reset.
        for (auto& hist : histories)
            hist.prepare (1, (int) h.size() - 1, maxChunk, true);
        if (histories.empty())
        {
            histories.resize ((size_t) std::min (numInputChannels(), numOutputChannels()));
            for (auto& hist : histories)
                hist.prepare (1, (int) h.size() - 1, maxChunk);
        }
        chunkBuffer.setZero (1, maxChunk);
    }

    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        const int filtered = (int) histories.size();
        const int taps = (int) h.size();
        for (int c = 0; c < filtered; ++c)
        {
            auto& hist = histories[(size_t) c];
            for (int i = 0; i < n; ++i)
                chunkBuffer (0, i) = in[c][i];
            hist.write (chunkBuffer.leftCols (n));
            for (int i = 0; i < n; ++i)
            {
                // window (k, 1) is x[n-k] for the i-th frame: shift by i.
                float acc = bias;
                const float* newest = hist.window (0, n).data() + i;
                for (int k = 0; k < taps; ++k)
                    acc += h[(size_t) k] * newest[-k];
                out[c][i] = acc;
            }
            hist.advance (n);
        }
        for (int c = filtered; c < numOutputChannels(); ++c)
            std::fill (out[c], out[c] + n, 0.0f);
    }

private:
    std::vector<float> h;
    float bias;
    std::vector<detail::History> histories;
    detail::Mat chunkBuffer;
};
} // namespace

std::unique_ptr<Model> parseLinear (const nlohmann::json& config, const std::vector<float>& weights, const ParseContext&)
{
    using namespace detail;
    const auto taps = readInt (config, "receptive_field", 1, 65536);
    const bool withBias = readBool (config, "bias");
    const auto numIn = readInt (config, "in_channels", 1, Model::maxIoChannels, 1);
    const auto numOut = readInt (config, "out_channels", 1, Model::maxIoChannels, 1);

    Budget budget;
    budget.addDense (1, taps, withBias ? 1 : 0);
    budget.addState (Budget::mul (std::min (numIn, numOut), 2 * taps + 4 * 512));
    budget.check (weights.size());

    std::vector<float> h (weights.begin(), weights.begin() + taps);
    return std::make_unique<LinearModel> ((int) numIn, (int) numOut, std::move (h), withBias ? weights.back() : 0.0f);
}
} // namespace neural
