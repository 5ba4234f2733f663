// Amps B and C: their tone stacks, tapers, power amps with global feedback
// and where Master acts.
#include "PellionTestSupport.h"

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/ChainWalk.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"
#include "support/dsp/SignalChecks.h"
#include "support/dsp/TransformerResponse.h"

#include "support/Sanitized.h"

#include <gtest/gtest.h>

namespace pellion_loaded_amps_test
{
using namespace pellion_test;

namespace
{
cd evaluate (const PellionToneStackAnalog& h, cd s)
{
    return polynomial ({ h.b[0], h.b[1], h.b[2], h.b[3] }, s) / polynomial ({ h.a[0], h.a[1], h.a[2], h.a[3] }, s);
}

double share (const PellionLoadedToneStackParts& p, float master)
{
    return p.taperTwice ? (double) TaperOracle::audio (TaperOracle::audio (master)) : taper (master);
}

// Amp B's network. Nodes: 0 T, 1 W, 2 B, 3 X, 4 P, 5 M, 6 V. Rs from the
// input to X, C1 from the input to T, C2 X-B, C3 X-M, treble T-W-B, bass
// B-P, mid P-M-ground, Master W-V-ground.
cd nodalB (const PellionLoadedToneStackParts& p, float bass, float middle, float treble, float master, cd s)
{
    using nodal::ground, nodal::input;
    nodal::Network net (7);
    net.resistor (input, 3, p.r1);
    net.capacitor (input, 0, p.c1);
    net.capacitor (3, 2, 22.0e-9);
    net.capacitor (3, 5, 22.0e-9);
    net.pot (0, 1, 2, 250.0e3, (double) treble);
    net.resistor (2, 4, 500.0e3 * taper (bass));
    net.pot (4, 5, ground, 25.0e3, (double) middle);
    net.pot (1, 6, ground, p.masterPot, share (p, master));
    return net.transfer (6, s);
}

// Amp C's network. Nodes: 0 A, 1 B, 2 W, 3 C, 4 D, 5 E, 6 O. R1 from the
// input to A, C1 from the input to B, treble B-W-C (Rt from W to C), C2
// A-C, bass C-D, mid D-E-ground, C3 A-E, Master W-O-ground.
cd nodalC (const PellionLoadedToneStackParts& p, float bass, float middle, float treble, float master, cd s)
{
    using nodal::ground, nodal::input;
    nodal::Network net (7);
    net.resistor (input, 0, p.r1);
    net.capacitor (input, 1, p.c1);
    net.pot (1, 2, 3, 250.0e3, (double) treble);
    net.capacitor (0, 3, 22.0e-9);
    net.resistor (3, 4, 500.0e3 * taper (bass));
    net.pot (4, 5, ground, 25.0e3, (double) middle);
    net.capacitor (0, 5, 22.0e-9);
    net.pot (2, 6, ground, p.masterPot, share (p, master));
    return net.transfer (6, s);
}

struct ToneStackCase
{
    const char* name;
    const PellionLoadedToneStackParts& parts;
    PellionToneStackAnalog (*design) (const PellionLoadedToneStackParts&, float, float, float, float);
    cd (*network) (const PellionLoadedToneStackParts&, float, float, float, float, cd);
};

const ToneStackCase toneStacks[] {
    { "B1", PellionParts::ampBCh1, PellionDesigns::ampBToneStack, nodalB },
    { "B2", PellionParts::ampBCh2, PellionDesigns::ampBToneStack, nodalB },
    { "C1", PellionParts::ampCCh1, PellionDesigns::ampCToneStack, nodalC },
    { "C2", PellionParts::ampCCh2, PellionDesigns::ampCToneStack, nodalC },
};
} // namespace

TEST (PellionToneStack, AmpsBAndCEqualTheirNetworksWithTheMasterLoad)
{
    const float inside[] { 0.03f, 0.3f, 0.5f, 0.8f, 0.97f };
    for (const auto& c : toneStacks)
        for (float bass : inside)
            for (float middle : inside)
                for (float treble : inside)
                    for (float master : { 0.2f, 0.5f, 0.9f })
                    {
                        const auto h = c.design (c.parts, bass, middle, treble, master);
                        for (double hz : { 20.0, 150.0, 1000.0, 6000.0, 18000.0 })
                        {
                            const cd s (0.0, 2.0 * M_PI * hz);
                            EXPECT_LT (std::abs (evaluate (h, s) / c.network (c.parts, bass, middle, treble, master, s) - 1.0),
                                       1e-9)
                                << c.name << " " << bass << " " << middle << " " << treble << " " << master << " " << hz;
                        }
                    }
}

// The stage's own digital response is the network's through the bilinear
// relation (its output is rounded to single precision).
TEST (PellionToneStack, StagesPlayTheirNetworksThroughTheBilinearRelation)
{
    for (const auto& c : toneStacks)
        for (double fs : { 44100.0, 352800.0 })
        {
            PellionBToneStack b (c.parts);
            PellionCToneStack cc (c.parts);
            ModSZBase3y& stage = c.design == PellionDesigns::ampBToneStack ? static_cast<ModSZBase3y&> (b) : cc;
            stage.setSampleRate ((float) fs);
            b.setBass (0.3f), cc.setBass (0.3f);
            b.setMiddle (0.6f), cc.setMiddle (0.6f);
            b.setTreble (0.7f), cc.setTreble (0.7f);
            b.setMaster (0.8f), cc.setMaster (0.8f);
            stage.reset();
            stage.calc();
            const auto h = filter_response::impulse (
                [&stage] (double x)
                {
                    stage.process (x);
                    return x;
                },
                1 << 18);
            for (double hz : { 100.0, 1000.0, 8000.0 })
            {
                const cd expected = c.network (c.parts, 0.3f, 0.6f, 0.7f, 0.8f, bilinearPoint (hz, fs));
                EXPECT_NEAR (std::abs (filter_response::at (h, hz, fs) / expected), 1.0, 1e-4) << c.name << " " << fs << " " << hz;
            }
        }
}

TEST (PellionTapers, TheDocumentedPoints)
{
    EXPECT_NEAR (StageLaws::base32Taper (0.5f), 0.1502, 5e-5);
    EXPECT_EQ (StageLaws::base16Taper (0.5f), 0.2f);
    EXPECT_NEAR (PellionDesigns::steepTaper (0.5f), 0.058978, 1e-6);
    EXPECT_EQ (PellionDesigns::steepTaper (0.0f), 0.0f);
    EXPECT_NEAR (PellionDesigns::steepTaper (1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (StageLaws::audioTaper (StageLaws::audioTaper (0.5f)), 0.0068981, 1e-7);
    // B at Master 0.5: channel 1's load takes the taper twice, channel 2's once.
    EXPECT_NEAR (share (PellionParts::ampBCh1, 0.5f), 0.0069, 5e-5);
    EXPECT_NEAR (share (PellionParts::ampBCh2, 0.5f), 0.1, 1e-8);
    // C at its defaults: Gain pot 200 k / 800 k, Master network 58.98 k.
    const double rg = 1.0e6 * (double) StageLaws::base16Taper (0.5f);
    EXPECT_NEAR (rg, 200.0e3, 0.01);
    EXPECT_NEAR (1.0e6 - rg, 800.0e3, 0.01);
    EXPECT_NEAR (1.0e6 * (double) PellionDesigns::steepTaper (0.5f), 58.98e3, 5.0);
}

namespace pellion_filters_test
{
// A chain of nothing: the oversampling filters alone.
class FiltersOnly : public OversampledChain<FiltersOnly>
{
public:
    auto steps() { return stages (scaledBy (1.0)); }
};
} // namespace pellion_filters_test

namespace
{
using pellion_filters_test::FiltersOnly;

// Response of an oversampled object at hz, by its steady state.
template <class Object>
cd objectResponse (Object& o, double fs, double hz, double seconds)
{
    const int n = (int) (fs * seconds), window = (int) fs;
    auto x = sine (n, hz, fs, 0.01);
    const auto in = x;
    for (int i = 0; i < n; i += 256)
        o.process (x.data() + i, std::min (256, n - i));
    return measured (in, x, hz, fs, (size_t) window);
}

// The closed loop at the sub-sample rate: forward 2 M T (push-pull of the
// identity curve, the network between, the transformer), the feedback
// 2.1e-4, one sub-sample late, through the 3.38 Hz high-pass; then the 10 Hz
// output high-pass and the output gain.
cd closedLoop (double rate, int curve, double hz, cd middle, float outputGain)
{
    const cd z1 = std::polar (1.0, -2.0 * M_PI * hz / rate);
    const cd forward = 2.0 * middle * transformer_response::smallSignal (rate, curve, hz);
    const cd loop = forward / (1.0 + 2.1e-4 * onePoleHighPass ((double) 3.38f, hz, rate) * z1 * forward);
    return loop * onePoleHighPass (10.0, hz, rate) * (double) outputGain;
}

template <class Amp>
void expectClosedLoop (const char* stem, float outputGain, const std::function<cd (double rate, double hz)>& middle)
{
    Tube2TableDataPCA inverter;
    Tube1TableData power;
    ASSERT_TRUE (inverter.load (identity, juce::String (stem) + "TPI"));
    ASSERT_TRUE (power.load (identity, juce::String (stem) + "TPA"));
    const double fs = 48000.0;
    for (int p : { 0, 3 })
    {
        const double rate = fs * (1 << p);
        const int curve = p == 0 ? 1 : 7;
        for (double hz : { 2.0, 20.0, 1000.0, 10000.0 })
        {
            Amp amp;
            amp.setCurves (inverter, power);
            amp.setSampleRate ((float) fs);
            amp.setMaster (0.5f);
            amp.setBias (0.5f);
            amp.setSag (0.0f);
            amp.resetCoeffs();
            amp.rebuildAt (p);
            FiltersOnly filters;
            filters.setSampleRate ((float) fs);
            filters.resetCoeffs();
            filters.rebuildAt (p);
            const double seconds = hz < 10.0 ? 4.0 : 1.5;
            const cd got = objectResponse (amp, fs, hz, seconds);
            const cd expected = closedLoop (rate, curve, hz, middle (rate, hz), outputGain)
                                * (p == 0 ? cd (1.0) : objectResponse (filters, fs, hz, seconds));
            EXPECT_NEAR (std::abs (got / expected), 1.0, 0.005) << stem << " x" << (1 << p) << " " << hz;
        }
    }
}
} // namespace

} // namespace pellion_loaded_amps_test

// An explicit instantiation sits at global scope.
QORBIT_CHAIN_FORMS (OversampledChain<pellion_loaded_amps_test::pellion_filters_test::FiltersOnly>)

namespace pellion_loaded_amps_test
{

// With the identity curves and a small input the power amps are linear:
// each equals the closed form of its loop.
TEST (PellionPowerAmp, EachEqualsTheClosedFormOfItsLoop)
{
    const auto highPass = [] (double corner) { return [corner] (double rate, double hz) { return onePoleHighPass (corner, hz, rate); }; };
    const auto master = [] (double r, float (*law) (float))
    {
        return [r, law] (double rate, double hz)
        {
            const double ra = 1.0e6 * (double) law (0.5f), rb = 1.0e6 - ra, c = 100.0e-9;
            const cd s = bilinearPoint (hz, rate);
            return polynomial ({ 0.0, 0.0, c * c * r * ra }, s)
                   / polynomial ({ 1.0, c * r + 2.0 * c * ra + c * rb, c * c * ra * rb + c * c * r * (ra + rb) }, s);
        };
    };
    expectClosedLoop<PellionBCh1PowerAmp> ("PLN10", 0.0021f, highPass ((double) 7.2f));
    expectClosedLoop<PellionBCh2PowerAmp> ("PLN11", 0.002f, master (220.0e3, TaperOracle::audio));
    expectClosedLoop<PellionCCh1PowerAmp> ("PLN20", 0.0031f, highPass ((double) 10.6f));
    expectClosedLoop<PellionCCh2PowerAmp> ("PLN21", 0.0039f, master (220.0e3, PellionDesigns::steepTaper));
}

TEST (PellionLoadedAmps, GainOrMasterAtZeroGiveExactZeros)
{
    for (Kind k : { Kind::b, Kind::c })
        for (int channel : { 0, 1 })
            for (int knob : { (int) P::gain, (int) P::master })
            {
                auto amp = makePellion (k, identity);
                amp->setParameter (P::channel, (float) channel);
                amp->setParameter (knob, 0.0f);
                prepare (*amp, 44100.0f, 64);
                auto l = sine (8192, 300.0, 44100.0), r = l;
                run (*amp, l, r, 64);
                EXPECT_EQ (peak (l), 0.0f) << nameOf (k) << " " << channel << " " << knob;
            }
}

// Master reaches the current channel's tone stack (and on channel 2 its
// power amp's network) at once; the other channel takes the latest value
// when it is switched to.
TEST (PellionLoadedAmps, MasterActsOnTheCurrentChannelAndTheOtherTakesItsLatestValue)
{
    const auto level = [] (ModuleFrame& amp)
    {
        auto l = sine (24000, 1000.0, 48000.0, 0.01), r = l;
        run (amp, l, r, 64);
        return peak (l, 12000);
    };
    const auto fresh = [] (Kind k, float channel, float master)
    {
        auto amp = makePellion (k, identity);
        amp->setParameter (P::channel, channel);
        amp->setParameter (P::master, master);
        prepare (*amp, 48000.0f, 64);
        return amp;
    };
    for (Kind k : { Kind::b, Kind::c })
    {
        SCOPED_TRACE (nameOf (k));
        auto amp = fresh (k, 0.0f, 0.5f);
        level (*amp);
        set (*amp, P::master, 0.9f);
        amp->serviceRequests();
        EXPECT_NEAR (level (*amp), level (*fresh (k, 0.0f, 0.9f)), 1e-3f * level (*fresh (k, 0.0f, 0.9f)));

        // The switch plays channel 2 with the Master set on channel 1.
        set (*amp, P::channel, 1.0f);
        amp->serviceRequests();
        level (*amp);
        const float reference = level (*fresh (k, 1.0f, 0.9f));
        EXPECT_NEAR (level (*amp), reference, 1e-3f * reference);

        // On channel 2 both places follow.
        set (*amp, P::master, 0.3f);
        amp->serviceRequests();
        // The loop's high-passes settle slowly after a step in level.
        for (int i = 0; i < 3; ++i)
            level (*amp);
        const float lower = level (*fresh (k, 1.0f, 0.3f));
        EXPECT_NEAR (level (*amp), lower, 1e-3f * lower);
        EXPECT_LT (lower, 0.5f * reference);
    }
}

// Generated curves: an impulse and a full-scale burst die away below
// -100 dBFS within 2 s at every power and rate, with no tone left.
TEST (PellionLoadedAmps, ImpulsesAndBurstsDieAway)
{
    // Each case plays two seconds: one of the four of each kind, rate and power.
    CaseSpread spread (4);
    for (Kind k : { Kind::b, Kind::c })
        for (float fs : { 8000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
            for (int power : { 0, 1, 2, 3 })
                for (float channel : { 0.0f, 1.0f })
                    for (bool burst : { false, true })
                    {
                        if (! spread.take())
                            continue;
                        SCOPED_TRACE (nameOf (k) + " " + std::to_string (fs) + " x" + std::to_string (1 << power) + " ch "
                                      + std::to_string (channel) + (burst ? " burst" : " impulse"));
                        auto amp = makePellion (k, library);
                        amp->setParameter (P::channel, channel);
                        amp->setParameter (P::gain, 1.0f);
                        amp->setParameter (P::master, 1.0f);
                        amp->setParameter (P::oversampling, (float) power / 3.0f);
                        prepare (*amp, fs, 512);
                        const size_t n = (size_t) (2.0f * fs);
                        std::vector<float> l (n, 0.0f);
                        if (burst)
                        {
                            const auto b = sine ((int) (fs / 10), 220.0, fs, 1.0);
                            std::copy (b.begin(), b.end(), l.begin());
                        }
                        else
                            l[0] = 1.0f;
                        auto r = l;
                        run (*amp, l, r, 512);
                        ASSERT_EQ (firstUncleanSample (l), -1);
                        EXPECT_LT (peak (l, n - (size_t) fs / 10), 1e-5f);
                    }
}
} // namespace pellion_loaded_amps_test
