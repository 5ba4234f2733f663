/*
 * Runs sines, impulses and saved states through the neural model loader and compares measured
 * levels, load counts and error texts with worked-out values. A path set with setTextParameter is
 * loaded by calcTextParameter, or by preparing the module, and takes effect in the next processed
 * block. Work that begins on the audio thread is finished by serviceMessageThread: it loads a
 * requested variant and frees models handed back. The later tests add real threads, pipes and
 * links to check that division and the way files are opened.
 */
#include "NAMLoaderTestSupport.h"
#include "dsp/neural/ModelLoader.h"
#include "plugin/documents/SafeXml.h"
#include "support/AllocationCounter.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/SignalChecks.h"

#include <atomic>
#include <chrono>
#include <complex>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
using neuralgen::Json;

// Output over input in dB for a 1 kHz sine, after the first block.
double gainDb (NAMFx& m, int block = 512, int blocks = 8)
{
    // The sine is processed in place, block by block, and a copy is kept as the reference. The
    // first block is left out of both signals, so blocks must be at least 2 or nothing remains to
    // measure. A model that doubles the signal gives about 6.02 dB.
    const auto x = sineBlock (block * blocks, 1000.0, 48000.0);
    auto y = x;
    for (int b = 0; b < blocks; ++b)
        m.process (y.data() + b * block, block);
    const std::vector<float> in (x.begin() + block, x.end()), out (y.begin() + block, y.end());
    return 20.0 * std::log10 (rmsOf (out) / rmsOf (in));
}

TEST (NAMLoader, WithoutAFileItPassesAudioAtUnityGain)
{
    ModuleFxNAMLoaderModel m;
    prepareModule (m, 48000.0f, 512);
    EXPECT_NEAR (m.getInputGainDb(), 0.0f, 1e-6f);
    EXPECT_NEAR (m.getOutputGainDb(), 0.0f, 1e-6f);
    // The DC blocker stays in the path without a model; at 1 kHz it costs about 0.003 dB, within
    // the tolerance.
    EXPECT_NEAR (gainDb (m), 0.0, 0.01);
}

TEST (NAMLoader, NothingLoadsBeforeTheBlockSizeIsKnown)
{
    NAMTestFiles files;
    const auto path = files.gainModel ("gain.nam", 2.0f);
    ModuleFxNAMLoaderModel m;
    m.setSampleRate (48000.0f);
    // The path is kept though nothing can be loaded yet. Once the block size is known,
    // forceCalcParams loads it without its being set again.
    m.setTextParameter (0, path);
    m.calcTextParameter (0);
    EXPECT_EQ (m.getLoadCount(), 0);

    m.setExpectedSampleFrame (512, true);
    m.forceCalcParams();
    EXPECT_EQ (m.getLoadCount(), 1);
    EXPECT_EQ (m.getLoadedMaxBlock(), 512);
    EXPECT_NEAR (gainDb (m), 20.0 * std::log10 (2.0), 0.01);
}

// Models are prepared for at least 256 frames; a larger block size loads
// again; a longer block than prepared still runs through the model.
TEST (NAMLoader, BlockSizesAndReloads)
{
    NAMTestFiles files;
    const auto path = files.gainModel ("gain.nam", 2.0f);
    ModuleFxNAMLoaderModel m;
    m.setTextParameter (0, path);
    // A request for 100 frames is raised to 256. The 512-frame blocks measured next are therefore
    // twice as long as the model was prepared for.
    prepareModule (m, 48000.0f, 100);
    EXPECT_EQ (m.getLoadedMaxBlock(), 256);
    EXPECT_EQ (m.getLoadCount(), 1);

    EXPECT_NEAR (gainDb (m, 512), 20.0 * std::log10 (2.0), 0.01); // sliced, not skipped

    m.setExpectedSampleFrame (512, true);
    m.forceCalcParams();
    EXPECT_EQ (m.getLoadCount(), 2);
    EXPECT_EQ (m.getLoadedMaxBlock(), 512);

    m.setExpectedSampleFrame (128, true); // smaller: no reload
    m.forceCalcParams();
    // 128 frames fit into the 512 already prepared, so the loaded model serves as it is.
    EXPECT_EQ (m.getLoadCount(), 2);

    m.setSampleRate (44100.0f); // a new host rate reloads for it
    m.forceCalcParams();
    EXPECT_EQ (m.getLoadCount(), 3);
}

