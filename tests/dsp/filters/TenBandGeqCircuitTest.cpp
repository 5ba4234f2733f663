// The ten-band graphic equalizer circuit against a nodal solve of its
// network: every band's response, the check values, the channels and the
// states.
#include "dsp/filters/TenBandGeqCircuit.h"

#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace
{
using Levels = std::array<float, TenBandGeqCircuit::numBands>;

Levels flat()
{
    Levels l;
    l.fill (0.5f);
    return l;
}

Levels oneBand (int band, float level)
{
    auto l = flat();
    l[(size_t) band] = level;
    return l;
}

void prepare (TenBandGeqCircuit& eq, double fs, const Levels& levels)
{
    eq.setSampleRate (fs);
    for (int i = 0; i < TenBandGeqCircuit::numBands; ++i)
        eq.setLevel (i, levels[(size_t) i]);
    eq.calc();
}

// The printed network. Resonator i: series resistance, capacitor and
// inductor (none for the top band) to ground.
struct Band
{
    double inductance, capacitance, centre;
};
constexpr Band bands[TenBandGeqCircuit::numBands] {
    { 4.67791, 4.7e-6, 34.0 },      { 2.6404177, 2.2e-6, 66.0 },   { 1.5437103, 1e-6, 128.0 },
    { 0.6382365, 6.8e-7, 242.0 },   { 0.317391, 3.3e-7, 492.0 },   { 0.16149388, 1.5e-7, 1023.0 },
    { 0.09394877, 6.8e-8, 1991.0 }, { 0.05045403, 3.3e-8, 3900.0 }, { 0.01870365, 2.2e-8, 7846.0 },
    { 0.0, 2.2e-8, 15392.0 },
};

// The slider's law as written: a logistic curve normalised over 0..1 and
// squeezed into 0.0001..0.9999, in single precision.
float sliderShare (float p)
{
    const float s = 1.0f / (1.0f + std::exp ((p - 0.5f) * 7.75f * -2.0f));
    return (s - 0.00043055706f) * 0.9998f / 0.9991389f + 0.0001f;
}

// Nodes: alpha 0, beta 1, output 2, then the wipers, the resistor-capacitor
// junctions and the capacitor-inductor junctions of the bands.
nodal::Network network (const Levels& levels)
{
    constexpr int alpha = 0, beta = 1, out = 2, wiper0 = 3, inner0 = 13, junction0 = 23;
    nodal::Network n (32);
    n.resistor (nodal::input, alpha, 2400.0);
    n.resistor (out, beta, 2400.0);
    n.opAmp (alpha, beta, out);
    for (int i = 0; i < TenBandGeqCircuit::numBands; ++i)
    {
        const double a = (double) sliderShare (levels[(size_t) i]);
        n.resistor (alpha, wiper0 + i, a * 50000.0);
        n.resistor (wiper0 + i, beta, (1.0 - a) * 50000.0);
        n.resistor (wiper0 + i, inner0 + i, 470.0);
        if (i < TenBandGeqCircuit::numResonators)
        {
            n.capacitor (inner0 + i, junction0 + i, bands[i].capacitance);
            n.inductor (junction0 + i, nodal::ground, bands[i].inductance);
        }
        else
        {
            n.capacitor (inner0 + i, nodal::ground, bands[i].capacitance);
        }
    }
    return n;
}

// The analogue response the trapezoidal rule puts at hz: s = K (1 - z^-1) /
// (1 + z^-1), K = 2 fs, z = e^(j w).
std::complex<double> networkAt (const nodal::Network& n, double hz, double fs)
{
    const auto z = std::polar (1.0, 2.0 * M_PI * hz / fs);
    return n.transfer (2, 2.0 * fs * (z - 1.0) / (z + 1.0));
}

std::vector<double> impulseOf (TenBandGeqCircuit& eq, double fs)
{
    return filter_response::impulse (
        [&] (double x) {
            eq.process (x);
            return x;
        },
        (int) (2.0 * fs));
}

double gainDb (const Levels& levels, double hz, double fs)
{
    TenBandGeqCircuit eq;
    prepare (eq, fs, levels);
    return filter_response::dB (std::abs (filter_response::at (impulseOf (eq, fs), hz, fs)));
}

// Relative distance of the circuit's response from the network's at the
// bands' centres, a third of an octave either side of each, and at 20 Hz
// and 0.4 fs.
double worstRelativeError (const Levels& levels, double fs)
{
    TenBandGeqCircuit eq;
    prepare (eq, fs, levels);
    const auto h = impulseOf (eq, fs);
    const auto n = network (levels);
    std::vector<double> probes { 20.0, 0.4 * fs };
    for (const auto& b : bands)
        for (double f : { b.centre / 1.26, b.centre, b.centre * 1.26 })
            if (f < 0.45 * fs)
                probes.push_back (f);
    double worst = 0.0;
    for (double f : probes)
    {
        const auto expected = networkAt (n, f, fs);
        worst = std::max (worst, std::abs (filter_response::at (h, f, fs) - expected) / std::abs (expected));
    }
    return worst;
}
} // namespace

