// The Decaplex equalizer: the ten-band circuit at the host rate and the
// output level, its parameters and state, its glides and its clears.
#include "EqualizerTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace eq_test;

namespace
{
using P = DecaplexEqParameters::Index;
using Model = ModuleFxDecaplexGraphicEqualizerModel;

// The position in this list is the parameter index: 0 is the switch, 1 to 10 are the bands from
// low to high, 11 is the output level. The loops below index the model with it, so the order
// matters as much as the spelling.
const std::array<const char*, 12> names { "OnBypass",     "FreqLevel31", "FreqLevel62", "FreqLevel125",
                                          "FreqLevel250", "FreqLevel500", "FreqLevel1k", "FreqLevel2k",
                                          "FreqLevel4k",  "FreqLevel8k", "FreqLevel16k", "OutputLevel" };

// The slider's 0 to 1 spans -12 to +12 dB: 0.3 gives -4.8 dB, a factor of about 0.575. The power
// is taken in float and only then widened, because the circuit test compares its products with the
// module's output for equality.
double outputGain (float p)
{
    return (double) std::pow (10.0f, (p * 24.0f - 12.0f) * 0.05f);
}
} // namespace

TEST (DecaplexEq, IdentityNamesDefaultsAndState)
{
    frame_test::expectModelIdentity ({ 1003, "Decaplex Graphic Equalizer", "Decaplex 10-Band Graphic Equalizer.", "Equalizer" }, 12);
    Model m;
    std::vector<juce::String> expected;
    // The expected state texts are gathered in index order, so the comparison after the loop also
    // fixes the order in which the state is written.
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_STREQ (m.getParameterName ((int) i), names[i]);
        EXPECT_EQ (m.getDefaultParameter ((int) i), i == 0 ? 1.0f : 0.5f);
        expected.push_back (juce::String (names[i]) + (i == 0 ? "=true:boolean" : "=0.50000:number"));
    }
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()), expected);
    EXPECT_TRUE (passesUntilSettled (m));

    // Numbers beyond the range are clamped (4 to 1, -0.5 to 0), while -inf is dropped and the
    // default stays. A boolean written as 1 does not read as true. The misspelt 1.6k band must
    // leave its neighbour FreqLevel1k, at firstBand + 5, alone.
    expectStateValues<Model> ({
        { R"(<Value property="FreqLevel31" type="number">0.75</Value>)", P::firstBand, 0.75f },
        { R"(<Value property="FreqLevel16k" type="number">4</Value>)", P::lastBand, 1.0f },
        { R"(<Value property="OutputLevel" type="number">-inf</Value>)", P::outputLevel, keepsDefault },
        { R"(<Value property="OutputLevel" type="number">-0.5</Value>)", P::outputLevel, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="FreqLevel1.6k" type="number">0.9</Value>)", P::firstBand + 5, keepsDefault },
    });

    // These values are exact in binary and need no more than the five decimals the state prints,
    // so they survive the trip through text and can be compared without a tolerance.
    auto written = prepared<Model> (48000.0f, { { P::onBypass, 0.0f }, { P::firstBand + 1, 0.125f }, { P::lastBand, 0.875f },
                                                { P::outputLevel, 0.0625f } });
    Model read;
    read.readPresetElement (written->getModuleStateElement()->getFirstChildElement(), nullptr, true);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (read.getParameter (i), written->getParameter (i)) << i;
}

TEST (DecaplexEq, TheDefaultPassesTheInputAndTheOutputLevelsGains)
{
    for (auto [level, gain] : { std::pair { 0.5f, 1.0 }, std::pair { 1.0f, std::pow (10.0, 0.6) },
                                std::pair { 0.0f, std::pow (10.0, -0.6) } })
    {
        // The level is stored before the module is prepared, so it takes effect without a glide
        // and the comparison can begin at sample 0.
        auto m = prepared<Model> (44100.0f, { { P::outputLevel, level } });
        auto l = noise (8192, 4), r = l;
        const auto dry = l;
        run (*m, l, r, 64);
        // The tolerance has a part that grows with the gain and a part relative to the sample, the
        // latter close to the rounding step of a float.
        for (size_t i = 0; i < l.size(); ++i)
            ASSERT_NEAR (l[i], (double) dry[i] * gain, 1e-6 * gain + 2e-7 * std::abs ((double) dry[i] * gain)) << level << ", " << i;
    }
}

