#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

#include "dsp/convolution/LongFFTConvolution.h"

namespace neural
{
namespace
{
using namespace detail;

// Above this many taps a response runs through the zero-latency partitioned
// FFT convolution; up to it, directly.
constexpr int directTapLimit = 256;
// What a partitioned convolution of `taps` taps holds, at most: two spectra
// of twice a partition's length per partition (four floats a tap, a
// segment's last partition rounded up) and its fixed buffers.
constexpr std::int64_t convolutionFloats (std::int64_t taps)
{
    return 4 * (taps + 2048) + 5 * (256 + 4096) + 384;
}

// An impulse response: y[n] = b + sum_k h[k] x[n-k], the first tap on the
// current sample, the same filter on each of min(in, out) channels.
class LinearModel final : public Model
{
public:
    LinearModel (int numIn, int numOut, std::vector<float> taps, float biasValue, bool partitioned)
        : Model (numIn, numOut), h (std::move (taps)), bias (biasValue)
    {
        const auto filtered = (size_t) std::min (numIn, numOut);
        if (partitioned)
            for (size_t c = 0; c < filtered; ++c)
            {
                auto& convolution = convolutions.emplace_back (std::make_unique<Tolvex::LongFFTConvolution>());
                convolution->setIRinTimeDomain (h.data(), (unsigned long) h.size());
            }
        else
            histories.resize (filtered);
    }

    long prewarmSamples() const noexcept override { return 0; }
    long receptiveField() const noexcept override { return (long) h.size(); }

protected:
    void prepare (int maxChunk) override
    {
        // The direct input history survives a reset; the partitioned
        // convolution drops its pending tail.
        for (auto& hist : histories)
            hist.prepare (1, (int) h.size() - 1, maxChunk, true);
        for (auto& convolution : convolutions)
            convolution->resetBuffer();
    }

    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        const int taps = (int) h.size();
        int c = 0;
        for (auto& convolution : convolutions)
        {
            for (int i = 0; i < n; ++i)
                out[c][i] = convolution->process (in[c][i]) + bias;
            ++c;
        }
        for (auto& hist : histories)
        {
            hist.write (in[c], 1, 1, n);
            for (int i = 0; i < n; ++i)
            {
                // frames (0) + i is x[n-0] for the i-th frame: tap k reads k before it.
                float acc = bias;
                const float* newest = hist.frames (0) + i;
                for (int k = 0; k < taps; ++k)
                    acc += h[(size_t) k] * newest[-k];
                out[c][i] = acc;
            }
            hist.advance (n);
            ++c;
        }
        for (; c < numOutputChannels(); ++c)
            std::fill (out[c], out[c] + n, 0.0f);
    }

private:
    std::vector<float> h;
    float bias;
    std::vector<History> histories;
    std::vector<std::unique_ptr<Tolvex::LongFFTConvolution>> convolutions;
};
} // namespace

std::unique_ptr<Model> parseLinear (const nlohmann::json& config, const std::vector<float>& weights,
                                    const ParseContext& context)
{
    const auto taps = readInt (config, "receptive_field", 1, 65536);
    const bool withBias = readBool (config, "bias");
    const auto numIn = readInt (config, "in_channels", 1, Model::maxIoChannels, 1);
    const auto numOut = readInt (config, "out_channels", 1, Model::maxIoChannels, 1);
    const auto filtered = std::min (numIn, numOut);

    Budget budget;
    budget.addDense (1, taps, withBias ? 1 : 0);
    // Partitioned where it pays.
    const bool partitioned = taps > directTapLimit;
    budget.addState (Budget::mul (filtered, partitioned ? convolutionFloats (taps) : 2 * taps + 4 * 512));
    budget.check (weights.size(), context.file);

    std::vector<float> h (weights.begin(), weights.begin() + taps);
    return std::make_unique<LinearModel> ((int) numIn, (int) numOut, std::move (h), withBias ? weights.back() : 0.0f,
                                          partitioned);
}
} // namespace neural
