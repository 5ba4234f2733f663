/*
 * Wraps several mono models of one file as a single model with a size control. The parser checks
 * the list and builds the submodels, and the container forwards audio to the active one alone,
 * starting with the last. Changing size resets the newly chosen submodel before it takes over, so
 * it does not continue from the previous one's state, and the change must happen between blocks.
 */
#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

namespace neural
{
namespace
{
using namespace detail;

// Submodels of growing size; the size control picks the first whose
// max_value exceeds it. Only the active one is prepared, reset and run.
class SlimmableContainerModel final : public Model, public SlimmableModel
{
public:
    SlimmableContainerModel (std::vector<std::unique_ptr<Model>> models, std::vector<double> limitsList)
        : Model (1, 1), submodels (std::move (models)), maxValues (std::move (limitsList)),
          active (submodels.size() - 1)
    {
    }

    long prewarmSamples() const noexcept override { return 0; } // the submodel pre-warms itself
    long receptiveField() const noexcept override { return submodels[active]->receptiveField(); }
    SlimmableModel* slimmable() noexcept override { return this; }

    // The comparison is strict, so a size equal to a limit moves on to the next submodel: with
    // limits 0.5 and 1.0, 0.49 picks index 0 and 0.5 picks index 1. A size of 1.0 is below neither
    // and falls back to the last index.
    void setSlimmableSize (double size) override
    {
        size_t chosen = submodels.size() - 1;
        for (size_t i = 0; i < maxValues.size(); ++i)
            if (size < maxValues[i])
            {
                chosen = i;
                break;
            }
        if (chosen == active)
            return;
        // Done before active changes, so if the reset throws, the previous submodel stays
        // selected.
        resetSubmodel (chosen);
        active = chosen;
    }

    // The last limit is left out because reaching it changes nothing: limits 0.5 and 1.0 give the
    // single step 0.5. This relies on the parser refusing an empty list.
    std::vector<double> sizeSteps() const override { return { maxValues.begin(), maxValues.end() - 1 }; }

protected:
    void prepare (int) override { resetSubmodel (active); }

    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        submodels[active]->process (in, out, n);
    }

private:
    // With the container's own pre-warm setting.
    void resetSubmodel (size_t index)
    {
        auto& model = *submodels[index];
        model.setPrewarmOnReset (prewarmsOnReset());
        model.reset (resetSampleRate(), maxBlockSize());
    }

    std::vector<std::unique_ptr<Model>> submodels;
    std::vector<double> maxValues;
    // Initialised from submodels.size(), so it has to stay declared after submodels.
    size_t active;
};
} // namespace

std::unique_ptr<Model> parseSlimmableContainer (const nlohmann::json& config, const std::vector<float>& weights,
                                                const ParseContext& context)
{
    if (! weights.empty())
        fail ("a container holds no weights of its own");
    const auto& list = member (config, "submodels");
    if (! list.is_array() || list.empty() || list.size() > 8)
        fail ("\"submodels\" must be a list of 1 to 8 entries");
    std::vector<std::unique_ptr<Model>> models;
    std::vector<double> maxValues;
    for (const auto& entry : list)
    {
        const double maxValue = readNumber (member (entry, "max_value"), "max_value");
        if (! maxValues.empty() && maxValue <= maxValues.back())
            fail ("\"submodels\" must be sorted by ascending \"max_value\"");
        // Counted with every other model of the file as it is parsed.
        auto model = parseModelObject (member (entry, "model"), context);
        if (model->numInputChannels() != 1 || model->numOutputChannels() != 1)
            fail ("a container's submodels must be mono");
        const double rate = model->expectedSampleRate();
        // An unknown rate on either side skips the comparison.
        if (rate > 0.0 && context.sampleRate > 0.0 && rate != context.sampleRate)
            fail ("a submodel's sample rate differs from the container's");
        models.push_back (std::move (model));
        maxValues.push_back (maxValue);
    }
    if (maxValues.back() < 1.0)
        fail ("the last submodel's \"max_value\" must be at least 1");
    return std::make_unique<SlimmableContainerModel> (std::move (models), std::move (maxValues));
}
} // namespace neural
