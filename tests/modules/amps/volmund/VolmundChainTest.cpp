#include "modules/amps/volmund/VolmundPowerAmps.h"
#include "modules/amps/volmund/VolmundPreAmps.h"

#include "VolmundTestSupport.h"
#include "support/dsp/FilterResponse.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <memory>

namespace volmund_chain_test
{
using namespace amp_test;
using cd = std::complex<double>;

namespace
{
struct VolmundCurves
{
    Tube2TableDataPCA pre[3];
    Tube1TableData send, phaseInverter, power;

    explicit VolmundCurves (const juce::File& folder)
    {
        const char* stems[3] { "MBMVC1PRE", "MBMVC2PRE", "MBMVC3PRE" };
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE (pre[i].load (folder, stems[i]));
        EXPECT_TRUE (send.load (folder, "MBMVTS"));
        EXPECT_TRUE (phaseInverter.load (folder, "MBMVTPI"));
        EXPECT_TRUE (power.load (folder, "MBMVTPA"));
    }
};

struct Knobs
{
    int channel = 0;
    bool mode = false;
    float gain = 0.5f, low = 0.5f, mid = 0.5f, high = 0.5f, master = 0.5f, presence = 0.5f, bias = 0.5f, sag = 0.0f;
    bool eqOn = false;
    std::array<float, 5> eq { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };

    Knobs withChannel (int c) const
    {
        Knobs k = *this;
        k.channel = c;
        return k;
    }
};

// A preamp and its power amp, set up as a core does at a rebuild.
template <class Pre, class Power>
struct Chain
{
    ChannelPair<Pre, Power> pair;

    Chain (const VolmundCurves& c, float fs, int power, const Knobs& k)
    {
        if constexpr (std::is_same_v<Pre, VolmundBPreamp>)
            pair.pre.setCurves (c.pre[1], &c.pre[0]);
        else
            pair.pre.setCurves (c.pre[std::is_same_v<Pre, VolmundAPreamp> ? 0 : 2]);
        pair.power.setSendCurve (c.send);
        pair.power.setCurves (c.phaseInverter, c.power, c.phaseInverter, c.power);
        pair.setSampleRate (fs);
        apply (k);
        pair.forceCalc (power);
        for (int i = 0; i < (int) (fs * 0.35f); ++i)
        {
            double l = 0.0, r = 0.0;
            pair.dummyProcess (l, r);
        }
    }

    void apply (const Knobs& k)
    {
        auto& pre = pair.pre;
        pre.setChannel (k.channel);
        pre.setModOn (k.mode);
        pre.setGain (k.gain);
        pre.setLow (k.low);
        pre.setMid (k.mid);
        pre.setHigh (k.high);
        pre.setMaster (k.master);
        pre.setEQOn (k.eqOn);
        for (int i = 0; i < 5; ++i)
            pre.setEQLevel (i, k.eq[(size_t) i]);
        pair.power.setPresence (k.presence);
        pair.power.setBias (k.bias);
        pair.power.setSag (k.sag);
        pair.power.setChannel (k.channel);
    }