TEST (TenBandGeqCircuit, TheSlidersLaw)
{
    EXPECT_NEAR (TenBandGeqCircuit::taper (0.0f), 0.0001f, 1e-7f);
    EXPECT_NEAR (TenBandGeqCircuit::taper (0.5f), 0.5f, 1e-7f);
    EXPECT_NEAR (TenBandGeqCircuit::taper (1.0f), 0.9999f, 1e-7f);
    for (float p : { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f })
        EXPECT_NEAR (TenBandGeqCircuit::taper (p), sliderShare (p), 1e-7f) << p;
}

// A unit impulse comes back as a unit impulse followed by zeros.
TEST (TenBandGeqCircuit, AllSlidersAtHalfPassTheSignal)
{
    for (double fs : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        TenBandGeqCircuit eq;
        prepare (eq, fs, flat());
        const auto h = impulseOf (eq, fs);
        EXPECT_NEAR (h[0], 1.0, 1e-6) << fs;
        double rest = 0.0;
        for (size_t i = 1; i < h.size(); ++i)
            rest = std::max (rest, std::abs (h[i]));
        EXPECT_LT (rest, 1e-6) << fs;
    }
}

// Each band's response against the network: at 1, 0, 0.75 and 0.25 with
// the others flat, and a setting of every slider apart, at 48 kHz; the
// boosts at the other rates, 8 kHz among them (the trapezoidal companions
// are stable there with no hold).
TEST (TenBandGeqCircuit, EveryBandIsTheNetworkThroughTheTrapezoidalRule)
{
    for (int band = 0; band < TenBandGeqCircuit::numBands; ++band)
        for (float level : { 1.0f, 0.0f, 0.75f, 0.25f })
            EXPECT_LT (worstRelativeError (oneBand (band, level), 48000.0), 1e-6) << band << " at " << level;
    EXPECT_LT (worstRelativeError ({ 0.9f, 0.1f, 0.7f, 0.35f, 1.0f, 0.0f, 0.6f, 0.45f, 0.8f, 0.2f }, 48000.0), 1e-6);

    for (double fs : { 8000.0, 44100.0, 96000.0, 192000.0 })
        for (int band : { 0, 4, 8, 9 })
            EXPECT_LT (worstRelativeError (oneBand (band, 1.0f), fs), 1e-6) << band << " at " << fs;
}

