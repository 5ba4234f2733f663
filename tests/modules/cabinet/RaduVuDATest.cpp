/*
 * Tests an impulse response loader on WAV files written to a temporary folder. Most tests store
 * the path and parameters first and then prepare the module, so its first build already uses them;
 * later changes are stored and then applied. Results are read in two ways: from the facts and the
 * staged response, which show trimming, fades, conversion and gain, and from blocks of audio run
 * through the module.
 */
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/modules/LaterLoad.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/LongLoaderBytes.h"
#include "support/modules/ModuleTestSupport.h"
#include "plugin/documents/SafeXml.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

// This directory's tests compile as one unit: names of its own.
namespace raduvuda_test {

namespace
{
using Model = ModuleFxRaduVuDAModel;

// Stores a value and then applies it, for changes after the module is prepared. Before that,
// setParameter() alone is enough, since preparing builds from the stored values.
void set (Model& m, int index, float value)
{
    m.setParameter (index, value);
    m.calcParameter (index);
}

// The samples are interleaved, so the number of frames is the size divided by channels: 20000
// values with 2 channels make 10000 frames.
std::string writeWav (const TemporaryFolder& folder, const juce::String& fileName, const std::vector<float>& interleaved, int channels, int rate)
{
    const auto path = folder.get().getChildFile (fileName).getFullPathName().toStdString();
    WavBytes::write (path, WavBytes::floatFile (interleaved, channels, (std::uint32_t) rate));
    return path;
}

// A slow sine around 0.25. It starts at 0.25 and not at 0, so the file's first sample can be told
// from padding or a shift's silence.
std::vector<float> ramp (int n)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = 0.5f * std::sin (0.01f * (float) i) + 0.25f;
    return x;
}

// Adds up in float and widens only the result, so the expected gains carry float rounding; the
// tolerances allow for it.
double energy (const float* x, std::int64_t n)
{
    float e = 0.0f;
    for (std::int64_t i = 0; i < n; ++i)
        e += x[i] * x[i];
    return e;
}

// Amplitude of a sine of the given frequency fitted over y[from .. to - 1].
double sineAmplitude (const std::vector<float>& y, int from, int to, double frequency, double rate)
{
    // A least-squares fit of a sin + b cos: these are the sums of the 2 x 2 normal equations,
    // solved below with the determinant. The hypotenuse of a and b is the amplitude whatever the
    // phase, so a delayed sine measures the same as an undelayed one.
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (int i = from; i < to; ++i)
    {
        const double s = std::sin (2.0 * M_PI * frequency * i / rate), c = std::cos (2.0 * M_PI * frequency * i / rate);
        ss += s * s, sc += s * c, cc += c * c, ys += (double) y[(size_t) i] * s, yc += (double) y[(size_t) i] * c;
    }
    const double det = ss * cc - sc * sc;
    return std::hypot ((ys * cc - yc * sc) / det, (yc * ss - ys * sc) / det);
}

std::vector<float> sine (int n, double frequency, double rate)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) std::sin (2.0 * M_PI * frequency * i / rate);
    return x;
}
} // namespace

TEST (RaduVuDA, IdentityAndDefaults)
{
    Model m;
    EXPECT_STREQ (m.getName(), "RaduVuDA");
    EXPECT_EQ (m.getDescription().descriptiveName, " Extended Length IR Loader.");
    EXPECT_EQ (m.getParameterNum(), 14);
    EXPECT_STREQ (m.getParameterName (8), "Shift");
    // Indices run from 0 to 13, so 14 is the first one past the end; it gives an empty name and a
    // default of 0.
    EXPECT_STREQ (m.getParameterName (14), "");
    EXPECT_EQ (m.getDefaultParameter (14), 0.0f);
    EXPECT_STREQ (m.getTextParameterName (0), "FilePath");
    EXPECT_STREQ (m.getTextParameterName (1), "");
    EXPECT_TRUE (m.decibelView);
    EXPECT_EQ (m.viewZoom, 1.0f);
}

