// The wahs' control chain: the knob laws and the taper in single precision,
// the smoothers' glide, the follower's 10 Hz smoothing of the pedal, its
// time floor, and the linked and unlinked stereo envelope.
#include "modules/fx/filters/wah/WahControls.h"
#include "modules/fx/filters/wah/WahParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
using Controls = WahControls<WahLaws>;

// Set up as the module does at the floor's preparation: rate, targets, the
// follower's settings, the smoothers on their targets.
void prepare (Controls& c, float fs, float pedal, float amountKnob = 0.0f, float attackKnob = 0.2f,
              float releaseKnob = 0.5f)
{
    c.setSampleRate (fs);
    c.resetBuffer();
    c.setPedal (pedal);
    c.setRange (0.5f);
    c.setQ (0.5f);
    c.setLevel (0.5f);
    c.setEnvelopeAmount (amountKnob);
    c.setEnvelopeAttack (attackKnob);
    c.setEnvelopeRelease (releaseKnob);
    c.settle();
    c.calc();
}

std::vector<double> burst (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-0.8, 0.8);
    std::vector<double> x ((size_t) n, 0.0);
    for (int i = 0; i < n / 3; ++i)
        x[(size_t) i] = d (rng);
    return x;
}

// The mono control c of every sample of x.
std::vector<float> controlsOf (Controls& c, const std::vector<double>& x)
{
    std::vector<float> out;
    for (double v : x)
        out.push_back (c.control (v, c.advance().pedal));
    return out;
}
} // namespace

