/*
 * Checks a module that builds one impulse response per channel from four slots and convolves its
 * input with it. A test sets parameters and text sources on a new module, prepares it at a sample
 * rate, then reads the response taps directly or plays blocks through it. Values set before
 * prepareModule take effect there, while a change after it has to be applied by the matching calc
 * call. At the default output level a unit tap comes out as 0.2, which is where that factor in the
 * expected samples comes from. Reference values come from small formulas here, from the rate
 * converter or from a second module.
 */
#include "modules/cabinet/ModuleFxIRQuadModel.h"

#include "support/TemporaryFolder.h"
#include "support/modules/LaterLoad.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/ModuleTestSupport.h"
#include "dsp/responses/IrSampleRateConverter.h"
#include "plugin/documents/SafeXml.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <thread>

// This directory's tests compile as one unit: names of its own.
namespace module_fx_ir_quad_model_test {

namespace
{
using Model = ModuleFxIRQuadModel;

// Turns a slot and one of its parameters into the flat index that the module's parameter calls
// take; slots count from 0, so p (0, slotLevel) is the index 7 that belongs to IR1Level.
int p (int slot, Model::SlotParameter parameter)
{
    return Model::slotParameter (slot, parameter);
}

// For changes after prepareModule: setParameter stores the value and calcParameter makes the
// module act on it. Tests that have not prepared the module yet call setParameter alone.
void set (Model& m, int index, float value)
{
    m.setParameter (index, value);
    m.calcParameter (index);
}

// The slot delay value that gives d samples at low rates.
float delayValue (int d)
{
    // The middle of the range, 0.5, is no delay, and 400 samples span the whole range. For d = 3
    // this is 203 / 400 = 0.5075; d has to stay within -200 to 200 to remain a valid value.
    return (float) (d + 200) / 400.0f;
}

// Hamming tail weight of position j for a response of n taps peaking at e.
double tailWeight (int j, int n, int e)
{
    // At the peak (j = e) the fraction is one half, the cosine is -1 and the weight is 1. At the
    // last position (j = n - 1) the fraction is 1 and the weight is 0.08, wherever the peak lies.
    // Positions before the peak get the mirrored weight. The peak must lie before the last
    // position, or the divisor is zero.
    return 0.54 - 0.46 * std::cos (2.0 * M_PI * (j + n - 2 * e - 1) / (2.0 * (n - e) - 2.0));
}

// Writes a float file into the test's temporary folder and returns its path, so the folder object
// has to outlive the modules' use of the file.
std::string writeWav (const TemporaryFolder& folder, const juce::String& fileName, const std::vector<float>& interleaved, int channels, int rate)
{
    const auto path = folder.get().getChildFile (fileName).getFullPathName().toStdString();
    WavBytes::write (path, WavBytes::floatFile (interleaved, channels, (std::uint32_t) rate));
    return path;
}

// A decaying sine that serves both as input and as file content. The phase of 0.3 makes the first
// sample nonzero, so a shift by one sample shows at once. The same arguments give the same
// samples, which lets a test rebuild what it wrote to a file.
std::vector<float> decay (int n, double rate = 0.002)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (std::exp (-rate * i) * std::sin (0.05 * i + 0.3));
    return x;
}
} // namespace

TEST (IRQuadModel, IdentityAndDefaults)
{
    Model m;
    EXPECT_STREQ (m.getName(), "IRQuad");
    EXPECT_EQ (m.getParameterNum(), 29);
    EXPECT_STREQ (m.getParameterName (28), "OutputLevel");
    // Index 29 is one past the last parameter: the module has to answer with an empty name and a
    // zero default instead of reading beyond its tables.
    EXPECT_STREQ (m.getParameterName (29), "");
    EXPECT_EQ (m.getDefaultParameter (29), 0.0f);
    EXPECT_EQ (m.getTextParameter (0), "dry signal");
    EXPECT_EQ (m.getTextParameter (3), "empty");
    EXPECT_EQ (m.getDefaultTextParameter (0), "");
    EXPECT_STREQ (m.getTextParameterName (3), "IR4Path");
    EXPECT_STREQ (m.getTextParameterName (4), "");
}