// Loads files already at the host rate, so the staged samples have to equal the file's exactly,
// with zeros after them up to the processed length.
TEST (RaduVuDA, AMonoFileAtTheHostRate)
{
    TemporaryFolder folder;
    for (int frames : { 1000, 6144, 5000 })
    {
        SCOPED_TRACE (frames);
        const auto source = ramp (frames);
        const auto path = writeWav (folder, "m" + juce::String (frames) + ".wav", source, 1, 48000);
        Model m;
        m.setTextParameter (0, path);
        prepareModule (m, 48000.0f, 128);
        EXPECT_EQ (m.getFacts().sourceLength, frames);
        EXPECT_EQ (m.getFacts().trimmedLength, frames);
        // 1000 frames are filled up to 4096 and 5000 to 6144, which is 4096 + 2048; 6144 needs no
        // filling.
        EXPECT_EQ (m.getFacts().processedLength, frames < 4096 ? 4096 : frames == 6144 ? 6144 : 6144);
        EXPECT_EQ (m.getFacts().fileSampleRate, 48000);
        EXPECT_EQ (m.getFacts().fileChannels, 1);
        for (int i = 0; i < frames; ++i)
        {
            // A mono file is staged for both channels.
            ASSERT_EQ (m.getStagedResponse (0)[i], source[(size_t) i]);
            ASSERT_EQ (m.getStagedResponse (1)[i], source[(size_t) i]);
        }
        // The file of 6144 frames has no padding, so there is no sample after it to look at.
        if (frames < m.getFacts().processedLength)
        {
            EXPECT_EQ (m.getStagedResponse (0)[frames], 0.0f);
        }
        // The gain brings the root of the response's energy to 0.707.
        EXPECT_NEAR (m.getFacts().normGain, 0.707 / std::sqrt (energy (source.data(), frames)), 1.0e-6);
    }
}

TEST (RaduVuDA, LongFilesAreCutTo2Pow20)
{
    TemporaryFolder folder;
    const auto path = writeWav (folder, "long.wav", std::vector<float> (2000000, 0.001f), 1, 44100);
    Model m;
    m.setTextParameter (0, path);
    prepareModule (m, 44100.0f, 128);
    EXPECT_EQ (m.getFacts().sourceLength, 2000000);
    // 1048576 is 2 to the 20th; it is also a multiple of 2048, so no padding is added.
    EXPECT_EQ (m.getFacts().trimmedLength, 1048576);
    EXPECT_EQ (m.getFacts().processedLength, 1048576);
}

TEST (RaduVuDA, ShiftTrimAndFades)
{
    TemporaryFolder folder;
    const auto source = ramp (30000);
    const auto path = writeWav (folder, "ir.wav", source, 1, 48000);
    // Builds a module on the 30000 frame file with the values stored before it is prepared. It is
    // returned by pointer, so the module itself does not have to be moved.
    const auto loaded = [&] (std::initializer_list<std::pair<int, float>> values) {
        auto m = std::make_unique<Model>();
        m->setTextParameter (0, path);
        for (const auto& [index, value] : values)
            m->setParameter (index, value);
        prepareModule (*m, 48000.0f, 128);
        return m;
    };

    {
        auto m = loaded ({ { Model::shift, 1.0f } });
        // Shift runs from half a second earlier at 0 to half a second later at 1, with 0.5 leaving
        // the file in place. At 48000 Hz the full shift puts 24000 zeros in front.
        EXPECT_EQ (m->getFacts().trimmedLength, 30000 + 24000);
        for (int i = 0; i < 24000; ++i)
            ASSERT_EQ (m->getStagedResponse (0)[i], 0.0f);
        EXPECT_EQ (m->getStagedResponse (0)[24000], source[0]);
    }
    {
        // Half a second earlier than a shorter file: nothing is left.
        const auto shortPath = writeWav (folder, "short.wav", ramp (1000), 1, 48000);
        Model m;
        m.setTextParameter (0, shortPath);
        m.setParameter (Model::shift, 0.0f);
        prepareModule (m, 48000.0f, 128);
        EXPECT_EQ (m.getFacts().trimmedLength, 0);
        // When the shift leaves nothing, the rate and channel count are cleared as well, while the
        // processed length keeps its minimum of 4096.
        EXPECT_EQ (m.getFacts().fileSampleRate, 0);
        EXPECT_EQ (m.getFacts().fileChannels, 0);
        EXPECT_EQ (m.getFacts().processedLength, 4096);
        // Moving it back rebuilds from the samples still loaded.
        set (m, Model::shift, 0.5f);
        EXPECT_EQ (m.getFacts().trimmedLength, 1000);
        EXPECT_EQ (m.getFacts().fileSampleRate, 48000);
    }
    {
        auto m = loaded ({ { Model::length, 0.5f } });
        // Length is a fraction of the file: 0.5 x 30000 = 15000. Sample 14999 is the last one kept
        // and everything from 15000 on is zero.
        EXPECT_EQ (m->getFacts().trimmedLength, 15000);
        EXPECT_EQ (m->getStagedResponse (0)[15000], 0.0f);
        EXPECT_EQ (m->getStagedResponse (0)[14999], source[14999]);
    }
    {
        auto m = loaded ({ { Model::fadeIn, 1.0f }, { Model::length, 0.1f } });
        // 0.1 x 30000 frames, written out so the fade's gain can be worked out by hand.
        const int L = 3000;
        // A fade over the whole length has the gain k / L: 0 at the first sample, 0.5 at 1500 and
        // just below 1 at 2999.
        for (int k : { 0, 1, 1500, 2999 })
            EXPECT_NEAR (m->getStagedResponse (0)[k], source[(size_t) k] * (float) k / L, 1.0e-6f) << k;
    }
    {
        auto m = loaded ({ { Model::fadeOut, 1.0f }, { Model::length, 0.1f } });
        const int L = 3000;
        // The mirrored case: the gain is 1 at the first sample and 1/3000 at the last, so it does
        // not quite reach 0 within the response.
        for (int t : { 0, 1500, 2999 })
            EXPECT_NEAR (m->getStagedResponse (0)[t], source[(size_t) t] * (float) (L - t) / L, 1.0e-6f) << t;
    }
}