// The knob laws and the taper, in single precision, against their
// reference values (tolerance: half a unit of the last printed digit).
TEST (WahControls, LawsAsOneTable)
{
    const struct
    {
        const char* law;
        std::function<float (float)> f;
        float in, out, tolerance;
    } rows[] {
        { "Range", WahParameters::rangeOf, 0.0f, -0.0026783f, 5e-8f },
        { "Range", WahParameters::rangeOf, 0.5f, 0.6489370f, 1e-7f },
        { "Range", WahParameters::rangeOf, 1.0f, 0.9995035f, 1e-7f },
        { "Level", WahLaws::level, 0.0f, 0.0f, 0.0f },
        { "Level", WahLaws::level, 0.25f, 0.118687f, 5e-7f },
        { "Level", WahLaws::level, 0.5f, 0.299989f, 5e-7f },
        { "Level", WahLaws::level, 0.75f, 0.576940f, 5e-7f },
        { "Level", WahLaws::level, 1.0f, 1.0f, 0.0f },
        { "AX/VG Q", WahParameters::exponentialQOf, 0.0f, 0.0f, 0.0f },
        { "AX/VG Q", WahParameters::exponentialQOf, 0.5f, 0.2f, 1e-7f },
        { "AX/VG Q", WahParameters::exponentialQOf, 1.0f, 1.0f, 0.0f },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (r.f (r.in), r.out, r.tolerance) << r.law << " " << r.in;

    // The taper of the pedal alone (no envelope), up and down the sweep, and
    // the clamp at both ends for controls the envelope pushed past them.
    const struct
    {
        float pedal;
        bool sweepDown;
        float t, tolerance;
    } tapers[] {
        { 0.0f, false, 0.0f, 0.0f },     { 0.25f, false, 0.5333f, 5e-5f }, { 0.5f, false, 0.8f, 1e-7f },
        { 0.75f, false, 0.9333f, 5e-5f }, { 1.0f, false, 1.0f, 0.0f },      { 0.0f, true, 1.0f, 0.0f },
        { 0.25f, true, 0.9333f, 5e-5f },  { 0.5f, true, 0.8f, 1e-7f },      { 0.75f, true, 0.5333f, 5e-5f },
        { 1.0f, true, 0.0f, 0.0f },       { 1.7f, false, 1.0f, 0.0f },      { 1.7f, true, 0.0f, 0.0f },
        { -0.2f, false, 0.0f, 0.0f },
    };
    Controls c;
    for (const auto& r : tapers)
    {
        c.setSweepDown (r.sweepDown);
        EXPECT_NEAR (c.taper (r.pedal), r.t, r.tolerance) << r.pedal << (r.sweepDown ? " down" : " up");
    }
}

// The smoothers: a 100 Hz one-pole (0.98585 at 44.1 kHz, 0.98700 at 48
// kHz); settled, the first sample already stands on the targets; after a
// clear they glide up from 1e-20.
TEST (WahControls, SmoothersGlideAt100HzFromWhereTheyStand)
{
    for (const auto& [fs, a] : { std::pair { 44100.0f, 0.98585f }, std::pair { 48000.0f, 0.98700f } })
    {
        Controls c;
        prepare (c, fs, 0.0f);
        c.setPedal (1.0f);
        EXPECT_NEAR (1.0f - c.advance().pedal, a, 5e-6f) << fs;
    }

    Controls c;
    prepare (c, 48000.0f, 0.3f);
    c.setRange (0.7f);
    c.setQ (0.2f);
    c.setLevel (1.0f);
    c.settle();
    const auto first = c.advance();
    EXPECT_EQ (first.pedal, 0.3f);
    EXPECT_EQ (first.range, 0.7f);
    EXPECT_EQ (first.q, 0.2f);
    EXPECT_EQ (first.level, 1.0f);

    c.resetBuffer();
    EXPECT_EQ (c.smoothedPedal(), 1e-20f);
    EXPECT_EQ (c.smoothedLevel(), 1e-20f);
    const auto glide = c.advance();
    EXPECT_GT (glide.level, 0.0f);
    EXPECT_LT (glide.level, 0.02f);

    // A zero target holds the state at 1e-20 (within the dead band of its
    // rounding), never subnormal.
    c.setLevel (0.0f);
    for (int i = 0; i < 48000; ++i)
        c.advance();
    EXPECT_NEAR (c.smoothedLevel(), 1e-20f, 1e-24f);
}

// EnvAmount 0: a pedal jump from 0 to 1 reaches the taper as the 100 Hz glide
// followed by the follower's 10 Hz one-pole; the tail's time constant is
// 1 / (2 pi 10 Hz) = 15.9 ms.
TEST (WahControls, APedalJumpGlidesAt100HzThen10Hz)
{
    const float fs = 48000.0f;
    const double rate = 48000.0;
    Controls c;
    prepare (c, fs, 0.0f);
    c.setPedal (1.0f);
    const double a = std::exp (-2.0 * M_PI * 100.0 / rate), p = std::exp (-2.0 * M_PI * 10.0 / rate);
    double glide = 0.0, smoothed = 0.0;
    std::vector<double> got;
    for (int i = 0; i < (int) fs / 5; ++i)
    {
        glide = (glide - 1.0) * a + 1.0;
        smoothed = (1.0 - p) * glide + p * smoothed;
        got.push_back ((double) c.control (0.0, c.advance().pedal));
        ASSERT_NEAR (got.back(), smoothed, 2e-5) << i;
    }
    // ln (1 - c) falls by 1 every time constant, between 50 and 150 ms.
    const size_t i0 = (size_t) (0.05 * rate), i1 = (size_t) (0.15 * rate);
    const double tau = (double) (i1 - i0) / rate / (std::log (1.0 - got[i0]) - std::log (1.0 - got[i1]));
    EXPECT_NEAR (tau, 1.0 / (2.0 * M_PI * 10.0), 0.02 * 0.0159);
}

// The envelope pushes the control up with the playing level; attack and
// release times below 0.5 ms act as 0.5 ms, a longer time acts as itself.
TEST (WahControls, EnvelopeTimesBelowHalfAMillisecondActAsHalf)
{
    const float fs = 48000.0f;
    const auto x = burst (4800, 3);
    const auto run = [&] (float attack, float release) {
        Controls c;
        prepare (c, fs, 0.0f, 1.0f, attack, release);
        return controlsOf (c, x);
    };
    const float halfAttack = 0.5f / 300.0f, halfRelease = 0.5f / 1500.0f;
    const auto floor = run (halfAttack, halfRelease);
    EXPECT_GT (*std::max_element (floor.begin(), floor.end()), 0.5f) << "the envelope of amount 5 pushes the pedal";
    EXPECT_EQ (run (0.0f, halfRelease), floor);
    EXPECT_EQ (run (halfAttack, 0.0f), floor);
    EXPECT_EQ (run (0.0f, 0.0f), floor);
    EXPECT_NE (run (1.0f / 300.0f, halfRelease), floor);
    EXPECT_NE (run (halfAttack, 1.0f / 1500.0f), floor);

    // No amount, no envelope: the pedal alone.
    Controls none;
    prepare (none, fs, 0.0f, 0.0f);
    for (float v : controlsOf (none, x))
        EXPECT_LT (v, 1e-15f);
}

// Two channels. Unlinked: each channel has its own envelope (identical
// inputs, identical tapers; a silent right stays at the pedal). Linked: the
// follower hears the louder input and both share its taper, so a silent
// right follows the left (with equal magnitudes either input gives the
// same envelope).
TEST (WahControls, LinkedChannelsShareTheLouderEnvelope)
{
    const float fs = 48000.0f;
    const auto x = burst (9600, 5), other = burst (9600, 6);
    const auto pair = [&] (bool linked, const std::vector<double>& l, const std::vector<double>& r) {
        Controls c;
        prepare (c, fs, 0.1f, 0.8f);
        c.setLinked (linked);
        std::vector<std::pair<float, float>> t;
        for (size_t i = 0; i < l.size(); ++i)
        {
            float tl = 0.0f, tr = 0.0f;
            c.tapers (l[i], r[i], c.advance().pedal, tl, tr);
            t.push_back ({ tl, tr });
        }
        return t;
    };
    // The taper of one channel fed s.
    const auto mono = [&] (const std::vector<double>& s) {
        Controls c;
        prepare (c, fs, 0.1f, 0.8f);
        std::vector<float> t;
        for (double v : s)
            t.push_back (c.taper (c.control (v, c.advance().pedal)));
        return t;
    };
    const std::vector<double> silent (x.size(), 0.0);

    const auto same = pair (false, x, x);
    const auto alone = mono (x);
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_EQ (same[i].first, same[i].second) << i;
        ASSERT_EQ (same[i].first, alone[i]) << i;
    }
    const auto leftOnly = pair (false, x, silent);
    const auto pedalOnly = mono (silent);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (leftOnly[i].second, pedalOnly[i]) << i;

    const auto linkedSilentRight = pair (true, x, silent);
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_EQ (linkedSilentRight[i].first, alone[i]) << i;
        ASSERT_EQ (linkedSilentRight[i].second, alone[i]) << i;
    }

    // Each sample the louder of two inputs, ties with opposite signs among them.
    auto l = x, r = other;
    for (size_t i = 0; i < l.size(); i += 7)
        r[i] = -l[i];
    std::vector<double> louder (l.size());
    for (size_t i = 0; i < l.size(); ++i)
        louder[i] = std::max (std::abs (l[i]), std::abs (r[i]));
    const auto linked = pair (true, l, r);
    const auto expected = mono (louder);
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (linked[i].first, expected[i]) << i;
        ASSERT_EQ (linked[i].second, expected[i]) << i;
    }
}