    void run (std::vector<float>& l, std::vector<float>& r, int block = 64)
    {
        for (size_t i = 0; i < l.size(); i += (size_t) block)
        {
            const int n = (int) std::min ((size_t) block, l.size() - i);
            pair.process (l.data() + i, r.data() + i, n);
        }
    }
};

using ChainA = Chain<VolmundAPreamp, VolmundAPowerAmp>;
using ChainB = Chain<VolmundBPreamp, VolmundBPowerAmp>;
using ChainC = Chain<VolmundCPreamp, VolmundCPowerAmp>;

// |H(j 2 pi hz)| of a design.
double gainOf (VolmundDesign design, const VolmundStageSettings& s, double hz, int order)
{
    double den[5] {}, num[5] {};
    design (s, den, num);
    const cd jw (0.0, 2.0 * M_PI * hz);
    cd n = 0.0, d = 0.0;
    for (int k = order; k >= 0; --k)
    {
        n = n * jw + num[k];
        d = d * jw + den[k];
    }
    return std::abs (n / d);
}
} // namespace

TEST (VolmundStages, GainsOfTheFixedNetworks)
{
    using namespace VolmundDesigns;
    const VolmundStageSettings s;
    // Cathode stages: h 10000 / (10000 + Rk) below, h above.
    EXPECT_NEAR (gainOf (aPreSecondTube, s, 0.01, 1), 0.9 * 10000.0 / 19400.0, 1e-6);
    EXPECT_NEAR (gainOf (aPreSecondTube, s, 1e6, 1), 0.9, 1e-4);
    EXPECT_NEAR (gainOf (aPreFourthTube, s, 1e6, 1), 1.0, 1e-4);
    // Output stage: pole at 0.18 Hz, 0.0758 above it.
    EXPECT_NEAR (gainOf (outputStage, s, 1000.0, 1), 0.068 / 0.8976, 1e-6);
    EXPECT_NEAR (gainOf (outputStage, s, 1.0 / (2.0 * M_PI * 0.8976), 1), 0.068 / 0.8976 / std::sqrt (2.0), 1e-6);
    // Post-presence band-pass: about 0.645 in its middle.
    EXPECT_NEAR (gainOf (postPresenceAB, s, 450.0, 2), 0.645, 0.005);
    EXPECT_NEAR (gainOf (postPresenceC, s, 450.0, 2), 0.645, 0.005);
    // Pre-phase-inverter: mid-band gain about 0.53, zeros at DC.
    EXPECT_NEAR (gainOf (prePhaseInverterAB, s, 5000.0, 3), 0.53, 0.02);
    EXPECT_LT (gainOf (prePhaseInverterC, s, 1e-4, 3), 1e-5);
    // Amp C's bright switch: off nearly flat at 2705/5001.
    EXPECT_NEAR (gainOf (cPreFourthTubeBright, s, 100.0, 1), 2705.0 / 5001.0, 1e-4);
    VolmundStageSettings bright;
    bright.mode = true;
    EXPECT_NEAR (gainOf (cPreFourthTubeBright, bright, 0.01, 1), 5000.0 / 9320.0, 1e-6);
    EXPECT_NEAR (gainOf (cPreFourthTubeBright, bright, 1e6, 1), 1.0, 1e-4);
}

TEST (VolmundStages, PresenceNetworkHighFrequencyGain)
{
    using namespace VolmundDesigns;
    VolmundStageSettings s;
    s.presence = 0.0f;
    EXPECT_NEAR (gainOf (presenceA, s, 1e8, 4), 2.3646546e-6 / 1.027908189e-5, 1e-3);
    EXPECT_LT (gainOf (presenceA, s, 1e-3, 4), 1e-4); // 0 at DC
    s.presence = 1.0f;
    EXPECT_NEAR (gainOf (presenceA, s, 1e8, 4), 0.0055, 2e-4);
    s.presence = 0.0f;
    EXPECT_NEAR (gainOf (presenceB, s, 1e8, 4), 2.3646546e-6 / (1.027908189e-5 + 1.6839207e-9 * 2700.0), 1e-3);
}

TEST (VolmundStages, MasterLawsAndExtremes)
{
    using namespace VolmundDesigns;
    VolmundStageSettings s;
    s.master = 0.0f;
    EXPECT_EQ (gainOf (aMasterBold, s, 1000.0, 1), 0.0);
    EXPECT_EQ (gainOf (bMaster, s, 1000.0, 2), 0.0);
    EXPECT_EQ (gainOf (cMaster, s, 1000.0, 1), 0.0);
    // Amp C: corner near 33.9 Hz, passband k M (0.2 at the end).
    s.master = 1.0f;
    EXPECT_NEAR (gainOf (cMaster, s, 1e6, 1), 0.2, 1e-3);
    EXPECT_NEAR (gainOf (cMaster, s, 33.86, 1), 0.2 / std::sqrt (2.0), 1e-3);
    // Amp A: from half travel on the gain falls to 0.4 of the pot law.
    s.master = 1.0f;
    const double full = gainOf (aMasterBold, s, 1e6, 1);
    EXPECT_NEAR (full, 0.4 * (4.7e-8 * 47000.0 * 100000.0) / (0.009259 * 147000.0 + 4.7e-8 * 47000.0 * 100000.0), 1e-6);
    // Amp B gain 0 silences; Amp A gain 0 does not quite.
    s.gain = 0.0f;
    EXPECT_EQ (gainOf (bGain, s, 1000.0, 2), 0.0);
    EXPECT_GT (gainOf (aGain, s, 1000.0, 2), 0.0);
}

TEST (VolmundPowerAmp, PresenceSetsTheFixedBiasAndBiasTheOffsets)
{
    VolmundBPowerAmp amp;
    for (auto [presence, fixed] : { std::pair { 0.0f, -54.0f }, std::pair { 0.5f, -51.0f }, std::pair { 1.0f, -48.0f } })
    {
        amp.setPresence (presence);
        EXPECT_EQ (amp.getFixedBias(), fixed);
    }
    amp.setBias (0.0f);
    EXPECT_EQ (amp.getBiasOffset (false), -15.0f);
    EXPECT_EQ (amp.getBiasOffset (true), -40.0f);
    amp.setBias (1.0f);
    EXPECT_EQ (amp.getBiasOffset (false), 15.0f);
    EXPECT_EQ (amp.getBiasOffset (true), 40.0f);
    amp.setBias (0.5f);
    EXPECT_EQ (amp.getBiasOffset (false), 0.0f);
    EXPECT_EQ (amp.getBiasOffset (true), 0.0f);
}

// Identity curves: the chain between the knob stages is linear, so a knob
// whose numerator vanishes gives exact silence.
TEST (VolmundChain, GainAndMasterExtremesGiveTheStatedSilences)
{
    const VolmundCurves curves (volmund_test::volmundIdentity);
    auto render = [&] (auto* tag, Knobs k) {
        using C = std::remove_pointer_t<decltype (tag)>;
        auto chain = std::make_unique<C> (curves, 44100.0f, 0, k);
        auto l = sine (8192, 300.0, 44100.0), r = l;
        chain->run (l, r);
        return peak (l, 4096);
    };
    Knobs masterOff;
    masterOff.master = 0.0f;
    Knobs gainOff;
    gainOff.gain = 0.0f;
    EXPECT_EQ (render ((ChainA*) nullptr, masterOff), 0.0f);
    EXPECT_EQ (render ((ChainB*) nullptr, masterOff), 0.0f);
    EXPECT_EQ (render ((ChainC*) nullptr, masterOff), 0.0f);
    EXPECT_EQ (render ((ChainB*) nullptr, gainOff), 0.0f);
    EXPECT_GT (render ((ChainC*) nullptr, gainOff), 0.0f) << "the side branch still reaches the fifth tube";
    EXPECT_GT (render ((ChainA*) nullptr, Knobs {}), 0.0f);
}

// Switching the equalizer cross-fades: no step above what the two steady
// outputs show.
TEST (VolmundChain, EqualizerSwitchIsClickFree)
{
    const VolmundCurves curves (library);
    Knobs k;
    k.eq = { 1.0f, 0.0f, 1.0f, 0.0f, 1.0f };
    auto steadyStep = [&] (bool eqOn) {
        Knobs kk = k;
        kk.eqOn = eqOn;
        ChainA chain (curves, 48000.0f, 0, kk);
        auto l = sine (24000, 220.0, 48000.0, 0.3), r = l;
        chain.run (l, r);
        float step = 0.0f;
        for (size_t i = 12001; i < l.size(); ++i)
            step = std::max (step, std::abs (l[i] - l[i - 1]));
        return step;
    };
    const float threshold = std::max (steadyStep (false), steadyStep (true)) * 1.1f;
    for (bool turnOn : { true, false })
    {
        Knobs start = k;
        start.eqOn = ! turnOn;
        ChainA chain (curves, 48000.0f, 0, start);
        auto l = sine (48000, 220.0, 48000.0, 0.3), r = l;
        for (size_t i = 0; i < l.size(); i += 64)
        {
            if (i == 24000)
                chain.pair.pre.setEQOn (turnOn);
            chain.pair.process (l.data() + i, r.data() + i, 64);
        }
        float worst = 0.0f;
        for (size_t i = 12001; i < l.size(); ++i)
            worst = std::max (worst, std::abs (l[i] - l[i - 1]));
        EXPECT_LE (worst, threshold) << turnOn;
        EXPECT_EQ (chain.pair.pre.getEqMix(), turnOn ? 1.0 : 0.0);
    }
}

// A voicing change glides over the ramp length of the stage's rate: the
// switched stage meets one set up on the new voicing only once its ramp is
// over (and the transient has died away).
TEST (VolmundChain, VoicingChangesRampOverTheBandLength)
{
    const float fs = 48000.0f;
    VolmundStageSettings zero, two;
    two.channel = 2;
    VolmundRamped2 switched { VolmundDesigns::aPostSecondTube }, target { VolmundDesigns::aPostSecondTube };
    for (auto* stage : { &switched, &target })
        stage->setSampleRate (fs);
    switched.setSettings (zero);
    target.setSettings (two);
    switched.calc();
    target.calc();
    auto step = [&] (int i) {
        double a = std::sin (2.0 * M_PI * 440.0 * i / (double) fs), b = a;
        switched.process (a);
        target.process (b);
        return std::abs (a - b);
    };
    int i = 0;
    for (; i < 48000; ++i)
        step (i);
    switched.setSettings (two);
    switched.calc();
    switched.fillCoeffs();
    const int ramp = dsp::bandLength (fs);
    double early = 0.0, late = 0.0;
    for (int k = 0; k < ramp + 24000; ++k, ++i)
    {
        const double d = step (i);
        if (k < ramp / 2)
            early = std::max (early, d);
        if (k > ramp + 12000)
            late = std::max (late, d);
    }
    EXPECT_GT (early, 1e-3);
    EXPECT_LT (late, 1e-9);
}

namespace
{
template <class C>
void sweepVolmund (float fs, int power, const Knobs& k)
{
    static const VolmundCurves curves (library);
    // The chain's small-signal gain, from a tone far below any bend.
    double gain = 0.0;
    {
        C quiet (curves, fs, power, k);
        std::vector<float> l ((size_t) fs / 2), r;
        for (size_t i = 0; i < l.size(); ++i)
            l[i] = (float) (1e-7 * std::sin (2.0 * M_PI * 500.0 * (double) i / (double) fs));
        r = l;
        quiet.run (l, r, 256);
        gain = (double) peak (l, l.size() / 2) / 1e-7;
    }
    C chain (curves, fs, power, k);
    const int n = (int) fs / 10;
    auto l = noise (n, 31, 1.0f), r = noise (n, 32, 1.0f);
    chain.run (l, r, 256);
    ASSERT_EQ (firstUncleanSample (l), -1);
    ASSERT_EQ (firstUncleanSample (r), -1);
    // The output stage's coupling pole sits at 0.18 Hz (a 0.9 s time
    // constant), so the tail fades slowly: below -100 dBFS and still falling
    // until it meets the rounding floor. Coming to rest in double precision
    // leaves noise of a few units in the last place at the input's scale
    // (about 1e-15, measured 0.8e-15 to 2e-15), which the chain's gain carries
    // to the output; 16 units (3.6e-15) bound it. The power stage's own
    // rounding (units of 1e-13 at its hundreds of volts) stays under 1e-10.
    const float floor = std::max (1e-10f, (float) (gain * 16.0 * std::numeric_limits<double>::epsilon()));
    const size_t window = (size_t) (fs / 4.0f);
    std::vector<float> sl ((size_t) (fs < 10000.0f ? 2.0f * fs : fs), 0.0f), sr = sl;
    chain.run (sl, sr, 256);
    ASSERT_EQ (firstUncleanSample (sl), -1);
    ASSERT_EQ (firstUncleanSample (sr), -1);
    for (const auto* x : { &sl, &sr })
    {
        const float last = peak (*x, x->size() - window);
        float before = 0.0f;
        for (size_t i = x->size() - 2 * window; i < x->size() - window; ++i)
            before = std::max (before, std::abs ((*x)[i]));
        EXPECT_LT (last, 1e-5f) << "silence in, silence out";
        EXPECT_TRUE (last < floor || last < 0.8f * before) << last << " after " << before << ", floor " << floor;
    }
}

template <class C>
void sweepGrid()
{
    // Everything up (mode and equalizer on) in every voicing; a mixed set in one.
    Knobs up { 0, true, 1, 1, 1, 1, 1, 1, 1, 1, true, { 1, 1, 1, 1, 1 } };
    Knobs mixed { 1, false, 1, 0, 1, 0, 0.5f, 0, 0, 0.5f, true, { 0, 1, 0, 1, 0 } };
    CaseSpread spread;
    for (float fs : { 8000.0f, 44100.0f, 192000.0f })
        for (int power : { 0, 3 })
        {
            if (fs > 100000.0f && power == 0)
                continue; // x8 asked at 192 kHz runs at x2
            for (const auto& k : { up, Knobs (up).withChannel (1), Knobs (up).withChannel (2), mixed })
            {
                if (! spread.take())
                    continue;
                SCOPED_TRACE ("fs " + std::to_string (fs) + " x" + std::to_string (1 << power) + " ch "
                              + std::to_string (k.channel) + " mode " + std::to_string (k.mode));
                sweepVolmund<C> (fs, power, k);
            }
        }
}
} // namespace

TEST (VolmundChain, AmpAStaysFiniteAndFallsSilentOverTheParameterGrid)
{
    sweepGrid<ChainA>();
}
TEST (VolmundChain, AmpBStaysFiniteAndFallsSilentOverTheParameterGrid)
{
    sweepGrid<ChainB>();
}
TEST (VolmundChain, AmpCStaysFiniteAndFallsSilentOverTheParameterGrid)
{
    sweepGrid<ChainC>();
}

namespace
{
// The stages walk runs of sub-samples as skewed groups; each host sample taken
// through the whole chain sub-sample by sub-sample (as a warm-up does) must
// give the same output to the bit: same block starts, same output gains and
// the same rounding to float between preamp and power amp. Short blocks give
// runs shorter than the groups.
template <class C>
void expectRunsMatchSampleBySample (int power, int block = 64)
{
    static const VolmundCurves curves (library);
    Knobs k { 2, true, 0.8f, 0.3f, 0.6f, 0.7f, 0.9f, 0.4f, 0.6f, 0.7f, true, { 0.9f, 0.2f, 0.5f, 0.8f, 0.1f } };
    C runs (curves, 48000.0f, power, k), samples (curves, 48000.0f, power, k);
    const int n = 2000;
    auto l = noise (n, 41, 1.0f), r = noise (n, 42, 1.0f);
    auto expectedL = l, expectedR = r;
    runs.run (l, r, block);
    auto& pre = samples.pair.pre;
    auto& amp = samples.pair.power;
    for (int i = 0; i < n; ++i)
    {
        if (i % block == 0)
        {
            pre.fillCoeffs();
            amp.fillCoeffs();
        }
        double a = expectedL[(size_t) i], b = expectedR[(size_t) i];
        pre.dummyProcess (a, b);
        double c = (float) a * pre.outputGainOf(), d = (float) b * pre.outputGainOf();
        amp.dummyProcess (c, d);
        expectedL[(size_t) i] = (float) c * amp.outputGain();
        expectedR[(size_t) i] = (float) d * amp.outputGain();
    }
    for (int i = 0; i < n; ++i)
    {
        ASSERT_EQ (l[(size_t) i], expectedL[(size_t) i]) << "power " << power << " sample " << i;
        ASSERT_EQ (r[(size_t) i], expectedR[(size_t) i]) << "power " << power << " sample " << i;
    }
}
} // namespace

TEST (VolmundChain, RunsOfSubSamplesGiveTheSampleBySampleResult)
{
    for (int power : { 0, 1, 3 })
    {
        expectRunsMatchSampleBySample<ChainA> (power);
        expectRunsMatchSampleBySample<ChainB> (power);
        expectRunsMatchSampleBySample<ChainC> (power);
    }
    expectRunsMatchSampleBySample<ChainC> (0, 3);
    expectRunsMatchSampleBySample<ChainA> (1, 5);
}
} // namespace volmund_chain_test