TEST (RaduVuDA, EasingCurvesAtOneHalf)
{
    const float expected[] = { 0.5f, 0.5f, 0.5f, 0.5f, 0.29289f, 0.125f, 0.03125f, 0.70711f, 0.875f, 0.96875f };
    for (int type = 0; type < 10; ++type)
    {
        EXPECT_NEAR (RaduVuDA::curve (type, 0.5f), expected[type], 1.0e-5f) << type;
        EXPECT_NEAR (RaduVuDA::curve (type, 0.0f), 0.0f, 1.0e-6f) << type;
        EXPECT_NEAR (RaduVuDA::curve (type, 1.0f), 1.0f, 1.0e-6f) << type;
    }
}

// The requested factor is an upper limit. It is lowered until the engine's rate is at least 44100:
// 8x at 88200 Hz becomes 2x, since 4x would leave 22050. At 68099 Hz even 2x is too much and the
// factor is 1.
TEST (RaduVuDA, EngineFactorRateAndFilterByHostRate)
{
    struct Case
    {
        float rate;
        float engineType;
        int factor, engineRate, design;
    };
    // The anti-alias design follows the factor used after the cap.
    for (const auto& c : { Case { 44100.0f, 1.0f, 1, 44100, 0 }, Case { 88200.0f, 1.0f, 2, 44100, 1 },
                           Case { 96000.0f, 1.0f, 2, 48000, 5 }, Case { 176400.0f, 1.0f, 4, 44100, 2 },
                           Case { 384000.0f, 1.0f, 8, 48000, 7 }, Case { 88200.0f, 1.0f / 3.0f, 2, 44100, 1 },
                           Case { 192000.0f, 2.0f / 3.0f, 4, 48000, 6 }, Case { 68099.0f, 1.0f, 1, 68099, 4 } })
    {
        Model m;
        // The four engine types lie at 0, 1/3, 2/3 and 1, for 1x, 2x, 4x and 8x.
        m.setParameter (Model::engineTypeParameter, c.engineType);
        prepareModule (m, c.rate, 128);
        EXPECT_EQ (m.getFacts().engineFactor, c.factor) << c.rate;
        EXPECT_EQ (m.getFacts().engineSampleRate, c.engineRate) << c.rate;
        EXPECT_EQ (m.getFacts().filterDesign, c.design) << c.rate;
    }
}