TEST (IRQuadModel, DefaultsPassTheInputTimesTheOutputLevel)
{
    Model m;
    prepareModule (m, 48000.0f, 64);
    auto x = decay (1000);
    const auto out = runBlocks (m, x, x, 64);
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR (out.left[i], 0.2f * x[i], 1.0e-6f) << i;
        // Exact equality: with the same input on both sides and stereo off, the channels may not
        // differ even by rounding.
        ASSERT_EQ (out.right[i], out.left[i]);
    }
}

TEST (IRQuadModel, DrySignalDelayAndTheTapCountByRate)
{
    // The delay value maps to samples around 0.5, over 400 samples up to 62000 Hz and over 800
    // above it. So 0.75 is 0.25 * 400 = 100 samples at 62000 Hz and 0.25 * 800 = 200 at 62001 Hz.
    struct Case
    {
        float rate;
        float delay;
        // A value of 0 means 200 samples early. The dry signal's only tap then falls before the
        // start of the response, and nothing is left to play.
        int expectedAt; // -1: silent
        int taps;
    };
    for (const auto& c : { Case { 48000.0f, 1.0f, 200, 4096 }, Case { 96000.0f, 1.0f, 400, 8192 }, Case { 48000.0f, 0.0f, -1, 4096 },
                           Case { 62000.0f, 0.75f, 100, 4096 }, Case { 62001.0f, 0.75f, 200, 8192 } })
    {
        SCOPED_TRACE (c.rate);
        Model m;
        m.setParameter (p (0, Model::slotDelay), c.delay);
        prepareModule (m, c.rate, 128);
        EXPECT_EQ (m.getResponseLength(), c.taps);
        EXPECT_EQ (m.isLowRate(), c.taps == 4096);
        const auto out = runBlocks (m, impulse (1024), impulse (1024), 128);
        for (int i = 0; i < 1024; ++i)
            ASSERT_NEAR (out.left[(size_t) i], i == c.expectedAt ? 0.2f : 0.0f, 1.0e-6f) << i;
    }
}

TEST (IRQuadModel, TheLongChainReachesTapsBeyond4096)
{
    TemporaryFolder folder;
    for (const auto& [rate, reaches] : { std::pair { 62000, false }, std::pair { 62001, true } })
    {
        SCOPED_TRACE (rate);
        // The file has the module's own rate, so its tap stays at 5000. That tap is also the peak,
        // where the window weight is 1, so the full 0.2 is expected if the response is long enough
        // to hold it. With 4096 taps it is cut off.
        const auto path = writeWav (folder, "tap" + juce::String (rate) + ".wav", impulse (6000, 5000, 1.0f), 1, rate);
        Model m;
        m.setTextParameter (0, path);
        prepareModule (m, (float) rate, 512);
        const auto out = runBlocks (m, impulse (6144), impulse (6144), 512);
        EXPECT_NEAR (out.left[5000], reaches ? 0.2f : 0.0f, 1.0e-5f);
    }
}

