#include "modules/amps/lite/LiteAmps.h"
#include "modules/frame/FrameChannel.h"

#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace lite_stages_test
{
namespace
{
template <class Stage>
std::vector<double> impulseOf (Stage& stage, int n)
{
    return filter_response::impulse (
        [&stage] (double x)
        {
            stage.process (x);
            return x;
        },
        n);
}

double l1 (const std::vector<double>& h)
{
    double sum = 0.0;
    for (double v : h)
        sum += std::abs (v);
    return sum;
}
} // namespace

// The Gain network by channel: first order at full Gain, silent at none,
// the cube of the knob in channels 1 and 2.
TEST (LiteStages, GainNetwork)
{
    double den[3], num[3];
    for (int channel = 0; channel < 3; ++channel)
    {
        LiteGain::analog (channel, 1.0f, den, num);
        EXPECT_DOUBLE_EQ (den[0], 2e6) << channel;
        EXPECT_NEAR (den[1], channel == 2 ? 470.0 : 621.0, 1e-9) << channel;
        EXPECT_EQ (den[2], 0.0) << channel;
        EXPECT_NEAR (num[1], 470.0, 1e-9) << channel;
        EXPECT_EQ (num[2], 0.0) << channel;

        LiteGain::analog (channel, 0.0f, den, num);
        for (double b : num)
            EXPECT_EQ (b, 0.0) << channel;

        // G = 1e6 g: b1 = 4.7e-4 G tells g.
        LiteGain::analog (channel, 0.5f, den, num);
        EXPECT_NEAR (num[1] / 4.7e-4 / 1e6, channel == 0 ? 0.5 : 0.125, 1e-7) << channel;
    }
}

// The tapers: the square law of Bass, the square root of Presence.
TEST (LiteStages, PotTapers)
{
    EXPECT_DOUBLE_EQ (LiteTonestack::potsOf (0.5f, 0.5f, 0.5f).bass, 250000.0);
    EXPECT_DOUBLE_EQ (LiteTonestack::potsOf (0.5f, 0.3f, 0.25f).middle, 3000.0);
    EXPECT_DOUBLE_EQ (LiteTonestack::potsOf (0.5f, 0.3f, 0.25f).treble, 55000.0);
    EXPECT_DOUBLE_EQ (LiteTonestack::potsOf (0.5f, 0.3f, 0.25f).trebleRest, 165000.0);
    EXPECT_DOUBLE_EQ (LitePresence::potsOf (0.25f).ra, 12500.0);
    EXPECT_DOUBLE_EQ (LitePresence::potsOf (0.25f).rb, 12500.0);

    // A negative Presence is clamped before its square root.
    LitePresence hostile, zero;
    for (auto* p : { &hostile, &zero })
        p->setSampleRate (48000.0f);
    hostile.setPresence (-1.0f);
    zero.setPresence (0.0f);
    hostile.calc();
    zero.calc();
    hostile.fillCoeffs();
    zero.fillCoeffs();
    EXPECT_EQ (impulseOf (hostile, 256), impulseOf (zero, 256));
}

// The output high-pass: two coincident poles at 80 Hz, so -6 dB there.
TEST (LiteStages, PostMasterDoublePoleAt80Hz)
{
    const auto& d = LiteNetworks::postMaster.den;
    const double w = 2.0 * M_PI * 80.0;
    EXPECT_NEAR (d[0], w * w, 1e-6);
    EXPECT_NEAR (d[1], 2.0 * w, 1e-9);
    LitePostMaster stage;
    stage.setSampleRate (352800.0f);
    stage.calc();
    const auto h = impulseOf (stage, 352800);
    EXPECT_NEAR (filter_response::dB (std::abs (filter_response::at (h, 80.0, 352800.0))), -6.0206, 0.01);
    EXPECT_NEAR (std::abs (filter_response::at (h, 20000.0, 352800.0)), 1.0, 0.001);
}

// The band limits: unity at DC and -3 dB at 20 kHz at their design rates;
// at 352.8 kHz the 384 kHz design puts the corner at 18.4 kHz.
TEST (LiteStages, BandLimits)
{
    struct Case
    {
        float fs;
        double corner;
    };
    for (const auto& c : { Case { 44100.0f, 20000.0 }, Case { 48000.0f, 20000.0 }, Case { 96000.0f, 20000.0 },
                           Case { 192000.0f, 20000.0 }, Case { 384000.0f, 20000.0 },
                           Case { 352800.0f, 20000.0 * 352800.0 / 384000.0 } })
    {
        LiteLowPass f;
        f.setSampleRate (c.fs);
        f.calc();
        const auto h = impulseOf (f, 8192);
        EXPECT_NEAR (std::abs (filter_response::at (h, 0.0, (double) c.fs)), 1.0, 1e-6) << c.fs;
        const double atCorner = std::abs (filter_response::at (h, c.corner, (double) c.fs));
        EXPECT_NEAR (filter_response::dB (atCorner), -3.01, 0.05) << c.fs;
    }
}

// Point symmetry keeps both curves within -1..1 for any input; the shaping
// of a channel stays bounded by what follows the pentode.
TEST (LiteStages, HugeInputsStayBounded)
{
    PointSymmetric<NrmTube> triode;
    PointSymmetric<NrmPentode> pentode;
    for (double x : { -1e6, -10.0, -1e-3, 0.0, 1e-3, 10.0, 1e6 })
    {
        EXPECT_LE (std::abs (triode.shape (x)), 1.0) << x;
        EXPECT_LE (std::abs (pentode.shape (x)), 1.0) << x;
        EXPECT_EQ (triode.shape (-x), -triode.shape (x)) << x;
    }
    EXPECT_EQ (pentode.shape (0.0), 0.0);

    // The stages after the pentode at 48 kHz, Master and Presence at their
    // largest: the sum of their impulse response's magnitudes bounds the gain
    // from the pentode's +-1 to the output.
    const float fs = 48000.0f;
    LiteLowPass a, b, c, d;
    LitePresence presence;
    LitePostMaster postMaster;
    for (auto* f : { &a, &b, &c, &d })
    {
        f->setSampleRate (fs);
        f->calc();
    }
    presence.setSampleRate (fs);
    presence.setPresence (1.0f);
    presence.calc();
    presence.fillCoeffs();
    postMaster.setSampleRate (fs);
    postMaster.calc();
    const auto h = filter_response::impulse (
        [&] (double x)
        {
            a.process (x);
            b.process (x);
            presence.process (x);
            postMaster.process (x);
            c.process (x);
            d.process (x);
            return x;
        },
        48000);
    const double after = l1 (h);

    for (const LiteVoice* v : { &LiteVoices::clean, &LiteVoices::crunch, &LiteVoices::lead })
    {
        const double bound = after * v->k4 * std::abs (v->k5);
        auto run = [&] (auto& channel)
        {
            channel.setSampleRate (fs);
            channel.object.setGain (1.0f);
            channel.object.setPresence (1.0f);
            channel.object.setMaster (1.0f);
            channel.forceCalc (0);
            std::vector<float> l (9600), r (9600);
            for (size_t i = 0; i < l.size(); ++i)
            {
                l[i] = (i / 7) % 2 == 0 ? 1e6f : -1e6f;
                r[i] = (float) ((double) i * 1e6 / 9600.0) * ((i % 2) == 0 ? 1.0f : -1.0f);
            }
            channel.process (l.data(), r.data(), (int) l.size());
            for (size_t i = 0; i < l.size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i])) << v->name;
                ASSERT_LE (std::abs (l[i]), bound * (1.0 + 1e-6)) << v->name;
                ASSERT_LE (std::abs (r[i]), bound * (1.0 + 1e-6)) << v->name;
            }
        };
        if (v == &LiteVoices::clean)
        {
            ObjectChannel<LiteAmpClean> channel;
            run (channel);
        }
        else if (v == &LiteVoices::crunch)
        {
            ObjectChannel<LiteAmpCrunch> channel;
            run (channel);
        }
        else
        {
            ObjectChannel<LiteAmpLead> channel;
            run (channel);
        }
    }
}
} // namespace lite_stages_test