TEST (NAMLoader, TwoInputModelIsRefusedAndCanBeRetried)
{
    NAMTestFiles files;
    auto twoInputs = neuralgen::linearExample();
    // One altered field makes an otherwise valid file unacceptable, so the error can come from
    // nothing else.
    twoInputs["config"]["in_channels"] = 2;
    const auto path = files.write ("two.nam", twoInputs);

    ModuleFxNAMLoaderModel m;
    // A good model with loudness is loaded first, so the refusal has both a flag to clear and a
    // sound to stop. At a gain of 0.5, a model still playing would measure about -6 dB.
    m.setTextParameter (0, files.gainModel ("good.nam", 0.5f, { { "loudness", -10.0 } }));
    prepareModule (m, 48000.0f, 256);
    ASSERT_TRUE (m.modelHasLoudness);

    m.setTextParameter (0, path);
    m.calcTextParameter (0);
    EXPECT_EQ (m.getLastLoadError(), "NAM model must have one input channel");
    EXPECT_FALSE (m.modelHasLoudness);
    EXPECT_NEAR (gainDb (m), 0.0, 0.01); // the playing model was dropped

    // The file is mended; choosing it again loads it.
    files.write ("two.nam", neuralgen::linearExample());
    // The text equals the one already held, yet setting it has to count as a new choice, because
    // the file behind it has changed.
    m.setTextParameter (0, path);
    m.calcTextParameter (0);
    EXPECT_TRUE (m.getLastLoadError().isEmpty());
}

TEST (NAMLoader, HostileFilesAreRefusedWithoutACrash)
{
    NAMTestFiles files;
    ModuleFxNAMLoaderModel m;
    prepareModule (m, 48000.0f, 256);
    // In turn: an unclosed object, unclosed nested arrays, an object without the rest of its
    // fields, and a number beyond the range of a double.
    const juce::String texts[] = { "{", "[[[[[[[[", "{\"version\":\"0.5.4\",\"architecture\":\"Linear\"}",
                                   juce::String (neuralgen::linearExample().dump()).replace ("0.5,", "1e999,") };
    int k = 0;
    for (const auto& text : texts)
    {
        // A fresh name per text makes each one a new path.
        m.setTextParameter (0, files.writeText ("bad" + juce::String (k++) + ".nam", text));
        m.calcTextParameter (0);
        EXPECT_FALSE (m.getLastLoadError().isEmpty()) << text;
        EXPECT_FALSE (m.modelHasLoudness || m.modelIsSlimmable);
        // After a refusal the audio passes unchanged rather than falling silent.
        EXPECT_NEAR (gainDb (m), 0.0, 0.01);
    }
    // A folder is not a model file.
    m.setTextParameter (0, files.folder.path());
    m.calcTextParameter (0);
    EXPECT_FALSE (m.getLastLoadError().isEmpty());
}

// One row of the gain table: control positions from 0 to 1, whether the file carries level
// metadata, and the expected gains before and after the model. The two level controls differ in
// span: input 1.0 gives +20 dB, while output 0.25 gives -20 dB.
struct GainCase
{
    const char* name;
    float inputLevel, calibrationOn, calibrationLevel, outputLevel, outputMode;
    bool modelHasLevels;
    float inputDb, outputDb;
};

class NAMLoaderGains : public ::testing::TestWithParam<GainCase>
{
};

TEST_P (NAMLoaderGains, FollowTheTable)
{
    const auto& c = GetParam();
    NAMTestFiles files;
    // Normalizing aims at -18, so a loudness of -10 gives -8 dB. Calibration position 0.6 is +12
    // dBu, so the input gain is 12 - 18 = -6 dB and the output gain 20 - 12 = +8 dB.
    const Json levels = { { "loudness", -10.0 }, { "input_level_dbu", 18.0 }, { "output_level_dbu", 20.0 } };
    ModuleFxNAMLoaderModel m;
    // The model's own gain is 1.0, so what is measured is the loader's two gains and nothing else.
    m.setTextParameter (0, files.gainModel ("g.nam", 1.0f, c.modelHasLevels ? levels : Json()));
    m.setParameter (NAMFx::inputLevelParameter, c.inputLevel);
    m.setParameter (NAMFx::inputCalibrationOnParameter, c.calibrationOn);
    m.setParameter (NAMFx::inputCalibrationLevelParameter, c.calibrationLevel);
    m.setParameter (NAMFx::outputLevelParameter, c.outputLevel);
    m.setParameter (NAMFx::outputModeParameter, c.outputMode);
    // Preparing comes last, so the path and the settings above are taken up together.
    prepareModule (m, 48000.0f, 512);
    EXPECT_NEAR (m.getInputGainDb(), c.inputDb, 1e-4f) << c.name;
    EXPECT_NEAR (m.getOutputGainDb(), c.outputDb, 1e-4f) << c.name;
    // The model is linear, so gains before and after it add up: -6 and +8 dB measure as +2 dB.
    EXPECT_NEAR (gainDb (m), c.inputDb + c.outputDb, 0.02) << c.name;
}