TEST (IRQuadModel, RoutingTable)
{
    // Slots as delayed, levelled unit impulses: every routing is a set of
    // taps at sums of delays with products of levels.
    const int dA = 3, dB = 5, dC = 7, dD = 11;
    const float gA = 0.9f, gB = 0.8f, gC = 0.7f, gD = 0.6f;
    struct Case
    {
        int routing;
        std::array<bool, 4> on;
        std::vector<std::pair<int, double>> taps;
    };
    // As combinations of slots the routings are 0: A+B+C+D, 1: (A+B+C)*D, 2: (A+B)*C*D, 3: A*B +
    // C*D and 4: A*B*C*D. For routing 3 that gives taps at 3 + 5 = 8 with 0.9 * 0.8 = 0.72 and at
    // 7 + 11 = 18 with 0.7 * 0.6 = 0.42.
    const std::vector<Case> cases {
        { 0, { true, true, true, true }, { { dA, gA }, { dB, gB }, { dC, gC }, { dD, gD } } },
        { 1, { true, true, true, true }, { { dA + dD, gA * gD }, { dB + dD, gB * gD }, { dC + dD, gC * gD } } },
        { 1, { true, true, true, false }, { { dA, gA }, { dB, gB }, { dC, gC } } },
        { 2, { true, true, true, true }, { { dA + dC + dD, gA * gC * gD }, { dB + dC + dD, gB * gC * gD } } },
        { 3, { true, true, true, true }, { { dA + dB, gA * gB }, { dC + dD, gC * gD } } },
        // A product whose first factor is off is silent; an off later factor is skipped.
        { 3, { false, true, true, false }, { { dC, gC } } },
        { 4, { true, true, true, true }, { { dA + dB + dC + dD, gA * gB * gC * gD } } },
        { 4, { true, false, true, false }, { { dA + dC, gA * gC } } },
        { 4, { false, true, true, true }, {} },
    };
    const int delays[] = { dA, dB, dC, dD };
    const float levels[] = { gA, gB, gC, gD };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("routing " + std::to_string (c.routing));
        Model m;
        for (int s = 0; s < 4; ++s)
        {
            m.setTextParameter (s, "dry signal");
            m.setParameter (p (s, Model::slotOn), c.on[(size_t) s] ? 1.0f : 0.0f);
            m.setParameter (p (s, Model::slotDelay), delayValue (delays[s]));
            m.setParameter (p (s, Model::slotLevel), levels[s]);
        }
        // The five routings are spread evenly over 0 to 1, so routing 3 is the value 0.75.
        m.setParameter (Model::irType, 0.25f * (float) c.routing);
        prepareModule (m, 48000.0f, 64);
        std::vector<double> expected (4096, 0.0);
        for (const auto& [at, level] : c.taps)
            expected[(size_t) at] += level;
        const double* h = m.getCombinedResponse (0);
        // Compares the whole response, so a stray tap fails as well as a missing one.
        for (int i = 0; i < 4096; ++i)
            ASSERT_NEAR (h[i], expected[(size_t) i], 1.0e-6) << i;
    }
}

TEST (IRQuadModel, AnEmptySlotSilencesItsProduct)
{
    // A slot that is on but empty counts as a factor of zero. This differs from a slot that is
    // off, which the routing table shows being skipped as a later factor: here the last slot
    // silences the product although the first still holds the dry signal.
    Model m;
    m.setTextParameter (3, "empty");
    m.setParameter (p (3, Model::slotOn), 1.0f);
    m.setParameter (Model::irType, 0.25f);
    prepareModule (m, 48000.0f, 64);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ (m.getCombinedResponse (0)[i], 0.0);
}

TEST (IRQuadModel, PolarityPanAndRatio)
{
    {
        Model m;
        m.setParameter (p (0, Model::slotPhase), 1.0f);
        prepareModule (m, 48000.0f, 64);
        EXPECT_DOUBLE_EQ (m.getCombinedResponse (0)[0], -1.0);
    }
    {
        // Two inverted factors of a product give an upright response.
        Model m;
        m.setTextParameter (1, "dry signal");
        for (int s : { 0, 1 })
        {
            m.setParameter (p (s, Model::slotOn), 1.0f);
            m.setParameter (p (s, Model::slotPhase), 1.0f);
        }
        m.setParameter (Model::irType, 1.0f);
        prepareModule (m, 48000.0f, 64);
        EXPECT_NEAR (m.getCombinedResponse (0)[0], 1.0, 1.0e-9);
    }
    // Pan acts on the response itself once stereo is on: the centre gives each side half, and 0
    // puts the whole tap on the left. Played at the default output level, the centre gives 0.2 *
    // 0.5 = 0.1.
    for (const auto& [pan, left, right] : { std::tuple { 0.5f, 0.5, 0.5 }, std::tuple { 0.0f, 1.0, 0.0 } })
    {
        Model m;
        m.setParameter (Model::stereoOn, 1.0f);
        m.setParameter (p (0, Model::slotPan), pan);
        prepareModule (m, 48000.0f, 64);
        EXPECT_DOUBLE_EQ (m.getCombinedResponse (0)[0], left);
        EXPECT_DOUBLE_EQ (m.getCombinedResponse (1)[0], right);
        const auto out = runBlocks (m, impulse (64), impulse (64), 64);
        EXPECT_NEAR ((double) out.left[0], 0.2 * left, 1.0e-6);
        EXPECT_NEAR ((double) out.right[0], 0.2 * right, 1.0e-6);
    }
    {
        Model m;
        m.setTextParameter (1, "dry signal");
        m.setParameter (p (1, Model::slotOn), 1.0f);
        // Two full-level unit impulses at the same position would add up to 2; taken as ratios,
        // the levels keep the tap at 1.
        m.setParameter (Model::irVolAsRatio, 1.0f);
        prepareModule (m, 48000.0f, 64);
        EXPECT_DOUBLE_EQ (m.getCombinedResponse (0)[0], 1.0);
    }
}