// The module is the circuit (each slider to its band as it is), then the
// output gain: its impulse response is a circuit's of the same settings,
// times the gain, to the float the module delivers.
TEST (DecaplexEq, TheModuleIsTheCircuitThenTheLevel)
{
    // Ten different values, both ends of the range among them, so that two bands exchanged or
    // shifted by one would alter the response.
    const std::array<float, 10> sliders { 0.9f, 0.1f, 0.7f, 0.35f, 1.0f, 0.0f, 0.6f, 0.45f, 0.8f, 0.2f };
    for (float fs : { 44100.0f, 192000.0f })
    {
        Settings settings { { P::outputLevel, 0.3f } };
        TenBandGeqCircuit circuit;
        circuit.setSampleRate (fs);
        for (int b = 0; b < 10; ++b)
        {
            settings.push_back ({ P::firstBand + b, sliders[(size_t) b] });
            circuit.setLevel (b, sliders[(size_t) b]);
        }
        // Solved once, after the rate and all ten levels have been handed over.
        circuit.calc();
        auto m = prepared<Model> (fs, settings);
        // As many samples as the rate, so one second of ringing is compared.
        const int n = (int) fs;
        const auto out = impulseOf (*m, n);
        for (int i = 0; i < n; ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            circuit.process (x);
            // The product is formed in double and rounded to float once at the end. The module has
            // to round in the same place, since there is no tolerance here.
            ASSERT_EQ ((float) (x * outputGain (0.3f)), (float) out[(size_t) i]) << fs << ", " << i;
        }
    }
}

// OutputLevel 0.5 to 1 reaches 10^0.6 on the rate band's last sample, from
// the sample after the block start on.
TEST (DecaplexEq, TheOutputLevelGlidesOverTheRateBandsLength)
{
    // The length doubles with the rate band, which keeps the glide between 32 ms (1024 samples at
    // 32 kHz) and about 46 ms (2048 at 44.1 kHz).
    for (auto [fs, length] : { std::pair { 32000.0f, 1024 }, std::pair { 44100.0f, 2048 }, std::pair { 48000.0f, 2048 },
                               std::pair { 88200.0f, 4096 }, std::pair { 96000.0f, 4096 }, std::pair { 176400.0f, 8192 },
                               std::pair { 192000.0f, 8192 } })
    {
        auto m = prepared<Model> (fs);
        const float flatOutput = constantRun (*m, 0.25f, 1, [] {})[0];
        // Blocks of one sample make the edit take effect at the first output. The 100 samples past
        // the glide show that the final value holds.
        const auto out = constantRun (*m, 0.25f, length + 100, [&] { set (*m, P::outputLevel, 1.0f); });
        EXPECT_GT (out[0], flatOutput) << fs << ": the first sample already moved";
        // Index 0 is already the first step, so a glide of 1024 samples lands on index 1023. The
        // search uses exact equality, so the last step must hit the target itself.
        EXPECT_EQ (settledFrom (out), (size_t) length - 1) << fs;
        EXPECT_NEAR (out.back(), (double) flatOutput * std::pow (10.0, 0.6), 1e-6) << fs;
    }
}

