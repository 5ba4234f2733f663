// The Digital Delay's circuit: its echo against the product of its stages,
// and the limiter's ceiling on the wet signal.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/digital/ModuleFxDigitalDelayModel.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace digital_delay_test {

using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;
using Model = ModuleFxDigitalDelayModel;

namespace
{
namespace DD = DigitalDelayDesigns;

// The echo's small-signal gain at hz, from the stages' designs: before the
// compressor and after the expander once, and twice in magnitude between
// them (the compressor takes the square root of the level, the expander
// squares the level it is given). Between them: the clip's slope at the
// resting point (x - x^2 / 8 - x^3 / 18 around 0.74), the 5 Hz high-pass and
// the reconstruction.
double designedEchoDb (double fs, double hz)
{
    const double v = -0.74;
    const double clipSlope = 1.0 - v / 4.0 - v * v / 6.0;
    const Complex before = responses<DigitalDelayPreEmphasisStage, DD::preEmphasis> (fs, hz).first
                           * cookbookChain (DD::antiAliasing, fs, hz)
                           * responses<DigitalDelayBeforeCompressorStage, DD::beforeCompressor> (fs, hz).first;
    const Complex between = clipSlope * onePoleHighPass (5.0, fs, hz) * cookbookChain (DD::reconstruction, fs, hz);
    const Complex after = (double) 0.888f * responses<DigitalDelayDeEmphasisStage, DD::deEmphasis> (fs, hz).first
                          * onePoleHighPass (40.0, fs, hz);
    return decibels (before) + 2.0 * decibels (between) + decibels (after);
}
} // namespace

// A quiet sine's one echo (Feedback 0, Depth 0, the dry level 0), measured
// once the compander has settled.
TEST (DigitalDelay, TheEchoIsTheProductOfItsStages)
{
    const double fs = 48000.0, amplitude = 0.001;
    for (double hz : { 200.0, 1000.0, 3000.0, 7000.0, 10000.0 })
    {
        const auto l = echoOfSine<Model> (hz, amplitude);
        // 150 ms into the echo, 50 ms of it (whole periods of every frequency here).
        const double measured = amplitudeAt (l, hz, fs, 24000 + 7200, 2400) / amplitude;
        EXPECT_NEAR (20.0 * std::log10 (measured), designedEchoDb (fs, hz), 0.2) << hz << " Hz";
    }
}

// Twenty times full scale into every routing at full feedback, low tones
// (the de-emphasis lifts them by 3 dB after the expander) and noise: no wet
// sample passes the op-amp limiter's ceiling.
TEST (DigitalDelay, TheWetSignalNeverPassesTheLimitersCeiling)
{
    float loudest = 0.0f;
    for (bool pingPong : { false, true })
    {
        Model m;
        m.setParameter (P::dryLevel, 0.0f);
        m.setParameter (P::feedback, 1.0f);
        m.setParameter (P::pingpongOn, pingPong ? 1.0f : 0.0f);
        m.setParameter (P::delay, 0.05f);
        prepare (m, 48000.0f, 256, 2);
        auto l = sine (96000, 60.0, 48000.0, 20.0), r = noise (96000, 3, 20.0f);
        run (m, l, r, 256);
        EXPECT_LE (std::max (peak (l), peak (r)), 4.4f) << pingPong;
        loudest = std::max ({ loudest, peak (l), peak (r) });
    }
    EXPECT_GT (loudest, (float) OpampLimiter::kneeStart) << "the limiter is reached";
}

} // namespace digital_delay_test