TEST (IRQuadModel, FileSourcesConvertedOrAsTheyAre)
{
    TemporaryFolder folder;
    const auto source = decay (10000, 0.0005);
    const auto path = writeWav (folder, "mono44.wav", source, 1, 44100);

    // Converted to 48 kHz, scaled by 44100 / 48000 and cut to 4096 taps.
    std::vector<double> x (source.begin(), source.end());
    // The module's result is compared with the same converter run by hand, so this test covers the
    // scaling, cutting and windowing around it, not the quality of the conversion.
    IrSampleRateConverterD converter (x.data(), (std::int64_t) x.size(), 44100, 48000);
    // 10884 samples after the three that lead the first one's position.
    ASSERT_EQ (converter.getNumSamples(), 10884 + 3);
    const double* converted = converter.resample();

    for (bool resample : { true, false })
    {
        SCOPED_TRACE (resample);
        Model m;
        m.setTextParameter (0, path);
        m.setParameter (p (0, Model::slotResample), resample ? 1.0f : 0.0f);
        prepareModule (m, 48000.0f, 64);
        const double* c = m.getContribution (0, 0);
        std::vector<double> raw (4096);
        for (int i = 0; i < 4096; ++i)
            raw[(size_t) i] = resample ? converted[i] * 0.91875 : (double) source[(size_t) i];
        // The peak is searched within the 4096 taps that remain after the cut, because the window
        // is placed on those. The strict comparison keeps the first of equal peaks.
        int e = 0;
        for (int i = 0; i < 4096; ++i)
            if (std::abs (raw[(size_t) i]) > std::abs (raw[(size_t) e]))
                e = i;
        for (int i = 0; i < 4096; i += 7)
            ASSERT_NEAR (c[i], raw[(size_t) i] * tailWeight (i, 4096, e), 1.0e-9) << i;
        // The position after the last tap must hold zero although the file goes on for thousands
        // of samples.
        EXPECT_EQ (c[4096], 0.0);
    }
}

TEST (IRQuadModel, StereoFilesContributeTheirWholeLength)
{
    TemporaryFolder folder;
    std::vector<float> interleaved (2 * 4096);
    for (int i = 0; i < 4096; ++i)
    {
        interleaved[(size_t) (2 * i)] = 0.5f;
        interleaved[(size_t) (2 * i + 1)] = -0.25f;
    }
    // The peak at 0 (both channels constant, the first position wins).
    const auto path = writeWav (folder, "stereo.wav", interleaved, 2, 48000);
    Model m;
    m.setTextParameter (0, path);
    m.setParameter (Model::stereoOn, 1.0f);
    // The centre pan halves both channels, so 0.5 becomes 0.25 and -0.25 becomes -0.125 where the
    // window weight is 1.
    m.setParameter (p (0, Model::slotPan), 0.5f);
    prepareModule (m, 48000.0f, 64);
    const double* l = m.getContribution (0, 0);
    const double* r = m.getContribution (0, 1);
    EXPECT_NEAR (l[0], 0.25, 1.0e-12);
    EXPECT_NEAR (r[0], -0.125, 1.0e-12);
    EXPECT_NEAR (l[4095], 0.25 * 0.08, 1.0e-9);
    EXPECT_NEAR (l[2047], 0.25 * tailWeight (2047, 4096, 0), 1.0e-9);
    // Shows that the window spans 4096 frames. Its weight at 2047 is about 0.54; a window ending
    // after half of the frames would already be down to 0.08 there.
    EXPECT_GT (l[2047], 0.25 * 0.5);
}