// Three output modes share the range 0 to 1. Position 0.25 still counts as raw, 0.5 is normalized
// and 0.75 is already calibrated. A mode that needs metadata the file lacks applies 0 dB.
INSTANTIATE_TEST_SUITE_P (
    NAMLoader, NAMLoaderGains,
    ::testing::Values (
        GainCase { "Defaults", 0.5f, 0.0f, 0.6f, 0.5f, 0.0f, true, 0.0f, 0.0f },
        GainCase { "NormalizedByLoudness", 0.5f, 0.0f, 0.6f, 0.5f, 0.5f, true, 0.0f, -8.0f },
        GainCase { "NormalizedWithoutLoudness", 0.5f, 0.0f, 0.6f, 0.5f, 0.5f, false, 0.0f, 0.0f },
        GainCase { "CalibratedOutput", 0.5f, 0.0f, 0.6f, 0.5f, 0.75f, true, 0.0f, 8.0f },
        GainCase { "CalibratedBothWays", 0.5f, 1.0f, 0.6f, 0.5f, 0.75f, true, -6.0f, 8.0f },
        GainCase { "InputCalibrationWithoutLevel", 0.5f, 1.0f, 0.6f, 0.5f, 0.0f, false, 0.0f, 0.0f },
        GainCase { "RawForAQuarter", 0.5f, 0.0f, 0.6f, 0.5f, 0.25f, true, 0.0f, 0.0f },
        GainCase { "InputAndOutputLevels", 1.0f, 0.0f, 0.6f, 0.25f, 0.0f, true, 20.0f, -20.0f }),
    [] (const testing::TestParamInfo<GainCase>& p) { return std::string (p.param.name); });