// Loads a 96000 Hz file into a 48000 Hz module, with conversion and without.
TEST (RaduVuDA, ConvertedFilesKeepTheirEnergyScale)
{
    TemporaryFolder folder;
    const auto source = ramp (9600);
    const auto path = writeWav (folder, "r96.wav", source, 1, 96000);
    {
        Model m;
        m.setTextParameter (0, path);
        prepareModule (m, 48000.0f, 128);
        // 4800 samples after the one that lies within the first's reach
        // before it (two source samples back).
        EXPECT_EQ (m.getFacts().trimmedLength, 4801);
        // Samples scaled by 2 before the conversion, the energy halved before normalising.
        EXPECT_NEAR (m.getStagedResponse (0)[1 + 2000], 2.0f * source[4000], 0.02f);
        // The scaling by 2 makes four times the energy per sample on half as many samples, twice
        // the energy in all; the factor 0.5 takes that back.
        EXPECT_NEAR (m.getFacts().normGain, 0.707 / std::sqrt (energy (m.getStagedResponse (0), 4801) * 0.5), 1.0e-5);
    }
    {
        Model m;
        m.setTextParameter (0, path);
        m.setParameter (Model::resampleOnParameter, 0.0f);
        prepareModule (m, 48000.0f, 128);
        // With conversion off the samples are used as they are, so the count and the values equal
        // the file's.
        EXPECT_EQ (m.getFacts().trimmedLength, 9600);
        EXPECT_EQ (m.getStagedResponse (0)[4000], source[4000]);
    }
}

TEST (RaduVuDA, ConvolvesWithTheNormalisedResponse)
{
    // A single tap of 0.5 at k: normalised to 0.707 / 0.5, the wet path is
    // 0.707 x[n - k] (levels at their defaults are unity, the filters open).
    TemporaryFolder folder;
    for (const auto& [rate, engineType] : { std::pair { 48000.0f, 0.0f }, std::pair { 96000.0f, 1.0f / 3.0f } })
    {
        SCOPED_TRACE (rate);
        std::vector<float> tap (2048, 0.0f);
        tap[300] = 0.5f;
        // The second case runs at 96000 Hz with the 2x engine, so the engine works at 48000 Hz in
        // both and the file needs no conversion.
        const int engineRate = (int) rate / (engineType > 0.0f ? 2 : 1);
        const auto path = writeWav (folder, "tap" + juce::String (engineRate) + ".wav", tap, 1, engineRate);
        Model m;
        m.setTextParameter (0, path);
        m.setParameter (Model::engineTypeParameter, engineType);
        // With the dry path silent, only the convolved signal is measured.
        m.setParameter (Model::dryLevel, 0.0f);
        prepareModule (m, rate, 256);
        const int n = (int) rate / 2;
        const auto x = sine (n, 200.0, rate);
        const auto out = runBlocks (m, x, x, 256);
        // Fits over the second half only, after the delay and the filters have settled.
        EXPECT_NEAR (sineAmplitude (out.left, n / 2, n, 200.0, rate), 0.707, 0.01);
        // The tap delays by 300 engine samples.
        const int delay = 300 * (int) rate / engineRate;
        EXPECT_NEAR (out.left[(size_t) delay - 8], 0.0f, 1.0e-3f);
    }
}

TEST (RaduVuDA, StereoFilesAndChannels)
{
    TemporaryFolder folder;
    // One hundred frames of four channels; only the first frame is not zero.
    std::vector<float> four (4 * 100, 0.0f);
    four[0] = 0.5f;
    four[1] = -0.25f;
    // Channels 3 and 4 are louder than the first two, so they would show in the staged values if
    // they were mixed in or picked by mistake.
    four[2] = 0.9f;
    four[3] = 0.9f;
    const auto path = writeWav (folder, "four.wav", four, 4, 48000);
    Model m;
    m.setInputsUsed (1);
    m.setTextParameter (0, path);
    m.setParameter (Model::dryLevel, 0.0f);
    prepareModule (m, 48000.0f, 64);
    EXPECT_TRUE (m.isStereoFile());
    // A stereo response gives two outputs even from a single input.
    EXPECT_EQ (m.getOutputsUsed(), 2);
    EXPECT_EQ (m.getStagedResponse (0)[0], 0.5f);
    EXPECT_EQ (m.getStagedResponse (1)[0], -0.25f);
    auto x = impulse (64);
    std::vector<float> right (64, 7.0f);
    const auto out = runBlocks (m, x, right, 64);
    EXPECT_GT (out.left[0], 0.0f);
    // The right output is negative because the second channel's tap is -0.25, applied to the same
    // positive impulse.
    EXPECT_LT (out.right[0], 0.0f);
    m.setInputsUsed (2);
    EXPECT_EQ (m.getOutputsUsed(), 2);
}