TEST (IRQuadModel, ShortFilesEndTheirWindowAtTheirEnd)
{
    TemporaryFolder folder;
    const auto path = writeWav (folder, "short.wav", decay (500), 1, 48000);
    Model m;
    m.setTextParameter (0, path);
    prepareModule (m, 48000.0f, 64);
    const auto source = decay (500);
    // The window is fitted to the 500 samples of the file rather than to the 4096 taps: the last
    // sample gets the end weight 0.08, and zeros follow.
    EXPECT_NEAR (m.getContribution (0, 0)[499], (double) source[499] * 0.08, 1.0e-9);
    EXPECT_EQ (m.getContribution (0, 0)[500], 0.0);
}

TEST (IRQuadModel, UnreadableAndHostileSourcesAreSilent)
{
    TemporaryFolder folder;
    const auto zeroRate = folder.get().getChildFile ("zero.wav").getFullPathName().toStdString();
    WavBytes::Format f;
    f.rate = 0;
    WavBytes::write (zeroRate, WavBytes().fmt (f).data (WavBytes::pcm16 ({ 1000, 2000 })).finish());
    // None of these sources may fall back to the dry signal, which would be heard as 0.2 times the
    // input. The module keeps reporting the path it was given even though nothing could be loaded
    // from it.
    for (const auto& path : { zeroRate, folder.path().toStdString(), std::string ("/nonexistent.wav"), std::string() })
    {
        Model m;
        m.setTextParameter (0, path);
        prepareModule (m, 48000.0f, 64);
        EXPECT_EQ (m.getTextParameter (0), juce::String (path));
        const auto out = runBlocks (m, decay (256), decay (256), 64);
        for (float v : out.left)
            ASSERT_EQ (v, 0.0f);
    }
}

TEST (IRQuadModel, BypassFadesOverFourAndAHalfMilliseconds)
{
    Model m;
    prepareModule (m, 44100.0f, 512);
    // Switched only after preparing, so that the change is faded. At 44100 Hz the 4.5 ms are 198
    // whole samples, which fit into the first block of 512.
    set (m, Model::onBypass, 0.0f);
    std::vector<float> ones (512, 1.0f);
    const auto out = runBlocks (m, ones, ones, 512);
    // wet 0.2 fading out by 1/198 per sample towards the dry 1.0.
    for (int i : { 0, 99, 197 })
        EXPECT_NEAR (out.left[(size_t) i], (1.0 - i / 198.0) * 0.2 + i / 198.0, 1.0e-4) << i;
    EXPECT_FLOAT_EQ (out.left[400], 1.0f);
    // Off: blocks pass untouched.
    const auto next = runBlocks (m, ones, ones, 512);
    EXPECT_EQ (next.left, ones);
}