// A slider moved during a tone changes the response without silencing the
// resonators; forceCalcParams (a preset load, a new rate) starts from silent
// ones.
TEST (DecaplexEq, ASliderMovedRingsOnAndForceCalcParamsSilences)
{
    auto m = prepared<Model> (48000.0f, { { P::firstBand, 1.0f } });
    // 34 Hz lies near the lowest band, the one turned up, so its resonator is charged when the
    // tone stops.
    auto l = sine (4800, 34.0, 48000.0), r = l;
    run (*m, l, r, 64);
    const double ringing = std::abs (m->getCircuit().capacitorState (0, 0));
    ASSERT_GT (ringing, 0.0);

    // Another band is moved, and the input is silent from here on, so whatever comes out is energy
    // stored before the edit.
    set (*m, P::firstBand + 5, 0.9f);
    auto tail = constant (64, 0.0f), tailR = tail;
    run (*m, tail, tailR, 64);
    // One period of 34 Hz at 48 kHz is about 1412 samples, so the reference is the peak of the
    // tone's last period, after the onset.
    EXPECT_GT (peak (tail), 0.1f * peak (l, 4800 - 1412)) << "rings on";
    EXPECT_GT (std::abs (m->getCircuit().capacitorState (0, 0)), 0.5 * ringing);

    m->forceCalcParams();
    // Read before another block runs: the call itself has to clear the states, not the next block
    // start.
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ (m->getCircuit().capacitorState (b, 0), 0.0);
    tail = constant (64, 0.0f);
    run (*m, tail, tailR, 64);
    EXPECT_EQ (peak (tail), 0.0f);
}

// Switched off, the block comes back as it went in once the fade is over,
// and a fade-out's end silences the resonators for the next switch-on.
TEST (DecaplexEq, OffPassesTheBlockAndOnStartsFromSilence)
{
    auto m = prepared<Model> (48000.0f, { { P::firstBand + 2, 1.0f } });
    auto l = sine (4800, 128.0, 48000.0), r = l;
    run (*m, l, r, 64);
    set (*m, P::onBypass, 0.0f);
    // The fade gets 1024 samples of noise to finish in. The resonators stay driven meanwhile, so
    // zero states afterwards can't come from a quiet input.
    auto fade = noise (1024, 3), fadeR = fade;
    run (*m, fade, fadeR, 64);
    auto x = noise (512, 5), xr = x;
    const auto dry = x;
    run (*m, x, xr, 64);
    // Equality of the vectors means the samples pass untouched, not merely at unity gain.
    EXPECT_EQ (x, dry);
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ (m->getCircuit().capacitorState (b, 0), 0.0) << b;
}

TEST (DecaplexEq, StereoIsTwoMonoRunsFromTheSameState)
{
    // Bands and level are moved off their middle, since a flat circuit would hide a state shared
    // between the channels.
    expectStereoIsTwoMonoRunsAtAnyBlockSize<Model> (
        { { P::firstBand, 0.9f }, { P::firstBand + 6, 0.1f }, { P::lastBand, 0.8f }, { P::outputLevel, 0.6f } });
}

TEST (DecaplexEq, CleanAtEveryRateAndBlockSize)
{
    // The edits add up on one module. The empty first one runs noise through the settings as
    // prepared, the next two throw bands and level to their ends, and the last two switch off and
    // on again with another band raised.
    expectCleanAcrossRatesAndBlocks<Model> (
        { { P::firstBand, 1.0f }, { P::lastBand, 1.0f } },
        { {}, { { P::firstBand, 0.0f }, { P::firstBand + 4, 1.0f }, { P::outputLevel, 1.0f } },
          { { P::lastBand, 0.0f }, { P::outputLevel, 0.0f }, { P::firstBand + 8, 1.0f } }, { { P::onBypass, 0.0f } },
          { { P::onBypass, 1.0f }, { P::firstBand + 1, 1.0f } } });
}

TEST (DecaplexEq, TheAudioThreadNeitherAllocatesNorLocks)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // The band moved is k % 10 and its value cycles through 0, 0.5 and 1. The switch changes at
    // multiples of five, for example on at k = 5 and off at k = 10, so fades and clears are
    // covered too.
    EXPECT_EQ (allocationsUnderEdits<Model> (P::firstBand, 10, P::outputLevel), 0);
}