// The equaliser's sections are the cookbook designs, i.e. these analogue
// prototypes under the bilinear transform warped at the section's frequency;
// the 5 Hz DC blocker is y = c (y1 + x - x1) with c = 1 / (2 pi 5 / fs + 1).
namespace analog
{
using C = std::complex<double>;

// Here s is relative to the centre frequency. At s = j the squares cancel the ones and a * a
// remains, which is the full gain; that is why a is taken from db / 40 and not db / 20.
C peaking (C s, double db, double q)
{
    const double a = std::pow (10.0, db / 40.0);
    return (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
}

// At s = 0 this is a * a, the full gain, and for large s it tends to a / a = 1.
C lowShelf (C s, double db, double q)
{
    const double a = std::pow (10.0, db / 40.0);
    return a * (s * s + s * (std::sqrt (a) / q) + a) / (a * s * s + s * (std::sqrt (a) / q) + 1.0);
}

// The mirror image of the low shelf: 1 at s = 0, and a * a for large s.
C highShelf (C s, double db, double q)
{
    const double a = std::pow (10.0, db / 40.0);
    return a * (a * s * s + s * (std::sqrt (a) / q) + 1.0) / (s * s + s * (std::sqrt (a) / q) + a);
}

// The digital section's response at hz, for a design at f0.
C warped (C (*prototype) (C, double, double), double f0, double db, double q, double hz, double fs)
{
    // The tangents apply the bilinear transform's frequency warping. At hz = f0 the ratio is 1, so
    // the digital section matches the prototype exactly at its design frequency.
    const double omega = std::tan (M_PI * hz / fs) / std::tan (M_PI * f0 / fs);
    return prototype (C (0.0, omega), db, q);
}

C dcBlocker (double hz, double fs)
{
    // About 0.99935 at 48000. At 0 Hz z1 is 1 and the numerator vanishes, so a constant input is
    // removed.
    const double c = 1.0 / (2.0 * M_PI * 5.0 / fs + 1.0);
    const C z1 = std::polar (1.0, -2.0 * M_PI * hz / fs);
    return c * (1.0 - z1) / (1.0 - c * z1);
}
} // namespace analog

TEST (NAMLoader, EqualiserFollowsItsBandDesigns)
{
    constexpr double fs = 48000.0;
    // The first four fields are control positions, the rest the design they should produce. Bass
    // spans 40 dB around 0.5, middle 30 and treble 20: middle 0.49 gives -0.01 * 30 = -0.3 dB, and
    // treble 0.9 gives 0.4 * 20 = 8 dB.
    struct Case
    {
        float eqOn, bass, middle, treble;
        double bassDb, middleDb, middleQ, trebleDb;
    };
    const Case cases[] {
        { 1.0f, 1.0f, 0.5f, 0.5f, 20.0, 0.0, 0.7, 0.0 },     // bass 1.0: +20 dB
        { 1.0f, 0.5f, 0.5f, 0.0f, 0.0, 0.0, 0.7, -10.0 },    // treble 0.0: -10 dB
        { 1.0f, 0.5f, 0.0f, 0.5f, 0.0, -15.0, 1.5, 0.0 },    // a cut is narrow
        { 1.0f, 0.5f, 0.49f, 0.5f, 0.0, -0.3, 1.5, 0.0 },
        { 1.0f, 0.5f, 1.0f, 0.5f, 0.0, 15.0, 0.7, 0.0 },     // a boost is wide
        { 1.0f, 0.25f, 0.75f, 0.9f, -10.0, 7.5, 0.7, 8.0 },
        { 0.0f, 1.0f, 0.0f, 0.0f, 0.0, 0.0, 0.7, 0.0 },      // switched off: flat
    };
    for (const auto& c : cases)
    {
        ModuleFxNAMLoaderModel m;
        m.setParameter (NAMFx::eqOnParameter, c.eqOn);
        m.setParameter (NAMFx::bassParameter, c.bass);
        m.setParameter (NAMFx::middleParameter, c.middle);
        m.setParameter (NAMFx::trebleParameter, c.treble);
        prepareModule (m, (float) fs, 512);
        // An impulse makes the output the impulse response itself. The DC blocker decays over
        // roughly 1500 samples, so 32768 leave its tail negligible.
        std::vector<float> y (32768, 0.0f);
        y[0] = 1.0f;
        for (size_t at = 0; at < y.size(); at += 512)
            m.process (y.data() + at, 512);
        const std::vector<double> h (y.begin(), y.end());
        // The points include the design frequencies 150, 425 and 1800 Hz as well as the slopes and
        // both ends.
        for (double hz : { 40.0, 150.0, 300.0, 425.0, 850.0, 1800.0, 6000.0, 20000.0 })
        {
            // Part of the expected response even with the equaliser off, which is why the "flat"
            // case still falls slightly at 40 Hz.
            auto expected = analog::dcBlocker (hz, fs);
            expected *= analog::warped (analog::lowShelf, 150.0, c.bassDb, 0.707, hz, fs);
            expected *= analog::warped (analog::peaking, 425.0, c.middleDb, c.middleQ, hz, fs);
            expected *= analog::warped (analog::highShelf, 1800.0, c.trebleDb, 0.707, hz, fs);
            // Just magnitudes are compared; the phase is not checked.
            EXPECT_NEAR (filter_response::dB (std::abs (filter_response::at (h, hz, fs))),
                         filter_response::dB (std::abs (expected)), 0.02)
                << "bass " << c.bass << " middle " << c.middle << " treble " << c.treble << " at " << hz;
        }
    }
}

// Extreme settings with a model at host rates far from the model's, in
// blocks from 1 to 4096 samples: nothing but clean numbers leaves.
TEST (NAMLoader, CleanOutputOverRatesBlocksAndSettings)
{
    NAMTestFiles files;
    const auto path = files.write ("w.nam", neuralgen::waveNetExample());
    for (const float rate : { 8000.0f, 384000.0f })
        for (const int block : { 1, 4096 })
            for (const float v : { 0.0f, 1.0f })
            {
                ModuleFxNAMLoaderModel m;
                // Neighbouring parameters get opposite extremes, and the second value of v swaps
                // them. Parameter 0 keeps its default.
                for (int i = 1; i < NAMFx::numParameters; ++i)
                    m.setParameter (i, i % 2 == 0 ? v : 1.0f - v);
                m.setTextParameter (0, path);
                prepareModule (m, rate, block);
                // 3000 Hz stays below half of the lowest rate, 8000. The channels differ, so both
                // are really exercised.
                auto left = sineBlock (4096, 3000.0, rate, 1.0f), right = sineBlock (4096, 50.0, rate, 1.0f);
                for (int at = 0; at + block <= 4096; at += block)
                    m.process (left.data() + at, right.data() + at, block);
                // -1 means that no offending sample was found.
                EXPECT_EQ (firstUncleanSample (left), -1) << rate << " " << block << " " << v;
                EXPECT_EQ (firstUncleanSample (right), -1) << rate << " " << block << " " << v;
                EXPECT_EQ (m.getLoadCount(), 1);
            }
}

TEST (NAMLoader, SwitchingOnCrossfadesAndForceCalcDoesNot)
{
    ModuleFxNAMLoaderModel m;
    // Starting switched off gives the later switch something to fade from.
    m.setParameter (NAMFx::onBypassParameter, 0.0f);
    m.setParameter (NAMFx::outputLevelParameter, 0.0f); // -40 dB when on
    prepareModule (m, 44100.0f, 512);
    // The switch is taken at a block start, as on every effect.
    std::vector<float> ones (512, 1.0f), right (512, 1.0f);
    m.processBlock (ones.data(), right.data(), 512);
    EXPECT_FLOAT_EQ (ones[100], 1.0f); // off: dry

    m.setParameter (NAMFx::onBypassParameter, 1.0f);
    m.calcParameter (NAMFx::onBypassParameter);
    std::vector<float> y (512, 1.0f);
    m.processBlock (y.data(), right.data(), 512);
    // Wet share rises by 1/198 per sample.
    EXPECT_NEAR (y[99], 1.0f - 99.0f / 198.0f * (1.0f - y[300]), 0.02f);
    EXPECT_LT (y[300], 0.02f);

    m.setParameter (NAMFx::onBypassParameter, 0.0f);
    // Recomputing by force jumps to the new state: the very first sample is dry again.
    m.forceCalcParams();
    std::vector<float> z (512, 1.0f);
    m.process (z.data(), 512);
    EXPECT_FLOAT_EQ (z[0], 1.0f);
}

TEST (NAMLoader, StateRoundTrips)
{
    NAMTestFiles files;
    const auto path = files.gainModel ("g.nam", 1.0f);
    ModuleFxNAMLoaderModel a;
    const float values[] = { 0.0f, 0.3f, 1.0f, 0.25f, 0.0f, 0.1f, 0.49f, 0.9f, 0.7f, 1.0f, 0.4f };
    for (int i = 0; i < NAMFx::numParameters; ++i)
        a.setParameter (i, values[i]);
    a.setTextParameter (0, path);
    auto state = a.getModuleStateElement();
    // Eleven parameters and, last, the text with the path.
    ASSERT_EQ (state->getNumChildElements(), 12);
    // The output mode is saved as its step number, so position 1.0 becomes 2. Other values are
    // written with five decimals, which sets the tolerance used when reading back.
    EXPECT_EQ (state->getChildElement (9)->getAllSubText(), "2");
    EXPECT_EQ (state->getChildElement (1)->getAllSubText(), "0.30000");
    EXPECT_EQ (state->getChildElement (11)->getTagName(), "Text");

    ModuleFxNAMLoaderModel b;
    b.readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < NAMFx::numParameters; ++i)
        EXPECT_NEAR (b.getParameter (i), values[i], 1e-5f) << i;
    EXPECT_EQ (b.getTextParameter (0), path);