TEST (IRQuadModel, StateRoundTripsAndReadsAsWritten)
{
    Model a;
    // One value per parameter in index order. On/off parameters use 0 or 1 and the routing a
    // multiple of 0.25; the others include 0.123456, which has more digits than the state keeps.
    const float values[] = { 1, 1, 0.75f, 1, 1, 1, 0.123456f, 0.5f, 0.25f, 0, 1, 0, 0.9f, 0.3f, 0.7f, 1, 1, 1, 0.1f, 0.2f, 0.3f, 0, 0, 1, 0.6f, 0.4f, 0.8f, 1, 0.33333f };
    for (int i = 0; i < 29; ++i)
        a.setParameter (i, values[i]);
    a.setTextParameter (0, "/some/where/ir one.wav");
    a.setTextParameter (1, "empty");
    a.setTextParameter (2, "dry signal");
    a.setTextParameter (3, "/x.wav");
    auto state = a.getModuleStateElement();
    // 29 parameters come first, followed by the four text sources, which is why the first text
    // element is child 29.
    ASSERT_EQ (state->getNumChildElements(), 33);
    // The routing is written as its number, 0.75 * 4 = 3, and not as the parameter's value.
    EXPECT_EQ (state->getChildElement (2)->getAllSubText(), "3");
    EXPECT_EQ (state->getChildElement (6)->getAllSubText(), "0.12346");
    EXPECT_EQ (state->getChildElement (0)->getAllSubText(), "true");
    EXPECT_EQ (state->getChildElement (29)->getTagName(), "Text");
    EXPECT_EQ (state->getChildElement (29)->getStringAttribute ("type"), "text");

    Model b;
    b.readPresetElement (state->getFirstChildElement(), nullptr, false);
    // Numbers are written with five decimals, so a value may come back off by half of the fifth:
    // 0.123456 returns as 0.12346.
    for (int i = 0; i < 29; ++i)
        EXPECT_NEAR (b.getParameter (i), values[i], 0.5e-5) << a.getParameterName (i);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (b.getTextParameter (k), a.getTextParameter (k));
}

TEST (IRQuadModel, ReadsHostileValues)
{
    // Routing numbers are divided by 4 and limited to 0 to 1: 2.6 gives 0.65 and 99 gives 1.
    // Not-a-number and empty text give 0, and infinity the upper limit. An element with its
    // attributes in the other order is not taken, so the level stays at 1. Only lower-case "true"
    // switches on, so "TRUE" reads as off.
    for (const auto& c : { StateValueCase { "<Value property=\"IRType\" type=\"number\">2.6</Value>", 2, 0.65f },
                           StateValueCase { "<Value property=\"IRType\" type=\"number\">3</Value>", 2, 0.75f },
                           StateValueCase { "<Value property=\"IRType\" type=\"number\">99</Value>", 2, 1.0f },
                           StateValueCase { "<Value property=\"IRType\" type=\"number\">nan</Value>", 2, 0.0f },
                           StateValueCase { "<Value property=\"IR1Level\" type=\"number\">inf</Value>", 7, 1.0f },
                           StateValueCase { "<Value property=\"IR1Level\" type=\"number\">-3</Value>", 7, 0.0f },
                           StateValueCase { "<Value property=\"IR1Level\" type=\"number\"></Value>", 7, 0.0f },
                           StateValueCase { "<Value type=\"number\" property=\"IR1Level\">0.5</Value>", 7, 1.0f },
                           StateValueCase { "<Value property=\"OnBypass\" type=\"boolean\">TRUE</Value>", 0, 0.0f } })
        EXPECT_FLOAT_EQ (readStateValue<Model> (c.children, c.index), c.expected) << c.children;
    Model m;
    const auto parsed = SafeXml::parse (juce::String ("<MODULESTATE><Text property=\"IR2Path\" type=\"text\">/a&#1;b.wav</Text></MODULESTATE>"), SafeXml::documentLimits);
    ASSERT_NE (parsed.root, nullptr);
    m.readPresetElement (parsed.root->getFirstChildElement(), nullptr, false);
    // The control character is a reason to refuse the path: the document itself parses, but the
    // slot still reads "empty".
    EXPECT_EQ (m.getTextParameter (1), "empty");
}