TEST (RaduVuDA, SwitchingOffFadesThenPassesAndTakesLaterResponsesWhenOn)
{
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", ramp (3000), 1, 44100);
    Model m;
    m.setTextParameter (0, path);
    m.setParameter (Model::dryLevel, 0.0f);
    prepareModule (m, 44100.0f, 512);
    set (m, Model::onBypass, 0.0f);
    std::vector<float> ones (512, 1.0f);
    // The first block after switching off holds the fade; the next one has to equal the input
    // exactly.
    runBlocks (m, ones, ones, 512);
    EXPECT_EQ (runBlocks (m, ones, ones, 512).left, ones);
    // Rebuilt while off, heard once on.
    set (m, Model::length, 0.0f);
    set (m, Model::onBypass, 1.0f);
    const auto out = runBlocks (m, ones, ones, 512);
    // Switching on starts from the passed input, 1, and has faded to the module's output, 0, by
    // the end of this block of 512.
    EXPECT_NEAR (out.left[0], 1.0f, 1.0e-6f);
    EXPECT_NEAR (out.left[511], 0.0f, 1.0e-6f);
}

// Saves a state, compares its texts and reads it back into a second module. Levels are written
// with five decimals, stepped parameters as positions, switches as true or false, and the shift
// with ten decimals.
TEST (RaduVuDA, StateRoundTripsWithItsNumberFormats)
{
    Model a;
    a.setParameter (Model::engineTypeParameter, 2.0f / 3.0f);
    a.setParameter (Model::fadeOutType, 1.0f);
    // The shift spans one second, so 1/48000 is a single sample at 48000 Hz. Five decimals could
    // not hold it accurately, which is what the ten are for.
    a.setParameter (Model::shift, 0.5f + 1.0f / 48000.0f);
    a.setParameter (Model::dryLevel, 0.25f);
    a.setTextParameter (0, "/irs/hall.wav");
    auto state = a.getModuleStateElement();
    // Fourteen parameters and then the file path.
    ASSERT_EQ (state->getNumChildElements(), 15);
    const auto textOf = [&] (int i) { return state->getChildElement (i)->getAllSubText(); };
    EXPECT_EQ (textOf (0), "true");
    EXPECT_EQ (textOf (1), "0.25000");
    EXPECT_EQ (textOf (5), "1.00000");
    // The engine type 2/3 is position 2 of 0 to 3; the fade-out type 1.0 below is position 9 of 0
    // to 9.
    EXPECT_EQ (textOf (6), "2");
    EXPECT_EQ (textOf (7), "true");
    EXPECT_EQ (textOf (8), "0.5000208616");
    EXPECT_EQ (textOf (12), "9");
    EXPECT_EQ (textOf (14), "/irs/hall.wav");
    EXPECT_EQ (Model().getModuleStateElement()->getChildElement (8)->getAllSubText(), "0.5000000000");

    Model b;
    // Given the first child; the remaining values are its siblings.
    b.readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < 14; ++i)
        EXPECT_NEAR (b.getParameter (i), a.getParameter (i), 1.0e-6) << b.getParameterName (i);
    EXPECT_EQ (b.getFilePath(), "/irs/hall.wav");

    // Values a saved state can hold in unusual form. "TRUE" in capitals reads as off, a value
    // whose type comes before its property is not taken and the dry level reads 0.5, position 7 is
    // limited to the last one, nan becomes 0 and 1e300 is limited to 1.
    for (const auto& c : { StateValueCase { "<Value property=\"OnBypass\" type=\"boolean\">TRUE</Value>", 0, 0.0f },
                           StateValueCase { "<Value type=\"number\" property=\"DryLevel\">0.1</Value>", 1, 0.5f },
                           StateValueCase { "<Value property=\"EngineType\" type=\"number\">7</Value>", 6, 1.0f },
                           StateValueCase { "<Value property=\"FadeInType\" type=\"number\">nan</Value>", 10, 0.0f },
                           StateValueCase { "<Value property=\"Shift\" type=\"number\">1e300</Value>", 8, 1.0f } })
        EXPECT_FLOAT_EQ (readStateValue<Model> (c.children, c.index), c.expected) << c.children;
}

