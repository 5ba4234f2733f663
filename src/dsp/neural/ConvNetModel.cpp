#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

#include <cmath>

namespace neural
{
namespace
{
using namespace detail;

// Blocks of (dilated kernel-2 convolution, optional folded batch norm,
// activation), then a 1x1 head with bias.
class ConvNetModel final : public Model
{
public:
    ConvNetModel (int numIn, int numOut, int channelCount, std::vector<Conv1D> blockList, Activation act,
                  Mat headWeight, Vec headBias, long field)
        : Model (numIn, numOut), channels (channelCount), blocks (std::move (blockList)), activation (std::move (act)),
          headW (std::move (headWeight)), headB (std::move (headBias)), rf (field)
    {
    }

    long prewarmSamples() const noexcept override { return rf; }
    long receptiveField() const noexcept override { return rf; }

protected:
    void prepare (int maxChunk) override
    {
        for (auto& b : blocks)
            b.prepare (maxChunk);
        x.setZero (numInputChannels(), maxChunk);
        a.setZero (channels, maxChunk);
        b2.setZero (channels, maxChunk);
        y.setZero (numOutputChannels(), maxChunk);
    }

    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        for (int c = 0; c < numInputChannels(); ++c)
            for (int i = 0; i < n; ++i)
                x (c, i) = in[c][i];
        Mat* src = &x;
        Mat* dst = &a;
        for (auto& b : blocks)
        {
            b.process (src->data(), (int) src->rows(), dst->data(), channels, n);
            activation.apply (dst->data(), channels, n, channels);
            src = dst;
            dst = (dst == &a) ? &b2 : &a;
        }
        const ProductTerm head { headW.data(), numOutputChannels(), channels, src->data(), channels };
        multiply (y.data(), numOutputChannels(), numOutputChannels(), n, &head, 1, headB.data(), false);
        for (int c = 0; c < numOutputChannels(); ++c)
            for (int i = 0; i < n; ++i)
                out[c][i] = y (c, i);
    }

private:
    int channels;
    std::vector<Conv1D> blocks; // batch norms folded in
    Activation activation;
    Mat headW;
    Vec headB;
    long rf;
    Mat x, a, b2, y;
};
} // namespace

std::unique_ptr<Model> parseConvNet (const nlohmann::json& config, const std::vector<float>& weights,
                                     const ParseContext& context)
{
    const auto channels = readInt (config, "channels", 1, limits::maxDimension);
    const auto dilations = readIntArray (config, "dilations", 1, limits::maxDilation, 1, limits::maxLayers);
    const bool batchnorm = readBool (config, "batchnorm");
    const auto groups = readInt (config, "groups", 1, limits::maxDimension, 1);
    const auto numIn = readInt (config, "in_channels", 1, Model::maxIoChannels, 1);
    const auto numOut = readInt (config, "out_channels", 1, Model::maxIoChannels, 1);

    Budget budget;
    long field = 1;
    std::int64_t width = numIn;
    for (int d : dilations)
    {
        budget.addConv (width, channels, 2, d, groups, ! batchnorm);
        if (batchnorm)
            budget.addDense (0, 0, 4 * channels + 1);
        field += d;
        width = channels;
    }
    budget.addDense (numOut, channels, numOut);
    budget.check (weights.size(), context.file);
    if (Budget::mul (field, budget.macsPerSample) > limits::maxPrewarmMacs)
        fail ("the model is too large");

    const auto activation = readActivation (member (config, "activation"), channels);
    WeightReader reader (weights);
    std::vector<Conv1D> blocks (dilations.size());
    width = numIn;
    for (size_t i = 0; i < dilations.size(); ++i)
    {
        auto& conv = blocks[i];
        conv.configure ((int) width, (int) channels, 2, dilations[i], (int) groups, ! batchnorm);
        conv.readWeights (reader);
        if (batchnorm)
        {
            const auto mean = reader.vector (channels);
            const auto var = reader.vector (channels);
            const auto gamma = reader.vector (channels);
            const auto beta = reader.vector (channels);
            const float eps = reader.next();
            Vec scale (channels), loc (channels);
            for (Eigen::Index c = 0; c < channels; ++c)
            {
                const float denominator = eps + var[c];
                if (! (denominator > 0.0f))
                    fail ("a batch norm's variance plus eps is not positive");
                scale[c] = gamma[c] / std::sqrt (denominator);
                loc[c] = beta[c] - scale[c] * mean[c];
                if (! std::isfinite (scale[c]) || ! std::isfinite (loc[c]))
                    fail ("a batch norm is not finite");
            }
            conv.scaleOutputs (scale, loc);
        }
        width = channels;
    }
    auto headW = reader.matrix (numOut, channels);
    auto headB = reader.vector (numOut);
    return std::make_unique<ConvNetModel> ((int) numIn, (int) numOut, (int) channels, std::move (blocks), activation,
                                           std::move (headW), std::move (headB), field);
}
} // namespace neural