TEST (IRQuadModel, FirstVersionStatesMigrate)
{
    // Wraps a module description and a fixed state in one filter element, so the cases differ only
    // in the description. The returned object owns the tree and has to live until setFilterState
    // has read it.
    const auto filterWith = [] (const juce::String& desc) {
        return SafeXml::parse (juce::String ("<FILTER>") + desc
                                   + "<MODULESTATE><Value property=\"IRVolAsRatio\" type=\"boolean\">false</Value>"
                                     "<Value property=\"IR1ResampleOn\" type=\"boolean\">true</Value>"
                                     "<Value property=\"IR1Level\" type=\"number\">0.25000</Value></MODULESTATE></FILTER>",
                               SafeXml::documentLimits);
    };
    struct Case
    {
        const char* desc;
        float ratio, resample, level;
    };
    // For version 1.0.0 the ratio is forced on and resampling off, against what the state says,
    // while the level is still read. Later or absent versions take the state as written. With
    // another module's name the state is not read at all; the level tells, since it stays at 1
    // instead of becoming 0.25.
    for (const auto& c : { Case { "<MODULEDESC name=\"IRQuad\" version=\"1.0.0\"/>", 1, 0, 0.25f },
                           Case { "<MODULEDESC name=\"IRQuad\" version=\"1.0.1\"/>", 0, 1, 0.25f },
                           Case { "<MODULEDESC name=\"IRQuad\"/>", 0, 1, 0.25f },
                           Case { "", 0, 1, 0.25f },
                           Case { "<MODULEDESC name=\"Volume\" version=\"1.0.0\"/>", 0, 1, 1.0f } })
    {
        SCOPED_TRACE (c.desc);
        Model m;
        const auto parsed = filterWith (c.desc);
        ASSERT_NE (parsed.root, nullptr);
        m.setFilterState (parsed.root.get(), nullptr);
        EXPECT_EQ (m.getParameter (Model::irVolAsRatio), c.ratio);
        EXPECT_EQ (m.getParameter (p (0, Model::slotResample)), c.resample);
        EXPECT_EQ (m.getParameter (p (0, Model::slotLevel)), c.level);
    }
}

TEST (IRQuadModel, AResponseChangeAllocatesNothingOnTheAudioThread)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    Model m;
    m.setParameter (Model::stereoOn, 1.0f);
    prepareModule (m, 48000.0f, 64);
    // Each call changes the response and flips the bypass, so rebuilding and fading are both
    // covered. For k = 1 the delay value is 0.6, which is 40 samples at this rate.
    EXPECT_EQ (allocationsAfterChanges (m, 4, [&m] (int k) {
                   set (m, p (0, Model::slotDelay), 0.5f + 0.1f * (float) k);
                   set (m, Model::onBypass, k % 2 == 0 ? 0.0f : 1.0f);
               }),
               0);
}

TEST (IRQuadModel, NoNonFiniteOutputAcrossRatesAndBlockSizes)
{
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", decay (3000), 1, 44100);
    // The last routing multiplies the dry first slot with the file in the second, so the product
    // path runs. At rates other than the file's 44100 Hz, conversion can take part too.
    EXPECT_TRUE (finiteAcrossRatesAndBlockSizes<Model> ([&] (Model& m) {
        m.setTextParameter (1, path);
        m.setParameter (p (1, Model::slotOn), 1.0f);
        m.setParameter (Model::irType, 1.0f);
        m.setParameter (Model::stereoOn, 1.0f);
    }));
}

TEST (IRQuadModel, MacroAutomationOffTheMessageThreadWaitsForTheTimer)
{
    Model m;
    // Macro 3 now drives the polarity of the first slot, so automating it inverts the response.
    m.setMacroParameterIndex (p (0, Model::slotPhase), 3);
    prepareModule (m, 48000.0f, 64);
    std::thread audio ([&] { m.setParameterAutomated (3, 1.0f); });
    audio.join();
    EXPECT_EQ (m.getParameter (p (0, Model::slotPhase)), 1.0f);
    // The parameter has changed already, but the response must still be the old one. This has to
    // be checked before messages are pumped, because that is what lets the timer rebuild it.
    EXPECT_EQ (m.getCombinedResponse (0)[0], 1.0);
    // Ends as soon as the tap turns negative; the limit of 100 rounds makes a timer that never
    // fires fail the test instead of hanging it.
    for (int wait = 0; wait < 100 && m.getCombinedResponse (0)[0] > 0.0; ++wait)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        widgettest::pumpMessages();
    }
    EXPECT_EQ (m.getCombinedResponse (0)[0], -1.0);
}