TEST (TenBandGeqCircuit, CheckValuesAt48kHz)
{
    const struct
    {
        int band;
        float level;
        double hz, dB;
    } cases[] {
        { 0, 1.0f, 34.0, 13.65 },  { 4, 1.0f, 492.0, 12.38 },  { 5, 1.0f, 1023.0, 12.37 },
        { 5, 0.75f, 1023.0, 5.90 }, { 5, 0.25f, 1023.0, -5.90 }, { 0, 0.0f, 34.0, -13.65 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (gainDb (oneBand (c.band, c.level), c.hz, 48000.0), c.dB, 0.01) << c.band << " at " << c.level;
}

TEST (TenBandGeqCircuit, BandsOutsideTheTenAndNonFiniteLevelsChangeNothing)
{
    TenBandGeqCircuit reference, probed;
    const auto levels = oneBand (3, 0.8f);
    prepare (reference, 48000.0, levels);
    prepare (probed, 48000.0, levels);
    probed.setLevel (10, 0.0f);
    probed.setLevel (-1, 1.0f);
    probed.setLevel (3, std::numeric_limits<float>::quiet_NaN());
    probed.calc();
    EXPECT_EQ (impulseOf (probed, 48000.0), impulseOf (reference, 48000.0));
}

// Identical channels give identical outputs; a left-only signal leaves the
// right at exact zero; a mono run is the left channel of a stereo one.
TEST (TenBandGeqCircuit, ChannelsStayApart)
{
    TenBandGeqCircuit stereo, mono;
    const Levels levels { 0.9f, 0.1f, 0.7f, 0.35f, 1.0f, 0.0f, 0.6f, 0.45f, 0.8f, 0.2f };
    prepare (stereo, 48000.0, levels);
    prepare (mono, 48000.0, levels);
    std::mt19937 rng (7);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int i = 0; i < 20000; ++i)
    {
        double l = d (rng), r = l, m = l;
        stereo.process (l, r);
        mono.process (m);
        ASSERT_EQ (l, r) << i;
        ASSERT_EQ (m, l) << i;
    }
    stereo.resetBuffer();
    for (int i = 0; i < 20000; ++i)
    {
        double l = d (rng), r = 0.0;
        stereo.process (l, r);
        ASSERT_EQ (r, 0.0) << i;
    }
}

// calc() keeps the resonators' currents (a slider moved while a tone sounds
// rings on); resetBuffer silences them at once.
TEST (TenBandGeqCircuit, CalcKeepsTheStatesAndResetBufferClearsThem)
{
    TenBandGeqCircuit eq;
    prepare (eq, 48000.0, oneBand (5, 1.0f));
    for (int i = 0; i < 4800; ++i)
    {
        double x = std::sin (2.0 * M_PI * 1023.0 * i / 48000.0);
        eq.process (x);
    }
    const double before = eq.capacitorState (5, 0);
    ASSERT_NE (before, 0.0);
    eq.setLevel (2, 0.9f);
    eq.calc();
    EXPECT_EQ (eq.capacitorState (5, 0), before);
    double x = 0.0;
    eq.process (x);
    EXPECT_NE (x, 0.0) << "rings on";

    eq.resetBuffer();
    for (int b = 0; b < TenBandGeqCircuit::numBands; ++b)
    {
        EXPECT_EQ (eq.capacitorState (b, 0), 0.0);
        EXPECT_EQ (eq.inductorState (b, 0), 0.0);
    }
    x = 0.0;
    eq.process (x);
    EXPECT_EQ (x, 0.0);
}

// The shelf has no inductor: its inductor currents read 0 after any run, in
// the section and in the circuit.
TEST (TenBandGeqCircuit, TheShelfsInductorStatesStayZero)
{
    GEQHighShelf shelf;
    shelf.rAlpha = 30000.0;
    shelf.rBeta = 20000.0;
    shelf.rSeries = 470.0;
    shelf.capacitance = 2.2e-8;
    shelf.inductance = 1.0; // never read
    shelf.calc();
    EXPECT_EQ (shelf.get_alpha_ileq(), 0.0);
    EXPECT_EQ (shelf.get_beta_ileq(), 0.0);
    std::mt19937 rng (3);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int i = 0; i < 5000; ++i)
    {
        shelf.stateUpdate (d (rng), d (rng));
        shelf.stateUpdate (d (rng));
        ASSERT_EQ (shelf.get_ileqL(), 0.0);
        ASSERT_EQ (shelf.get_ileqR(), 0.0);
    }
    EXPECT_NE (shelf.get_iceqL(), 0.0);

    TenBandGeqCircuit eq;
    prepare (eq, 48000.0, oneBand (9, 1.0f));
    for (int i = 0; i < 5000; ++i)
    {
        double l = d (rng), r = d (rng);
        eq.process (l, r);
    }
    EXPECT_EQ (eq.inductorState (9, 0), 0.0);
    EXPECT_EQ (eq.inductorState (9, 1), 0.0);
    EXPECT_NE (eq.capacitorState (9, 0), 0.0);
}
