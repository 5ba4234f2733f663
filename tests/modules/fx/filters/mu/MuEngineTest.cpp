#include "modules/fx/filters/mu/MuEngine.h"

#include "../../FxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace mu_engine_test
{
using cd = std::complex<double>;
using namespace WahParameters;

enum class Kind
{
    lowpass,
    bandpass,
    highpass
};

// The analog prototype n(s) / (d2 s^2 + d1 s + d0) of the components.
struct Prototype
{
    double n2, n1, n0, d2, d1, d0;

    cd at (cd s) const { return (n2 * s * s + n1 * s + n0) / (d2 * s * s + d1 * s + d0); }
    double quality() const { return d0 / 2.068e8; }
    double centreHz() const { return std::sqrt (d0 / d2) / (2.0 * M_PI); }
};

Prototype prototypeOf (Kind kind, double t, double range, double q)
{
    const double Cf = (1.0 - range) * 2.935e-9 + 1.065e-9, Rq = q * 150000.0 + 12000.0, Rt = (1.0 - t) * 182500.0 + 37500.0;
    const double d0 = 22000.0 * Rq + 1.034e8;
    Prototype p { 0.0, 0.0, 0.0, d0 * Cf * Cf * Rt * Rt, 2.068e8 * Cf * Rt, d0 };
    if (kind == Kind::lowpass)
        p.n0 = 44000.0 * Rq;
    else if (kind == Kind::bandpass)
        p.n1 = -44000.0 * Cf * Rq * Rt;
    else
        p.n2 = 44000.0 * Cf * Cf * Rq * Rt * Rt;
    return p;
}

cd digitalAt (const MuCoefficients& c, cd z)
{
    const cd zi = 1.0 / z;
    return (c.b0 + c.b1 * zi + c.b2 * zi * zi) / (c.a0 + c.a1 * zi + c.a2 * zi * zi);
}

MuCoefficients coefficientsOf (Kind kind, float t, float range, float q, double K)
{
    if (kind == Kind::lowpass)
        return MuLP::coefficients (t, range, q, K);
    if (kind == Kind::bandpass)
        return MuBP::coefficients (t, range, q, K);
    return MuHP::coefficients (t, range, q, K);
}

// A knob's value and a figure it gives.
struct KnobCase
{
    float knob;
    double value;
};

TEST (MuEngine, TaperAndLevelLaws)
{
    struct Case
    {
        float u, t;
    };
    for (const auto& c : { Case { 0.25f, 0.88131f }, Case { 0.5f, 0.70001f }, Case { 0.75f, 0.42306f }, Case { 1.0f, 0.0f },
                           Case { 0.0f, 1.0f } })
        EXPECT_NEAR (MuLaws::taper (c.u), c.t, 1e-5) << c.u;
    struct LevelCase
    {
        float knob, gain;
    };
    for (const auto& c : { LevelCase { 0.0f, 0.0f }, LevelCase { 0.5f, 0.75f }, LevelCase { 1.0f, 2.5f } })
        EXPECT_NEAR (MuLaws::level (c.knob), c.gain, 1e-4) << c.knob;
}

// The prototype's own figures: quality d0 / 2.068e8, the centre's span over
// the taper at three Range values, the band pass's peak gain.
TEST (MuEngine, PrototypeFigures)
{
    for (const auto& c : { KnobCase { 0.0f, 1.78 }, KnobCase { 0.5f, 4.97 }, KnobCase { 1.0f, 17.7 } })
        EXPECT_NEAR (prototypeOf (Kind::lowpass, 0.0, 0.5, exponentialQOf (c.knob)).quality(), c.value, 0.005 * c.value) << c.knob;
    struct Span
    {
        double range, lowHz, highHz;
    };
    for (const auto& s : { Span { 0.0, 180.9, 1061.0 }, Span { 0.5, 285.7, 1676.0 }, Span { 1.0, 679.3, 3985.0 } })
    {
        EXPECT_NEAR (prototypeOf (Kind::lowpass, 0.0, s.range, 0.2).centreHz(), s.lowHz, s.lowHz * 1e-3) << s.range;
        EXPECT_NEAR (prototypeOf (Kind::lowpass, 1.0, s.range, 0.2).centreHz(), s.highHz, s.highHz * 1e-3) << s.range;
    }
    for (double q : { 0.0, 0.2, 1.0 })
    {
        const auto p = prototypeOf (Kind::bandpass, 0.4, 0.3, q);
        const cd peak = p.at (cd (0.0, 2.0 * M_PI * p.centreHz()));
        EXPECT_NEAR (peak.real(), -(q * 150000.0 + 12000.0) / 4700.0, 1e-9 * std::abs (peak)) << q;
        EXPECT_NEAR (peak.imag(), 0.0, 1e-9 * std::abs (peak)) << q;
    }
}

// Each engine's per-sample biquad is its prototype through the exact bilinear
// relation s = K (z - 1) / (z + 1), K = 2 fs, on the unit circle and off it.
TEST (MuEngine, CoefficientsAreTheBilinearPrototype)
{
    const cd points[] { std::polar (1.0, 0.01), std::polar (1.0, 0.3), std::polar (1.0, 2.5), cd (0.5, 0.2), cd (-0.3, 1.4) };
    for (Kind kind : { Kind::lowpass, Kind::bandpass, Kind::highpass })
        for (float fs : { 44100.0f, 48000.0f, 96000.0f })
            for (float t : { 0.0f, 0.42306f, 1.0f })
                for (float range : { 0.0f, 0.5f, 1.0f })
                    for (float q : { 0.0f, 0.2f, 1.0f })
                    {
                        const double K = 2.0 * (double) fs;
                        const auto c = coefficientsOf (kind, t, range, q, K);
                        const auto p = prototypeOf (kind, t, range, q);
                        for (const cd z : points)
                        {
                            const cd expected = p.at (K * (z - 1.0) / (z + 1.0));
                            EXPECT_LE (std::abs (digitalAt (c, z) - expected), 1e-9 * std::abs (expected))
                                << (int) kind << " " << fs << " " << t << " " << range << " " << q << " " << z;
                        }
                    }
}

// Two 10 Hz DC blockers: x - l with l the one-pole low pass.
cd blockersAt (double w, double fs)
{
    const double p = std::exp (-2.0 * M_PI * 10.0 / fs);
    const cd zi = std::polar (1.0, -w);
    const cd h = 1.0 - (1.0 - p) / (1.0 - p * zi);
    return h * h;
}

// Defaults (t = 0, Range and Q at their middles): a settled tone leaves the
// low pass with the level times the biquad's and the blockers' gain.
TEST (MuEngine, SettledToneGainFollowsLevel)
{
    const float fs = 48000.0f;
    const double hz = 200.0, w = 2.0 * M_PI * hz / (double) fs;
    const auto c = MuLP::coefficients (0.0f, 0.5f, exponentialQOf (0.5f), 2.0 * (double) fs);
    const double filterGain = std::abs (digitalAt (c, std::polar (1.0, w)) * blockersAt (w, fs));
    for (const auto& [knob, gain] : { KnobCase { 0.0f, 0.0 }, KnobCase { 0.5f, 0.75 }, KnobCase { 1.0f, 2.5 } })
    {
        MuLP e;
        e.setSampleRate (fs);
        e.setParameter (level, knob);
        e.forceCalcParams();
        std::vector<float> x (24000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = 0.25f * (float) std::sin (w * (double) i);
        e.process (x.data(), (int) x.size());
        EXPECT_NEAR (fx_test::amplitudeAt (x, hz, fs, 19200, 4800), 0.25 * gain * filterGain, 2e-3 * filterGain) << knob;
    }
}

TEST (MuEngine, EnvelopePastOneSaturatesTheTaper)
{
    WahControls<MuLaws> controls;
    for (float c : { 1.0f, 1.5f, 4.0f })
    {
        controls.setSweepDown (false);
        EXPECT_EQ (controls.taper (c), 1.0f) << c;
        controls.setSweepDown (true);
        EXPECT_EQ (controls.taper (c), 0.0f) << c;
    }
}

// With no envelope the follower adds nothing: both stereo forms equal the mono
// path. With an envelope on an offset input the mono follower hears the
// blocked sample and the stereo one the raw sample, so they part.
TEST (MuEngine, StereoMatchesMonoWithoutAnEnvelopeOnly)
{
    for (float amount : { 0.0f, 0.6f })
        for (float link : { 0.0f, 1.0f })
        {
            MuBP mono, stereo;
            for (auto* e : { &mono, &stereo })
            {
                e->setSampleRate (44100.0f);
                e->setParameter (envAmount, amount);
                e->setParameter (linkOn, link);
                e->forceCalcParams();
            }
            auto x = fx_test::noise (4000, 7, 0.3f);
            for (auto& v : x)
                v += 0.4f;
            auto l = x, r = x;
            mono.process (x.data(), (int) x.size());
            stereo.process (l.data(), r.data(), (int) l.size());
            EXPECT_EQ (l, r) << amount << " " << link;
            if (amount == 0.0f)
                EXPECT_EQ (l, x) << link;
            else
                EXPECT_NE (l, x) << link;
        }
}

// After a clear the smoothed values rise from zero: the level's smoother
// starts at 1e-20, so the first samples are far quieter than the settled ones.
TEST (MuEngine, ClearGlidesUpAndSilenceStaysExact)
{
    MuHP e;
    e.setSampleRate (48000.0f);
    e.forceCalcParams();
    std::vector<float> silence (2048, 0.0f);
    e.process (silence.data(), (int) silence.size());
    EXPECT_EQ (fx_test::peak (silence, 0), 0.0f);
    e.resetBuffer();
    EXPECT_LT (e.getControls().smoothedLevel(), 1e-19f);
    auto x = fx_test::noise (480, 9, 0.5f);
    e.process (x.data(), (int) x.size());
    EXPECT_GT (e.getControls().smoothedLevel(), 0.99f * MuLaws::level (0.5f));
    EXPECT_LT (fx_test::peak (std::vector<float> (x.begin(), x.begin() + 8), 0), 0.05f);
}
} // namespace mu_engine_test