TEST (IRQuadModel, AOneTapResponseGivesWhatTheChainsGive)
{
    // The oracle has convolved a file, so its chains run; after its tail it
    // plays the one-tap response as the chains compute it.
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", decay (3000), 1, 48000);
    struct Case
    {
        float stereo, pan, level, phase;
    };
    for (const auto& c : { Case { 0.0f, 0.5f, 1.0f, 0.0f }, Case { 1.0f, 0.3f, 0.7f, 0.0f }, Case { 1.0f, 0.5f, 0.45f, 1.0f } })
    {
        SCOPED_TRACE (testing::Message() << "stereo " << c.stereo << " pan " << c.pan << " level " << c.level);
        const auto configure = [&c] (Model& m) {
            m.setInputsUsed (2);
            m.setParameter (Model::stereoOn, c.stereo);
            m.setParameter (p (0, Model::slotPan), c.pan);
            m.setParameter (p (0, Model::slotLevel), c.level);
            m.setParameter (p (0, Model::slotPhase), c.phase);
            prepareModule (m, 48000.0f, 64);
        };
        Model resting, oracle;
        configure (resting);
        oracle.setTextParameter (0, path);
        configure (oracle);
        // 32768 samples, far longer than the 4096 taps, so the second run of the oracle leaves
        // nothing of the file's tail to disturb the exact comparison.
        const auto x = decay (4 * 8192, 0.0001);
        runBlocks (oracle, x, x, 64);
        oracle.setTextParameter (0, Model::drySignal);
        oracle.calcTextParameter (0);
        runBlocks (oracle, x, x, 64);

        auto right = x;
        // The right input runs backwards so that the channels differ; a swap or an unwanted mix of
        // the two would then show.
        std::reverse (right.begin(), right.end());
        const auto expected = runBlocks (oracle, x, right, 64);
        const auto out = runBlocks (resting, x, right, 64);
        // Compared for equality and not within a tolerance: a module that starts with one tap must
        // give the very same samples as one whose chains are running.
        EXPECT_EQ (out.left, expected.left);
        EXPECT_EQ (out.right, expected.right);
    }
}

TEST (IRQuadModel, AFileLoadedLaterPlaysAsInANewModule)
{
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", decay (3000), 1, 48000);
    const auto x = decay (4096, 0.0005);
    const auto played = playLaterAndFreshLoads<Model> (
        path, x, 64, [] (Model& m) { m.setInputsUsed (2); }, [&x] (Model& m) { runBlocks (m, x, x, 64); });
    const auto& out = played.later;
    // Loading the file into a module that is already in use must leave no trace: its output
    // equals, sample for sample, that of a module that had the file from the start.
    EXPECT_EQ (out.left, played.fresh.left);
    EXPECT_EQ (out.right, played.fresh.right);
    EXPECT_TRUE (allFinite (out.left));
}

TEST (IRQuadModel, AClearedFileKeepsConvolving)
{
    // A clear (switching on again) empties the chains, not the response: it
    // plays as a new module with the file.
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", decay (3000), 1, 48000);
    const auto x = decay (4096, 0.0005);
    const auto played = playLaterAndFreshLoads<Model> (path, x, 64, [] (Model& m) { m.setInputsUsed (2); }, [] (Model&) {});
    Model cleared;
    cleared.setInputsUsed (2);
    cleared.setTextParameter (0, path);
    prepareModule (cleared, 48000.0f, 64);
    runBlocks (cleared, x, x, 64);
    // Without this, the second run would begin with the tail of the first, as the response is 3000
    // samples long. If the response were dropped too, the output could not match the new module's.
    cleared.resetBuffer();
    const auto out = runBlocks (cleared, x, x, 64);
    EXPECT_EQ (out.left, played.fresh.left);
    EXPECT_EQ (out.right, played.fresh.right);
}

} // namespace module_fx_ir_quad_model_test