    for (float mode : { 0.0f, 0.5f, 1.0f })
    {
        a.setParameter (NAMFx::outputModeParameter, mode);
        ModuleFxNAMLoaderModel c;
        // The temporary state element lives until the end of this statement, so the pointer to its
        // first child is valid for the call.
        c.readPresetElement (a.getModuleStateElement()->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (c.getOutputMode(), a.getOutputMode());
    }
}

std::unique_ptr<juce::XmlElement> filterWith (const juce::String& version, const juce::String& stateChildren,
                                              const juce::String& inOut = {})
{
    // An empty version leaves the attribute out altogether instead of writing an empty one; the
    // migration test uses that as a case of its own.
    const juce::String desc = version.isEmpty() ? "<MODULEDESC name=\"NAM Loader\"/>"
                                                : "<MODULEDESC name=\"NAM Loader\" version=\"" + version + "\"/>";
    return juce::parseXML ("<FILTER>" + desc + inOut + "<MODULESTATE>" + stateChildren + "</MODULESTATE></FILTER>");
}

TEST (NAMLoader, AModelPathAStateCannotKeepIsRefused)
{
    // As the other loaders: a name with a control character would not come
    // back from a saved state as it went in.
    NAMTestFiles files;
    const auto path = files.gainModel ("g.nam", 1.0f);
    // A line feed at the end, a tab in the middle and the delete character.
    const juce::String bads[] = { path + "\n", "/tmp/a\tb.nam", juce::String ("/tmp/a") + juce::String::charToString (0x7f) + "b.nam" };
    for (const auto& bad : bads)
    {
        ModuleFxNAMLoaderModel m;
        m.setTextParameter (0, bad);
        EXPECT_EQ (m.getTextParameter (0), juce::String()) << bad.quoted();
        // The same names must also be refused when they arrive through a saved state.
        ModuleFxNAMLoaderModel read;
        auto filter = filterWith ({}, "<Text property=\"NAMFilePath\" type=\"text\"/>");
        // The text is put into the parsed tree directly, so XML parsing has no chance to alter or
        // reject the control character first.
        filter->getChildByName ("MODULESTATE")->getFirstChildElement()->addTextElement (bad);
        read.setFilterState (filter.get(), nullptr);
        EXPECT_EQ (read.getTextParameter (0), juce::String()) << bad.quoted();
    }
}

TEST (NAMLoader, FirstVersionStatesAreMigrated)
{
    // The values differ from what a migrated state ends up with, so keeping them and replacing
    // them can be told apart.
    const juce::String oldState = "<Value property=\"InputCalibrationOn\" type=\"boolean\">true</Value>"
                                  "<Value property=\"InputCalibrationLevel\" type=\"number\">0.9</Value>"
                                  "<Value property=\"Slim\" type=\"number\">0.8</Value>"
                                  "<Value property=\"OutputMode\" type=\"number\">2</Value>";
    struct Case
    {
        juce::String version, extra;
        bool migrated;
        float mode;
    };
    // Version 1.0.0 alone is migrated: its calibration and slim values are replaced, and the mode
    // comes from the old normalize switch. That switch is read leniently, "TRUE " with its space
    // counting as true. In the other rows the saved mode 2 is kept and becomes 1.0.
    const Case cases[] = {
        { "1.0.0", "<Value property=\"NormalizeOutputLevelOn\" type=\"boolean\">TRUE </Value>", true, 0.5f },
        { "1.0.0", "", true, 0.0f },
        { "1.0.0", "<Value property=\"NormalizeOutputLevelOn\" type=\"boolean\">false</Value>", true, 0.0f },
        { "2.0.0", "", false, 1.0f },
        { "1.0.1", "", false, 1.0f },
        { "", "", false, 1.0f },
    };
    for (const auto& c : cases)
    {
        ModuleFxNAMLoaderModel m;
        const auto filter = filterWith (c.version, oldState + c.extra);
        m.setFilterState (filter.get(), nullptr);
        EXPECT_FLOAT_EQ (m.getParameter (NAMFx::outputModeParameter), c.mode) << c.version << c.extra;
        EXPECT_FLOAT_EQ (m.getParameter (NAMFx::inputCalibrationOnParameter), c.migrated ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ (m.getParameter (NAMFx::inputCalibrationLevelParameter), c.migrated ? 0.6f : 0.9f);
        EXPECT_FLOAT_EQ (m.getParameter (NAMFx::slimParameter), c.migrated ? 0.0f : 0.8f);
    }
}

TEST (NAMLoader, InputsAndOutputsAndStrictBooleans)
{
    ModuleFxNAMLoaderModel m;
    m.setInputsUsed (2);
    // Setting two inputs brings the outputs along to two.
    EXPECT_EQ (m.getOutputsUsed(), 2);
    const auto filter = filterWith ("2.0.0", "<Value property=\"OnBypass\" type=\"boolean\">True</Value>",
                                    "<MODULEINOUT inputs=\"1\" outputs=\"2\"/>");
    m.setFilterState (filter.get(), nullptr);
    EXPECT_EQ (m.getInputsUsed(), 1);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    // "True" with a capital is not accepted as true here, so the module ends up off.
    EXPECT_FLOAT_EQ (m.getParameter (NAMFx::onBypassParameter), 0.0f);
}

// The audio thread takes new models and hands old ones back, and carries out
// every parameter's recomputation, without allocating, freeing, locking or
// touching a file: the message thread frees what it handed back.
TEST (NAMLoader, SwappingModelsAndRecomputingFreesNothingOnTheAudioPath)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    NAMTestFiles files;
    // Two network types and no model, gone through twice, so the swaps cover taking a model,
    // exchanging it and dropping it.
    const juce::String paths[] = { files.write ("w.nam", neuralgen::standardWaveNet()),
                                   files.write ("l.nam", neuralgen::standardLstm()), juce::String() };
    ModuleFxNAMLoaderModel m;
    prepareModule (m, 44100.0f, 256);
    std::vector<float> left (256, 0.1f), right (256, -0.1f);
    for (int round = 0; round < 6; ++round)
    {
        m.setTextParameter (0, paths[round % 3]);
        // The load, with its allocations and file access, happens here, before the counted thread
        // starts.
        m.calcTextParameter (0);
        std::thread audio ([&] {
            // Created inside the thread, so starting the thread itself is not part of the count.
            ScopedAllocationCounter counter;
            for (int b = 0; b < 4; ++b)
            {
                for (int i = 0; i < NAMFx::numParameters; ++i)
                {
                    // Runs through 0, 1/3, 2/3 and 1, shifted by round, block and parameter, so
                    // values keep changing from block to block.
                    m.setParameter (i, (float) ((round + b + i) % 4) / 3.0f);
                    m.requestCalcParameter (i);
                }
                m.processBlock (left.data(), right.data(), 256);
            }
            EXPECT_EQ (counter.count(), 0) << round;
            EXPECT_EQ (counter.frees(), 0) << round;
            EXPECT_EQ (counter.locks(), 0) << round;
            EXPECT_EQ (counter.fileAccesses(), 0) << round;
        });
        // Joining first keeps the two roles apart: the old model is freed after the audio thread
        // has finished with it.
        audio.join();
        m.serviceMessageThread();
    }
}

// Slim automated off the message thread (at a block start on the audio
// thread) only asks: the message thread loads the variant and it is swapped
// in whole.
TEST (NAMLoader, SlimAutomatedOnTheAudioThreadIsLoadedByTheMessageThread)
{
    NAMTestFiles files;
    // With a receptive field of 1 and no bias, a linear model is a plain gain, so the measured
    // level tells which variant is playing.
    auto half = neuralgen::modelObject ("Linear", { { "receptive_field", 1 }, { "bias", false } }, { 0.5f });
    auto twice = neuralgen::modelObject ("Linear", { { "receptive_field", 1 }, { "bias", false } }, { 2.0f });
    // max_value is the upper end of a variant's slim range: 0.2 and 0.3 select the half-gain
    // model, and 1.0 the doubling one.
    const auto container = neuralgen::modelObject (
        "SlimmableContainer", { { "submodels", { { { "max_value", 0.5 }, { "model", half } }, { { "max_value", 1.0 }, { "model", twice } } } } },
        {});
    ModuleFxNAMLoaderModel m;
    m.setParameter (NAMFx::slimParameter, 1.0f);
    m.setTextParameter (0, files.write ("slim.nam", container));
    prepareModule (m, 48000.0f, 512);
    ASSERT_TRUE (m.modelIsSlimmable);
    EXPECT_EQ (m.getLoadCount(), 1);
    EXPECT_NEAR (gainDb (m), 20.0 * std::log10 (2.0), 0.01);

    std::thread audio ([&m] {
        m.setParameter (NAMFx::slimParameter, 0.2f);
        m.requestCalcParameter (NAMFx::slimParameter);
        std::vector<float> x (512, 0.0f);
        m.processBlock (x.data(), x.data(), 512);
    });
    audio.join();
    // The request alone has loaded nothing.
    EXPECT_EQ (m.getLoadCount(), 1);
    EXPECT_NEAR (gainDb (m), 20.0 * std::log10 (2.0), 0.01); // still the full model

    m.serviceMessageThread();
    EXPECT_EQ (m.getLoadCount(), 2);
    EXPECT_NEAR (gainDb (m), 20.0 * std::log10 (0.5), 0.01);

    // A size within the same variant loads nothing.
    m.setParameter (NAMFx::slimParameter, 0.3f);
    // 0.3 still falls under the first limit of 0.5, so the variant in use already fits.
    m.calcParameter (NAMFx::slimParameter);
    m.serviceMessageThread();
    EXPECT_EQ (m.getLoadCount(), 2);
}

// Only regular files are read, opened without blocking and checked on the
// open descriptor; what is refused says why and drops the playing model.
TEST (NAMLoader, ReadsOnlyRegularFilesUnderTheCap)
{
    NAMTestFiles files;
    const auto good = files.gainModel ("good.nam", 2.0f);
    // A pipe opened for reading in the ordinary way waits until somebody opens it for writing, and
    // nobody does here.
    const auto fifo = files.folder.get().getChildFile ("pipe.nam").getFullPathName();
    ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0600), 0);
    // The link's own name says nothing about its target; the refusal has to come from what is
    // actually opened.
    const auto link = files.folder.get().getChildFile ("link.nam").getFullPathName();
    ASSERT_EQ (::symlink (fifo.toRawUTF8(), link.toRawUTF8()), 0);
    const auto big = files.folder.get().getChildFile ("big.nam").getFullPathName();
    files.writeText ("big.nam", "{");
    // Extends the file to one byte over the limit without writing that much data.
    ASSERT_EQ (::truncate (big.toRawUTF8(), neural::maxFileBytes + 1), 0);

    const std::pair<juce::String, const char*> refused[] = {
        { fifo, "not a regular file" },
        { link, "not a regular file" },
        { files.folder.path(), "not a regular file" },
        { files.folder.get().getChildFile ("missing.nam").getFullPathName(), "does not exist" },
        { big, "too large" },
    };
    ModuleFxNAMLoaderModel m;
    prepareModule (m, 48000.0f, 256);
    for (const auto& [path, why] : refused)
    {
        // A working model goes in before each refusal. If it stayed in place, the level below
        // would be about +6 dB instead of 0.
        m.setTextParameter (0, good);
        m.calcTextParameter (0);
        ASSERT_TRUE (m.getLastLoadError().isEmpty());
        m.setTextParameter (0, path);
        m.calcTextParameter (0); // must not block
        EXPECT_TRUE (m.getLastLoadError().contains (why)) << path << ": " << m.getLastLoadError();
        EXPECT_NEAR (gainDb (m), 0.0, 0.01) << path;
    }
}

