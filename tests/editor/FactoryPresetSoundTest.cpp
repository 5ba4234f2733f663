// Every factory preset the generator writes, rendered through the processor
// with the generated curve and cabinet libraries in a data folder of the
// test's own: it plays what its name promises, not the dry signal, and stays
// below -1 dBFS on the module tests' plucked notes played hot.
#include "FactoryPresetCatalogue.h"
#include "modules/cabinet/ModuleCabinetStandardModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "modules/frame/ModuleFrame.h"
#include "plugin/floor/ContainerPreset.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/modules/SoundMeasures.h"
#include "support/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
using FactoryPresetCatalogue::Preset;

constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int blocks = 300;     // 1.6 s
constexpr int analysedFrom = 96; // after the loading fades and warm-ups
constexpr int longestLag = 2048;

// A guitar-like note, the same on both inputs: 110 Hz with twenty harmonics
// falling as 1/k, about -21 dBFS RMS.
float note (int i)
{
    double x = 0.0;
    for (int k = 1; k <= 20; ++k)
        x += 0.1 / k * std::sin (2.0 * M_PI * 110.0 * k * i / rate + 0.7 * k * k);
    return (float) x;
}

// The share of y's energy that no scaled and delayed (0 .. longestLag
// samples) copy of x explains: 1 - the largest squared correlation.
// 0 for a level change of the input, or a level change and a delay.
double shareBesideTheInput (const std::vector<float>& x, const std::vector<float>& y, size_t from)
{
    double yy = 0.0;
    for (size_t i = from; i < y.size(); ++i)
        yy += (double) y[i] * (double) y[i];
    double best = 0.0;
    for (size_t lag = 0; lag <= (size_t) longestLag; ++lag)
    {
        double xy = 0.0, xx = 0.0;
        for (size_t i = from; i < y.size(); ++i)
        {
            const auto delayed = (double) x[i - lag];
            xy += delayed * (double) y[i];
            xx += delayed * delayed;
        }
        if (xx > 0.0 && yy > 0.0)
            best = std::max (best, xy * xy / (xx * yy));
    }
    return 1.0 - best;
}

double rmsDecibels (const std::vector<float>& y, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < y.size(); ++i)
        sum += (double) y[i] * (double) y[i];
    return 10.0 * std::log10 (sum / (double) (y.size() - from) + 1e-30);
}

// What keeps a module from playing: "" when it plays.
juce::String whyItCannotPlay (ModuleModel& module)
{
    const juce::String name (module.getName());
    if (dynamic_cast<ModuleFxNotAvailableModel*> (&module) != nullptr)
        return name + " is not available";
    if (auto* frame = dynamic_cast<ModuleFrame*> (&module); frame != nullptr && ! frame->areTablesLoaded())
        return name + " has no curves";
    if (auto* cabinet = dynamic_cast<ModuleCabinetStandardModel*> (&module))
    {
        const auto& response = cabinet->getResponseBuilder().getHostRateResponse (0);
        if (std::all_of (response.begin(), response.end(), [] (double v) { return v == 0.0; }))
            return name + " has no response";
    }
    return {};
}

std::string testName (const ::testing::TestParamInfo<size_t>& info)
{
    const auto& p = FactoryPresetCatalogue::presets()[info.param];
    std::string name = (juce::String (p.release) + "/" + p.path).upToLastOccurrenceOf (".", false, false).toStdString();
    for (auto& c : name)
        if (! std::isalnum ((unsigned char) c))
            c = '_';
    return name;
}

// Both channels of the processor's output for the same input on both inputs,
// in blocks; false at the first block that is not finite.
::testing::AssertionResult render (ProcessorFixture& fixture, const std::vector<float>& input, std::vector<float>& left,
                                   std::vector<float>& right)
{
    for (size_t start = 0; start < input.size(); start += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, input.size() - start);
        juce::AudioBuffer<float> buffer (2, n);
        for (int i = 0; i < n; ++i)
        {
            buffer.setSample (0, i, input[start + (size_t) i]);
            buffer.setSample (1, i, input[start + (size_t) i]);
        }
        const auto out = fixture.run (buffer);
        if (! allFinite (out))
            return ::testing::AssertionFailure() << "not finite in the block from " << start;
        left.insert (left.end(), out.getReadPointer (0), out.getReadPointer (0) + n);
        right.insert (right.end(), out.getReadPointer (1), out.getReadPointer (1) + n);
    }
    return ::testing::AssertionSuccess();
}

class FactoryPresetSound : public ::testing::TestWithParam<size_t>
{
protected:
    FactoryPresetSound()
    {
        // Links to the build's generated libraries: never the user's.
        const auto libraries = data.get().getChildFile ("Tolvex/Libraries");
        libraries.createDirectory();
        EXPECT_TRUE (juce::File (QORBIT_CURVE_LIBRARY).createSymbolicLink (libraries.getChildFile ("LookUpTables"), false));
        EXPECT_TRUE (juce::File (QORBIT_CABINET_LIBRARY).createSymbolicLink (libraries.getChildFile ("Cabinets"), false));
    }