TEST (RaduVuDA, AResponseChangeAllocatesNothingOnTheAudioThread)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", ramp (20000), 2, 48000);
    Model m;
    m.setInputsUsed (2);
    m.setTextParameter (0, path);
    prepareModule (m, 48000.0f, 128);
    // Each change moves the shift, which rebuilds the response, along with the wet level, and the
    // change with k = 2 also switches the module off.
    EXPECT_EQ (allocationsAfterChanges (m, 4, [&m] (int k) {
                   set (m, Model::shift, 0.4f + 0.05f * (float) k);
                   set (m, Model::wetLevel, 0.1f * (float) k);
                   set (m, Model::onBypass, k == 2 ? 0.0f : 1.0f);
               }),
               0);
}

TEST (RaduVuDA, NoNonFiniteOutputAcrossRatesAndBlockSizes)
{
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", ramp (3000), 2, 44100);
    // The engine type asks for 8x, so the factor in use varies with the host rate as it gets
    // limited.
    EXPECT_TRUE (finiteAcrossRatesAndBlockSizes<Model> ([&] (Model& m) {
        m.setTextParameter (0, path);
        m.setParameter (Model::engineTypeParameter, 1.0f);
        m.setParameter (Model::hpFreq, 1.0f);
    }));
}

// In a prepared processor the loader holds about what its response needs: the
// spectra of its partitions (the response's and as many of the input's, for
// each channel), plus a fixed part, for responses of 0.1, 2 and 20 s.
TEST (RaduVuDA, HoldsMemoryForTheResponseItHolds)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    TemporaryFolder folder;
    // Bytes for the spectra of a response of the given length. A response of 4800 taps has 15
    // blocks of 128, the limit for that size, and 2 of 2048, which makes 15 x 256 + 2 x 4096 =
    // 12032 floats.
    const auto spectraBytes = [] (std::int64_t taps) {
        // Rounds up the number of blocks needed for the taps after start and limits it to most.
        // Fifteen blocks of 128 from tap 128 end at 2048, where the larger ones begin, and 511 of
        // those reach 1048576.
        const auto partitions = [taps] (std::int64_t start, std::int64_t block, std::int64_t most) {
            return taps <= start ? 0 : std::min ((taps - start + block - 1) / block, most);
        };
        const auto floats = partitions (128, 128, 15) * 256 + partitions (2048, 2048, 511) * 4096;
        // Two channels, a response and an input spectrum for each partition, and 4 bytes per
        // float: 192512 bytes for the 4800 taps.
        return (double) (2 * 2 * floats * 4);
    };
    for (int milliseconds : { 100, 2000, 20000 })
    {
        SCOPED_TRACE (milliseconds);
        // 48 frames per millisecond at 48000 Hz. The longest, 960000 frames, is below the cut at
        // 1048576, so the whole response is held.
        const int frames = 48 * milliseconds;
        std::vector<float> samples ((size_t) frames * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::exp (-3.0f * (float) i / (float) samples.size()) * (i % 3 == 0 ? 0.5f : -0.25f);
        const auto path = writeWav (folder, "ir" + juce::String (milliseconds) + ".wav", samples, 2, 48000);

        const auto bytes = longLoaderBytes (path);
        const auto held = (double) bytes.held;
        // Stops here if the response was shortened, because the estimate is made for the full
        // number of frames.
        ASSERT_EQ (bytes.responseLength, frames);
        const double needed = spectraBytes (frames);
        // The 2 MiB stand for the fixed part, which outweighs the spectra at 0.1 s; at 20 s the
        // spectra take about 30.7 million bytes and the factor decides.
        EXPECT_LE (held, 1.5 * needed + 2.0 * 1024 * 1024) << "needed " << needed;
        RecordProperty ("bytes" + std::to_string (milliseconds), std::to_string ((long long) held));
    }
}