// The path's link turns between a model and a FIFO with no writer while the
// loader loads it again and again: a check of the name before the open lets
// the FIFO through, and an open of it that waits for a writer would wait for
// good. A watchdog that finds no load finished for a while and the FIFO held
// by a reader releases the loader (as a writer would) and counts it.
TEST (NAMLoader, AFifoSwappedInBeforeTheOpenNeverStallsTheLoader)
{
    NAMTestFiles files;
    const auto folder = files.folder.get();
    const auto model = files.gainModel ("good.nam", 2.0f).toStdString();
    const auto fifo = folder.getChildFile ("pipe.nam").getFullPathName().toStdString();
    ASSERT_EQ (::mkfifo (fifo.c_str(), 0600), 0);
    const auto target = folder.getChildFile ("swap.nam").getFullPathName();
    const auto spare = folder.getChildFile ("spare.nam").getFullPathName().toStdString();
    // The path starts out pointing at the model and the spare link at the pipe, so one exchange
    // swaps their roles.
    ASSERT_EQ (::symlink (model.c_str(), target.toRawUTF8()), 0);
    ASSERT_EQ (::symlink (fifo.c_str(), spare.c_str()), 0);

    // Shared by the three threads: done ends the two helpers, loads shows the loader's progress,
    // and releases counts how often it had to be freed from waiting.
    std::atomic<bool> done { false };
    std::atomic<long> loads { 0 };
    std::atomic<int> releases { 0 };
    std::thread swapper ([&] {
        // One call per turn where the file system exchanges names, else three.
        for (long k = 0; ! done.load(); ++k)
            if (::renameat2 (AT_FDCWD, spare.c_str(), AT_FDCWD, target.toRawUTF8(), RENAME_EXCHANGE) != 0)
            {
                ::unlink (spare.c_str());
                // The fallback alternates by k, even for the pipe and odd for the model. Renaming
                // over the path replaces it in one step, so the name is not missing in between.
                if (::symlink ((k % 2 == 0 ? fifo : model).c_str(), spare.c_str()) == 0)
                    ::rename (spare.c_str(), target.toRawUTF8());
            }
    });
    std::thread watchdog ([&] {
        // -1 differs from the initial count of 0, so the first look counts as progress and starts
        // the two-second clock.
        long seen = -1;
        auto lastProgress = std::chrono::steady_clock::now();
        while (! done.load())
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
            const auto now = std::chrono::steady_clock::now();
            if (const long n = loads.load(); n != seen)
            {
                seen = n;
                lastProgress = now;
            }
            else if (now - lastProgress > std::chrono::seconds (2))
            {
                // Opening for writing without blocking succeeds only with a reader there.
                if (const int fd = ::open (fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                {
                    ::close (fd);
                    // Opening the write end has already let the waiting reader go on. The clock
                    // then starts afresh, so one stall is not counted again straight away.
                    ++releases;
                    lastProgress = now;
                }
            }
        }
    });

    ModuleFxNAMLoaderModel m;
    prepareModule (m, 48000.0f, 256);
    // The first release ends the loop, because the outcome is settled by then.
    for (int round = 0; round < 20000 && releases.load() == 0; ++round)
    {
        m.setTextParameter (0, target);
        m.calcTextParameter (0);
        const auto error = m.getLastLoadError();
        // Either outcome is right, depending on where the link pointed at the moment of opening.
        EXPECT_TRUE (error.isEmpty() || error.contains ("not a regular file")) << error;
        // Clearing the path makes the next round a new choice of the file.
        m.setTextParameter (0, {});
        m.calcTextParameter (0);
        ++loads;
    }
    // Must come before the joins, since both helpers run until they see it.
    done = true;
    swapper.join();
    watchdog.join();
    EXPECT_EQ (releases.load(), 0);
}

// Metadata moves the gains only within what real captures carry: a file
// claiming a loudness of -300 dB (Normalized) or an output level of +300 dBu
// (Calibrated) gets the bound of its range, and the output stays there.
TEST (NAMLoader, MetadataGainsAreBounded)
{
    using L = neural::ModelLevels;
    // expectedDb is worked out from the bounds themselves, so the cases follow if the limits
    // change. Without a bound, a claimed loudness of -300 would ask for -18 + 300 = 282 dB of
    // gain.
    struct Case
    {
        const char* name;
        Json metadata;
        float outputMode;
        double expectedDb;
    };
    // Calibrated: output level minus the calibration level (0.6: +12 dBu).
    const Case cases[] = {
        { "NormalizedQuietClaim", { { "loudness", -300.0 } }, 0.5f, -18.0 - L::minLoudness },
        { "NormalizedLoudClaim", { { "loudness", 300.0 } }, 0.5f, -18.0 - L::maxLoudness },
        { "CalibratedHighClaim", { { "output_level_dbu", 300.0 } }, 1.0f, L::maxLevel - 12.0 },
        { "CalibratedLowClaim", { { "output_level_dbu", -300.0 } }, 1.0f, L::minLevel - 12.0 },
    };
    for (const auto& c : cases)
    {
        NAMTestFiles files;
        ModuleFxNAMLoaderModel m;
        m.setParameter (NAMFx::outputModeParameter, c.outputMode);
        m.setTextParameter (0, files.gainModel ("g.nam", 1.0f, c.metadata));
        prepareModule (m, 48000.0f, 512);
        EXPECT_NEAR (m.getOutputGainDb(), c.expectedDb, 1e-4) << c.name;
        // The model's gain is 1.0 and the input gain stays at 0 dB, so the measured level must
        // equal the bounded output gain.
        EXPECT_NEAR (gainDb (m), c.expectedDb, 0.02) << c.name;
    }
}
} // namespace