// Turning the sweep round while it plays keeps every channel's taper where
// it stands (mono, linked and unlinked, with an envelope in each), then
// takes it to the other side as a rocked pedal does: a second later it
// plays what a chain that swept down from the start plays.
TEST (WahControls, TurningTheSweepKeepsTheTaperThenTakesItAcross)
{
    const float fs = 48000.0f;
    const auto x = burst (4800, 7), y = burst (4800, 8);
    for (int routine : { 0, 1, 2 })
    {
        SCOPED_TRACE (routine == 0 ? "mono" : routine == 1 ? "linked" : "unlinked");
        const auto play = [&] (Controls& c, size_t from, size_t to, bool silent, float& tl, float& tr) {
            for (size_t i = from; i < to; ++i)
            {
                const double l = silent ? 0.0 : x[i % x.size()], r = silent ? 0.0 : y[i % y.size()];
                if (routine == 0)
                    tl = tr = c.taper (c.control (l, c.advance().pedal));
                else
                    c.tapers (l, r, c.advance().pedal, tl, tr);
            }
        };
        Controls turned, down;
        for (Controls* c : { &turned, &down })
        {
            prepare (*c, fs, 0.2f, 0.3f);
            c->setLinked (routine == 1);
        }
        down.setSweepDown (true);
        float tl = 0.0f, tr = 0.0f, dl = 0.0f, dr = 0.0f;
        play (turned, 0, 2400, false, tl, tr);
        play (down, 0, 2400, false, dl, dr);
        ASSERT_GT (std::abs (tl - dl), 0.1f) << "the two sides differ";

        turned.turnSweep (true);
        float nl = 0.0f, nr = 0.0f;
        play (turned, 2400, 2401, false, nl, nr);
        EXPECT_NEAR (nl, tl, 2e-3f);
        EXPECT_NEAR (nr, tr, 2e-3f);

        play (turned, 2401, 2400 + 48000, true, tl, tr);
        play (down, 2400, 2400 + 48000, true, dl, dr);
        EXPECT_NEAR (tl, dl, 1e-4f);
        EXPECT_NEAR (tr, dr, 1e-4f);
    }
}