TEST (RaduVuDA, WithNothingLoadedTheOutputIsTheDryPath)
{
    // The default dry level is unity: the input comes out unchanged, whatever
    // the wet settings, at the host rate and at half of it.
    struct Case
    {
        float rate, engineType;
        int inputs;
    };
    for (const auto& c : { Case { 48000.0f, 0.0f, 2 }, Case { 48000.0f, 0.0f, 1 }, Case { 96000.0f, 1.0f / 3.0f, 2 } })
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.inputs << " inputs");
        Model m;
        m.setInputsUsed (c.inputs);
        m.setParameter (Model::engineTypeParameter, c.engineType);
        // Wet level and pre-delay are moved away from 0 so that a wet path still running would
        // change the output.
        m.setParameter (Model::wetLevel, 1.0f);
        m.setParameter (Model::preDelayParameter, 0.3f);
        prepareModule (m, c.rate, 128);
        const auto x = sine (4096, 200.0, c.rate);
        // Different from the left signal, so channels that are swapped or mixed show up.
        auto right = ramp (4096);
        const auto out = runBlocks (m, x, right, 128);
        EXPECT_EQ (out.left, x);
        // With one input the left signal feeds both outputs, and the right block is ignored.
        EXPECT_EQ (out.right, c.inputs == 2 ? right : x);
    }
}

// Plays the same signal through a module that gets its file late and one that has it from the
// start, and expects identical samples.
TEST (RaduVuDA, ALaterLoadPlaysAsALoadIntoANewModule)
{
    // The wet level moves while nothing is loaded; the load comes before
    // its ramp would have ended.
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", ramp (3000), 1, 48000);
    const auto x = sine (4096, 200.0, 48000.0);
    const auto configure = [] (Model& m) {
        m.setInputsUsed (2);
        m.setParameter (Model::wetLevel, 0.8f);
    };
    // Ends at the 0.8 that configure() set, so both modules have the same settings. The last move
    // is followed by a single block of 128, which leaves the level's ramp unfinished when the file
    // comes.
    const auto moveTheWetLevel = [&x] (Model& m) {
        set (m, Model::wetLevel, 0.5f);
        runBlocks (m, x, x, 128);
        set (m, Model::wetLevel, 0.8f);
        runBlocks (m, std::vector<float> (128, 0.3f), std::vector<float> (128, 0.3f), 128);
    };
    const auto played = playLaterAndFreshLoads<Model> (path, x, 128, configure, moveTheWetLevel);
    const auto& out = played.later;
    EXPECT_EQ (out.left, played.fresh.left);
    EXPECT_EQ (out.right, played.fresh.right);
    // Makes sure a response was really heard; two modules that only passed the input through would
    // also agree with each other.
    EXPECT_NE (out.left, x);
}

// Unloads while the wet signal is still on its way, and expects it to be heard instead of being
// cut off.
TEST (RaduVuDA, AnUnloadLetsTheWetTailRingOut)
{
    // 100 ms of pre-delay still hold the wet signal when the file goes.
    TemporaryFolder folder;
    const auto path = writeWav (folder, "ir.wav", ramp (3000), 1, 48000);
    Model m;
    m.setInputsUsed (2);
    m.setTextParameter (0, path);
    // Without the dry path, whatever comes out after the unload is the wet signal.
    m.setParameter (Model::dryLevel, 0.0f);
    m.setParameter (Model::preDelayParameter, 0.2f);
    prepareModule (m, 48000.0f, 128);
    const auto x = sine (24000, 200.0, 48000.0);
    runBlocks (m, x, x, 128);
    // An empty path is the unload; like other changes it takes effect with the calc call.
    m.setTextParameter (0, "");
    m.calcTextParameter (0);
    const auto out = runBlocks (m, x, x, 128);
    const auto peak = [&out] (int from, int to) {
        float p = 0.0f;
        for (int i = from; i < to; ++i)
            p = std::max (p, std::abs (out.left[(size_t) i]));
        return p;
    };
    // The 4096 samples looked at are fewer than the 4800 held by 100 ms of pre-delay, so they were
    // all fed in before the unload.
    EXPECT_GT (peak (0, 4096), 1.0e-3f);
}

} // namespace raduvuda_test
