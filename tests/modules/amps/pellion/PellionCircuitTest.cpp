#include "PellionTestSupport.h"

#include "modules/amps/pellion/PellionStages.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

namespace pellion_circuit_test
{
using namespace pellion_test;

namespace
{
cd evaluate (const PellionToneStackAnalog& h, cd s)
{
    return polynomial ({ h.b[0], h.b[1], h.b[2], h.b[3] }, s) / polynomial ({ h.a[0], h.a[1], h.a[2], h.a[3] }, s);
}

// Amp A's tone stack as a network. Nodes: 0 treble pot's top, 1 its wiper
// (the output), 2 its lower end and the bass rheostat's top, 3 the mid
// rheostat's top, 4 N. C1 from the input to 0; R4 from the input to N; C2
// from N to 2; C3 from N to 3; bass from 2 to 3; mid from 3 to ground.
cd nodalToneStack (const PellionAToneStackParts& parts, float bass, float middle, float treble, cd s)
{
    using nodal::ground, nodal::input;
    nodal::Network net (5);
    net.capacitor (input, 0, parts.c1);
    net.pot (0, 1, 2, 250.0e3, (double) treble);
    net.resistor (2, 3, 250.0e3 * taper (bass));
    net.resistor (3, ground, 25.0e3 * (double) middle);
    net.resistor (input, 4, parts.r4);
    net.capacitor (4, 2, 22.0e-9);
    net.capacitor (4, 3, 22.0e-9);
    return net.transfer (1, s);
}
} // namespace

TEST (PellionToneStack, AmpAEqualsItsNetworkOverAKnobGrid)
{
    // Rheostats above 0 (a network's resistor is never a short); the treble
    // pot inside its track, where the solve keeps its digits.
    const float rheostats[] { 0.05f, 0.3f, 0.5f, 0.77f, 1.0f };
    const float trebles[] { 0.02f, 0.25f, 0.5f, 0.8f, 0.98f };
    for (const auto& parts : { PellionParts::ampACh1, PellionParts::ampACh2 })
        for (float bass : rheostats)
            for (float middle : rheostats)
                for (float treble : trebles)
                {
                    const auto h = PellionDesigns::ampAToneStack (parts, bass, middle, treble, 0.0f);
                    for (double hz : { 20.0, 100.0, 640.0, 3000.0, 15000.0 })
                    {
                        const cd s (0.0, 2.0 * M_PI * hz);
                        const cd expected = nodalToneStack (parts, bass, middle, treble, s);
                        EXPECT_LT (std::abs (evaluate (h, s) / expected - 1.0), 1e-9)
                            << parts.c1 << " " << bass << " " << middle << " " << treble << " " << hz;
                    }
                }
}

TEST (PellionToneStack, PotLawAtHalfIsATenth)
{
    EXPECT_NEAR (taper (0.5f), 0.10000000149, 1e-11);
    EXPECT_EQ (StageLaws::audioTaper (0.5f), (float) taper (0.5f));
}

namespace
{
// The printed transfer functions of Amp A's stages (gain networks, Master).
cd gainNetwork1 (float gain, cd s)
{
    const double ra = 250000.0 * taper (gain), rb = 250000.0 - ra;
    return polynomial ({ 0.0, 0.002209 * ra, 2.209e-13 * ra * rb }, s)
           / polynomial ({ ra + rb + 470000.0, 1e-10 * ra * rb + 0.002209 * ra + 0.002256 * rb, 2.209e-13 * ra * rb }, s);
}

cd gainNetwork2 (float gain, cd s)
{
    const double ra = 250000.0 * taper (gain), rb = 250000.0 - ra;
    return polynomial ({ 0.0, 0.001034 * ra }, s) / polynomial ({ ra + rb + 470000.0, 0.001034 * (ra + rb) }, s);
}

cd masterNetwork (float master, cd s)
{
    const double ra = 1000000.0 * taper (master), rb = 1000000.0 - ra;
    return polynomial ({ 0.0, 0.0, 1e-9 * ra }, s)
           / polynomial ({ 1.0, 0.01 + 2e-7 * ra + 1e-7 * rb, 1e-14 * ra * rb + 1e-9 * (ra + rb) }, s);
}

// One channel of Amp A at the default knobs and x1, the curves linear:
// x 4, Gain, tone stack, 33.86 Hz, Master, push-pull 2x, (transformer), 10 Hz,
// output gain.
cd ampAChannel (int channel, double hz, double fs)
{
    const cd s = bilinearPoint (hz, fs);
    const auto& parts = channel == 0 ? PellionParts::ampACh1 : PellionParts::ampACh2;
    const cd gain = channel == 0 ? gainNetwork1 (0.5f, s) : gainNetwork2 (0.5f, s);
    return 4.0 * gain * nodalToneStack (parts, 0.5f, 0.5f, 0.5f, s) * onePoleHighPass ((double) 33.86f, hz, fs)
           * masterNetwork (0.5f, s) * 2.0 * onePoleHighPass (10.0, hz, fs)
           * (double) (channel == 0 ? 0.0027f : 0.0031f);
}
} // namespace

// With the identity curves and a small input the channels are linear: each
// equals the product of its stages (the transformer passes within 0.2 %).
TEST (PellionAmpA, EachChannelIsTheProductOfItsStages)
{
    const double fs = 48000.0;
    for (int channel : { 0, 1 })
        for (double hz : { 100.0, 1000.0, 5000.0 })
        {
            auto amp = makeA (identity);
            amp->setParameter (P::channel, (float) channel);
            prepare (*amp, (float) fs, 256);
            auto l = sine (72000, hz, fs, 0.01), r = l;
            const auto in = l;
            run (*amp, l, r, 256);
            const cd got = measured (in, l, hz, fs, 48000);
            const cd expected = ampAChannel (channel, hz, fs);
            EXPECT_NEAR (std::abs (got) / std::abs (expected), 1.0, 0.005) << "channel " << channel + 1 << " " << hz;
            EXPECT_EQ (r, l);
        }
}

TEST (PellionAmpA, GainOrMasterAtZeroGiveExactZeros)
{
    for (int channel : { 0, 1 })
        for (int knob : { (int) P::gain, (int) P::master })
        {
            auto amp = makeA (identity);
            amp->setParameter (P::channel, (float) channel);
            amp->setParameter (knob, 0.0f);
            prepare (*amp, 44100.0f, 64);
            auto l = sine (8192, 300.0, 44100.0), r = l;
            run (*amp, l, r, 64);
            EXPECT_EQ (peak (l), 0.0f) << channel << " " << knob;
            EXPECT_EQ (peak (r), 0.0f) << channel << " " << knob;
        }
}
} // namespace pellion_circuit_test
