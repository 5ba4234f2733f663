/*
 * Supplies the loader tests with model files and signals: it writes generated models or raw text
 * into a temporary folder and returns full paths, makes sine blocks and measures their level. The
 * free functions are inline because several sources may include this header.
 */
#pragma once

#include "NeuralModels.h"
#include "modules/cabinet/ModuleFxNAMLoaderModel.h"
#include "support/TemporaryFolder.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Model files for the loader module's tests, written from the generator.
struct NAMTestFiles
{
    TemporaryFolder folder;

    juce::String write (const juce::String& name, const nlohmann::json& model) const
    {
        auto file = folder.get().getChildFile (name);
        file.replaceWithText (juce::String (model.dump()));
        return file.getFullPathName();
    }

    // Writes the text unchecked, so a test can also make files that are not JSON, such as a lone
    // "{".
    juce::String writeText (const juce::String& name, const juce::String& text) const
    {
        auto file = folder.get().getChildFile (name);
        file.replaceWithText (text);
        return file.getFullPathName();
    }

    // y = gain * x, mono, at 48 kHz, with optional levels.
    juce::String gainModel (const juce::String& name, float gain, const nlohmann::json& metadata = nullptr) const
    {
        auto model = neuralgen::modelObject ("Linear", { { "receptive_field", 1 }, { "bias", false } }, { gain });
        if (! metadata.is_null())
            model["metadata"] = metadata;
        return write (name, model);
    }
};

inline std::vector<float> sineBlock (int n, double frequency, double rate, float amplitude = 0.25f)
{
    std::vector<float> x ((size_t) n);
    // The phase starts at 0 in each call; 1000 Hz at 48000 Hz repeats every 48 samples.
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (6.283185307179586 * frequency * i / rate);
    return x;
}

// Skips the first from samples, for instance a start-up. from must lie below x.size(), as the sum
// is divided by the number of samples left. A sine of amplitude 0.25 over full periods gives about
// 0.177.
inline double rmsOf (const std::vector<float>& x, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += (double) x[i] * (double) x[i];
    return std::sqrt (sum / (double) (x.size() - from));
}