    const Preset& preset() const { return FactoryPresetCatalogue::presets()[GetParam()]; }

    // The preset as it ships, loaded as the plug-in loads it: a main preset
    // from the processor's preset folder as the preset menu loads it, a
    // container preset as a container on the floor.
    ::testing::AssertionResult load (ProcessorFixture& fixture) const
    {
        const auto file = preset().fileIn (juce::File (QORBIT_FACTORY_PRESETS));
        if (preset().isContainerPreset())
        {
            const auto root = ContainerPreset::readFile (file);
            if (root != nullptr && fixture->getMainFloor().addModule (0, root.get(), nullptr) != nullptr)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "cannot load " << file.getFullPathName();
        }
        const auto relative = juce::String (preset().path).fromFirstOccurrenceOf ("Main/", false, false);
        const auto copy = fixture->getPresetSession().getMainPresetFolder().getChildFile (relative);
        if (! copy.getParentDirectory().createDirectory() || ! file.copyFileTo (copy))
            return ::testing::AssertionFailure() << "cannot copy " << file.getFullPathName();
        fixture->getPresetSession().getPresetList().selectedFilePath = relative;
        fixture->getPresetSession().presetChanged (0);
        if (fixture->getPresetSession().getCurrentPresetPath() != relative)
            return ::testing::AssertionFailure() << relative << " was not loaded";
        return ::testing::AssertionSuccess();
    }

    TemporaryFolder data;
    ScopedEnvironment dataHome { "XDG_DATA_HOME", data.path() };
    ScopedEnvironment dataDirs { "XDG_DATA_DIRS", data.path() };
};
} // namespace

TEST_P (FactoryPresetSound, PlaysItsModulesNotTheDrySignal)
{
    ProcessorFixture fixture;
    fixture->prepareToPlay (rate, block);
    ASSERT_TRUE (load (fixture));
    int modules = 0;
    fixture->getMainFloor().forEachModuleInChain ([&] (ModuleModel& m) {
        ++modules;
        const auto why = whyItCannotPlay (m);
        EXPECT_TRUE (why.isEmpty()) << why;
    });

    std::vector<float> input ((size_t) (blocks * block)), left, right;
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = note ((int) i);
    ASSERT_TRUE (render (fixture, input, left, right));

    const size_t from = (size_t) analysedFrom * block;
    // The processor's initial state, which "Clear Current Preset" also gives,
    // is the empty floor: that preset alone passes its input through.
    if (juce::String (preset().path) == juce::String ("Main/") + PresetSession::initPresetName)
    {
        EXPECT_EQ (modules, 0);
        for (size_t i = 0; i < input.size(); ++i)
        {
            ASSERT_NEAR (left[i], input[i], 1e-6f) << i;
            ASSERT_NEAR (right[i], input[i], 1e-6f) << i;
        }
        return;
    }
    EXPECT_GT (modules, 0);
    for (const auto* channel : { &left, &right })
    {
        SCOPED_TRACE (channel == &left ? "left" : "right");
        const double level = rmsDecibels (*channel, from), beside = shareBesideTheInput (input, *channel, from);
        std::cout << preset().path << (channel == &left ? " left: " : " right: ") << level << " dB RMS, "
                  << 100.0 * beside << " % beside the input" << std::endl;
        EXPECT_GT (level, -50.0) << "it sounds";
        EXPECT_LT (level, 0.0);
        EXPECT_GT (beside, 0.05) << "more than a level change of the input";
    }
}

// A player loads the preset and plucks hard, as a guitar's pickup easily
// does: after the loading fades and warm-ups (silence in), the plucked notes
// (peaks at -6 dBFS) never reach -1 dBFS on either side.
TEST_P (FactoryPresetSound, PeaksBelowMinusOneDbfsOnAHotPluck)
{
    ProcessorFixture fixture;
    fixture->prepareToPlay (rate, block);
    ASSERT_TRUE (load (fixture));

    std::vector<float> input ((size_t) (analysedFrom * block), 0.0f);
    const size_t notesFrom = input.size();
    const auto notes = sound_test::pluck (rate, -6.0);
    input.insert (input.end(), notes.begin(), notes.end());
    std::vector<float> left, right;
    ASSERT_TRUE (render (fixture, input, left, right));

    for (const auto* channel : { &left, &right })
    {
        float peak = 0.0f;
        for (size_t i = notesFrom; i < channel->size(); ++i)
            peak = std::max (peak, std::abs ((*channel)[i]));
        const double dbfs = sound_test::decibels (peak);
        std::cout << preset().path << (channel == &left ? " left" : " right") << " peak: " << dbfs << " dBFS"
                  << std::endl;
        EXPECT_LT (dbfs, -1.0) << (channel == &left ? "left" : "right");
    }
}

INSTANTIATE_TEST_SUITE_P (Generated, FactoryPresetSound,
                          ::testing::Range (size_t (0), FactoryPresetCatalogue::presets().size()), testName);
