/*
 * Feeds chosen signals through delay lines and all-pass filters one sample at a time and compares
 * the output with references worked out from difference equations or plain arithmetic. Noise
 * checks whole responses, a rising ramp turns each output into a readable delay (t minus the
 * output), and a constant shows the gain applied. A millisecond line is set up by rate, then delay
 * and sweep, then forceCalcParams to put them in force at once; on a running line, setDelay
 * followed by calcDelay starts a glide instead. The response and glide tables hold closures that
 * build a new line for each run, so no state passes from one case to the next. The later tests
 * cover random settings, allocation, limits, resets and block runs.
 */
#include "dsp/delay/DelayLineS.h"
#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/delay/ModulatingSmearingDelayLine.h"
#include "dsp/delay/ModulatingTapeDelayLine.h"
#include "dsp/delay/SampleDelayF.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Signal = std::vector<double>;
using Filter = std::function<Signal (const Signal&)>;

// One call shape for the millisecond lines: only the tape line takes the wow.
template <typename Line>
void processMs (Line& line, double& io, double& out, float m, float)
{
    line.process (io, out, m);
}

// For an argument of exactly this type, overload resolution prefers this plain function to the
// template above, so the tape line receives its wow while the callers stay generic. Without it the
// template would be chosen and the wow dropped.
void processMs (ModulatingTapeDelayLine& line, double& io, double& out, float m, float wow)
{
    line.process (io, out, m, wow);
}

// The stereo form differs from the mono one by its argument count, eight against five, so both
// share one name and a generic caller can use either.
template <typename Line>
void processMs (Line& line, double& l, double& r, double& outL, double& outR, float mL, float mR, float)
{
    line.process (l, r, outL, outR, mL, mR);
}

void processMs (ModulatingTapeDelayLine& line, double& l, double& r, double& outL, double& outR, float mL, float mR, float wow)
{
    line.process (l, r, outL, outR, mL, mR, wow);
}

// The fixed seed makes a failing sample reproducible. Values lie in [-1, 1), which lets callers
// use 1 as a peak bound for lines that only delay, interpolate or fade.
Signal noise (int length, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> uniform (-1.0, 1.0);
    Signal s ((size_t) length);
    for (auto& x : s)
        x = uniform (random);
    return s;
}

// Anything outside the signal reads as 0. The references below rely on this: they index before
// sample 0 freely, and that gives them the same silent start as a freshly built line.
double at (const Signal& s, int n)
{
    return n >= 0 && n < (int) s.size() ? s[(size_t) n] : 0.0;
}

Filter delayedBy (double d)
{
    // The fraction is shared between the two neighbouring samples. For d = 2.5, k is 2 and f is
    // 0.5, so the output is the mean of in[n - 2] and in[n - 3]; for a whole d, f is 0 and it is a
    // plain shift.
    return [d] (const Signal& in) {
        const int k = (int) std::floor (d);
        const double f = d - k;
        Signal out (in.size());
        for (int n = 0; n < (int) in.size(); ++n)
            out[(size_t) n] = (1.0 - f) * at (in, n - k) + f * at (in, n - k - 1);
        return out;
    };
}

// (g + z^-N) / (1 + g z^-N) as a difference equation.
Filter schroederAllpass (double g, int n)
{
    return [g, n] (const Signal& in) {
        Signal out (in.size());
        // The recursion reads only outputs already written, because t - n lies before t. That
        // needs n of at least 1.
        for (int t = 0; t < (int) in.size(); ++t)
            out[(size_t) t] = g * in[(size_t) t] + at (in, t - n) - g * at (out, t - n);
        return out;
    };
}

// (c - z^-1) / (1 - c z^-1).
Filter firstOrderAllpass (double c)
{
    // The same scheme with a delay of one sample: both the input and the output of the step before
    // enter, and both count as 0 at t = 0.
    return [c] (const Signal& in) {
        Signal out (in.size());
        for (int t = 0; t < (int) in.size(); ++t)
            out[(size_t) t] = c * in[(size_t) t] - at (in, t - 1) + c * at (out, t - 1);
        return out;
    };
}

Filter silence()
{
    return [] (const Signal& in) { return Signal (in.size(), 0.0); };
}

// Runs a mono process form sample by sample.
template <typename Line, typename Step>
Filter mono (std::function<void (Line&)> setUp, Step step)
{
    // The line is built inside the returned function, so each call starts from a new one. Line has
    // to be named by the caller, since it can't be deduced from a lambda passed as std::function;
    // Step is deduced.
    return [setUp, step] (const Signal& in) {
        auto line = std::make_unique<Line>();
        setUp (*line);
        Signal out;
        for (double x : in)
            out.push_back (step (*line, x));
        return out;
    };
}

// Stereo runs take (in, -in / 2) and return the left outputs followed by the right.
Signal rightOf (const Signal& in)
{
    // The right channel differs from the left in both sign and size, so swapped or mixed channels
    // can't match the expected output.
    Signal r;
    for (double x : in)
        r.push_back (-0.5 * x);
    return r;
}

Signal joined (Signal a, const Signal& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

template <typename Line, typename Step>
Filter stereo (std::function<void (Line&)> setUp, Step step)
{
    // The step changes l and r in place, and those two are what gets compared. Outputs that a line
    // writes elsewhere have to be copied into them by the step, or they go unchecked.
    return [setUp, step] (const Signal& in) {
        auto line = std::make_unique<Line>();
        setUp (*line);
        const Signal right = rightOf (in);
        Signal outLeft, outRight;
        for (size_t n = 0; n < in.size(); ++n)
        {
            double l = in[n], r = right[n];
            step (*line, l, r);
            outLeft.push_back (l);
            outRight.push_back (r);
        }
        return joined (outLeft, outRight);
    };
}

// Builds the reference for a stereo run: the right filter gets the same derived right input as the
// line did, and the halves are joined in the same order, left first.
Filter pair (Filter left, Filter right)
{
    return [left, right] (const Signal& in) { return joined (left (in), right (rightOf (in))); };
}

// One row of the response table: run passes the signal through real code and expected through the
// reference. Both must return the same number of samples, twice the input for a stereo case.
struct DelayCase
{
    const char* name;
    Filter run;
    Filter expected;
};

std::vector<DelayCase> delayCases()
{
    // forceCalcParams comes last so that the rate, delay and sweep just set hold from the first
    // sample. The references assume a constant delay and would not match a line still gliding
    // towards it.
    auto modDelay = [] (float delay, float sweep, float rate) {
        return [=] (ModulatingDelayLine& d) {
            d.setSampleRate (rate);
            d.setDelay (delay);
            d.setSweepWidth (sweep);
            d.forceCalcParams();
        };
    };
    // Returns a set-up function for a given size, depth and feedback. The buffer is reset last,
    // after the size is known, so the run starts from silence.
    auto modAllpass = [] (int n, int depth, float g) {
        return [=] (ModDelayingAllpassFilterS& a) {
            a.setDelay (n, depth);
            a.setFeedback (g);
            a.resetBuffer();
        };
    };
    // Six slots, depth 3, no feedback: a pure delay of N or depth x m.
    auto modAllpassAt = [modAllpass] (float m) {
        return mono<ModDelayingAllpassFilterS> (modAllpass (6, 3, 0.0f), [m] (ModDelayingAllpassFilterS& a, double x) {
            a.process (x, m);
            return x;
        });
    };
    // Written out rather than built with mono(), which can only default-construct a line, while
    // this one takes a constructor argument. The reset after setDelay makes the delay hold from
    // the first sample; the glide cases further down show that setDelay on a running line moves
    // there gradually.
    auto sampleDelay = [] (float rate, float ms) {
        return [=] (const Signal& in) {
            SampleDelayF d (10);
            d.setSampleRate (rate);
            d.setDelay (ms);
            d.resetBuffer();
            Signal out;
            for (double x : in)
            {
                d.process (x);
                out.push_back (x);
            }
            return out;
        };
    };

    // The expected delays follow from milliseconds times samples per millisecond. At 48 kHz, 1 ms
    // is 48 samples and a 0.5 ms sweep is 24, so m = 0.5 gives 48 + 12 = 60, m = 1 gives 72 and m
    // = -0.75 gives 48 - 18 = 30. For the all-pass of 8 slots and depth 4, m = 1 reads 4 samples
    // back and m = 0 the full 8.
    return {
        { "unit delay", mono<DelayLineS> ([] (DelayLineS& d) { d.setDelay (1); }, [] (DelayLineS& d, double x) { d.process (x); return x; }),
          delayedBy (1) },
        { "seven-sample stereo delay",
          stereo<DelayLineS> ([] (DelayLineS& d) { d.setDelay (7); }, [] (DelayLineS& d, double& l, double& r) { d.process (l, r); }),
          pair (delayedBy (7), delayedBy (7)) },
        { "all-pass with g = 0 is a plain delay",
          mono<DelayingAllpassFilterS> ([] (DelayingAllpassFilterS& a) { a.setDelay (5); },
                                        [] (DelayingAllpassFilterS& a, double x) { a.process (x); return x; }),
          delayedBy (5) },
        { "all-pass response",
          mono<DelayingAllpassFilterS> ([] (DelayingAllpassFilterS& a) { a.setDelay (4); a.setFeedback (0.6f); },
                                        [] (DelayingAllpassFilterS& a, double x) { a.process (x); return x; }),
          schroederAllpass ((double) 0.6f, 4) },
        { "stereo all-pass",
          stereo<DelayingAllpassFilterS> ([] (DelayingAllpassFilterS& a) { a.setDelay (3); a.setFeedback (-0.4f); },
                                          [] (DelayingAllpassFilterS& a, double& l, double& r) { a.process (l, r); }),
          pair (schroederAllpass ((double) -0.4f, 3), schroederAllpass ((double) -0.4f, 3)) },
        { "modulated all-pass at m = 0 delays by N", modAllpassAt (0.0f), delayedBy (6) },
        { "modulated all-pass at m = 1 delays by the depth", modAllpassAt (1.0f), delayedBy (3) },
        { "modulated all-pass takes m = 1.5 as 1", modAllpassAt (1.5f), delayedBy (3) },
        { "modulated all-pass interpolates between slots", modAllpassAt (0.5f), delayedBy (1.5) },
        { "modulated all-pass with feedback",
          stereo<ModDelayingAllpassFilterS> (modAllpass (8, 4, 0.5f),
                                             [] (ModDelayingAllpassFilterS& a, double& l, double& r) { a.process (l, r, 1.0f, 0.0f); }),
          pair (schroederAllpass (0.5, 4), schroederAllpass (0.5, 8)) },
        { "first-order all-pass",
          stereo<ModulatingAllpassFilter> ([] (ModulatingAllpassFilter&) {},
                                           [] (ModulatingAllpassFilter& a, double& l, double& r) { a.process (l, r, 0.3f, -0.7f); }),
          pair (firstOrderAllpass ((double) 0.3f), firstOrderAllpass ((double) -0.7f)) },
        { "modulated delay of 0 passes the input",
          mono<ModulatingDelayLine> (modDelay (0.0f, 0.0f, 44100.0f), [] (ModulatingDelayLine& d, double x) { double o; d.process (x, o, 1.0f); return o; }),
          delayedBy (0) },
        { "modulated delay of 1 ms at 48 kHz",
          mono<ModulatingDelayLine> (modDelay (1.0f, 0.0f, 48000.0f), [] (ModulatingDelayLine& d, double x) { d.process (x, x, 0.7f); return x; }),
          delayedBy (48) },
        { "sweep adds width x m",
          mono<ModulatingDelayLine> (modDelay (1.0f, 0.5f, 48000.0f), [] (ModulatingDelayLine& d, double x) { double o; d.process (x, o, 0.5f); return o; }),
          delayedBy (60) },
        { "stereo sweep with its own m per channel",
          stereo<ModulatingDelayLine> (modDelay (1.0f, 0.5f, 48000.0f),
                                       [] (ModulatingDelayLine& d, double& l, double& r) { double ol, orr; d.process (l, r, ol, orr, 1.0f, -0.75f); }),
          pair (delayedBy (72), delayedBy (30)) },
        { "reverse line at delay 0: reversed output silent",
          mono<ModulatingReverseDelayLine> ([] (ModulatingReverseDelayLine& d) { d.setSampleRate (44100.0f); d.forceCalcParams(); },
                                            [] (ModulatingReverseDelayLine& d, double x) { double o; d.process (x, o, 0.0f); return x; }),
          silence() },
        { "reverse line at delay 0: forward output is the input",
          mono<ModulatingReverseDelayLine> ([] (ModulatingReverseDelayLine& d) { d.setSampleRate (44100.0f); d.forceCalcParams(); },
                                            [] (ModulatingReverseDelayLine& d, double x) { double o; d.process (x, o, 0.0f); return o; }),
          delayedBy (0) },
        { "sample delay clamps 20 ms to its 441-sample end", sampleDelay (44100.0f, 20.0f), delayedBy (441) },
        { "sample delay of 0 passes the input", sampleDelay (44100.0f, 0.0f), delayedBy (0) },
        { "sample delay between samples", sampleDelay (40000.0f, 0.0625f), delayedBy (2.5) },
    };
}
} // namespace

TEST (DelayLines, ResponsesMatchTheirReferences)
{
    const Signal in = noise (600, 11);
    for (const auto& c : delayCases())
    {
        SCOPED_TRACE (c.name);
        const Signal got = c.run (in), want = c.expected (in);
        // Stops the test here on a length mismatch, since the loop below indexes both signals by
        // the size of the first.
        ASSERT_EQ (got.size(), want.size());
        for (size_t n = 0; n < got.size(); ++n)
            ASSERT_NEAR (got[n], want[n], 1e-5) << "sample " << n;
    }
}

namespace
{
// A line running at a first delay, and the call that starts its glide to a second.
struct GlidingLine
{
    // Takes one input sample and returns the delayed output. Both closures hold the same line by
    // shared pointer, so it lives as long as either of them and beginGlide acts on the line that
    // step is running.
    std::function<double (double)> step;
    std::function<void()> beginGlide;
};

struct GlideCase
{
    const char* name;
    // The glide's duration in samples, not the delay; the two delays below are in samples as well.
    int length;
    double fromSamples;
    double toSamples;
    std::function<GlidingLine()> make;
};

template <typename Line = ModulatingDelayLine>
GlidingLine modulatingDelayGlide (float rate, float fromMs, float toMs)
{
    auto line = std::make_shared<Line>();
    line->setSampleRate (rate);
    line->setDelay (fromMs);
    // Puts the first delay in force without a glide, so the line already runs at fromMs while the
    // test fills it. calc() is not called, which leaves the smearing line without the jitter that
    // would blur the measured delay.
    line->forceCalcParams();
    return { [line] (double x) {
                double out = 0.0;
                processMs (*line, x, out, 0.0f, 0.0f);
                return out;
            },
             [line, toMs] {
                 // Setting the delay only stores the target here; calcDelay is the call that
                 // starts moving towards it. The modulation passed in is 0, so the sweep adds
                 // nothing to what is measured.
                 line->setDelay (toMs);
                 line->calcDelay();
             } };
}

// This line needs no second call: on a running line setDelay begins the glide itself. The reset
// before it settles the first delay at once.
GlidingLine sampleDelayGlide (float rate, float fromMs, float toMs)
{
    auto line = std::make_shared<SampleDelayF> (1000);
    line->setSampleRate (rate);
    line->setDelay (fromMs);
    line->resetBuffer();
    return { [line] (double x) {
                line->process (x);
                return x;
            },
             [line, toMs] { line->setDelay (toMs); } };
}

std::vector<GlideCase> glideCases()
{
    // Outside the tape rows, the glide lasts the largest power of two not above the sample rate:
    // 16384 at 32 kHz, 32768 at 44.1 and 48 kHz, 131072 at 176.4 and 192 kHz. The tape rows depend
    // on the delay instead: 200 ms at 48 kHz is 9600 samples, and three times that is 28800.
    return {
        { "modulated line at 32 kHz", 16384, 0.0, 32000.0, [] { return modulatingDelayGlide (32000.0f, 0.0f, 1000.0f); } },
        { "modulated line at 44.1 kHz", 32768, 0.0, 44100.0, [] { return modulatingDelayGlide (44100.0f, 0.0f, 1000.0f); } },
        { "modulated line at 96 kHz", 65536, 0.0, 96000.0, [] { return modulatingDelayGlide (96000.0f, 0.0f, 1000.0f); } },
        { "modulated line at 192 kHz", 131072, 0.0, 192000.0, [] { return modulatingDelayGlide (192000.0f, 0.0f, 1000.0f); } },
        // Steps that are not binary fractions: a float running value drifts
        // by hundreds of samples over these.
        { "modulated line to an uneven delay", 131072, 0.0, (double) 1234.567f * 192.0, [] { return modulatingDelayGlide (192000.0f, 0.0f, 1234.567f); } },
        { "modulated line gliding down", 32768, 96000.0, 24000.0, [] { return modulatingDelayGlide (48000.0f, 2000.0f, 500.0f); } },
        { "sample delay at 48 kHz", 32768, 0.0, 24000.0, [] { return sampleDelayGlide (48000.0f, 0.0f, 500.0f); } },
        { "sample delay at 176.4 kHz", 131072, 17640.0, 88200.0, [] { return sampleDelayGlide (176400.0f, 100.0f, 500.0f); } },
        // Three periods of the new delay.
        { "tape 100 to 200 ms at 48 kHz", 28800, 4800.0, 9600.0, [] { return modulatingDelayGlide<ModulatingTapeDelayLine> (48000.0f, 100.0f, 200.0f); } },
        { "tape 200 to 100 ms at 48 kHz", 14400, 9600.0, 4800.0, [] { return modulatingDelayGlide<ModulatingTapeDelayLine> (48000.0f, 200.0f, 100.0f); } },
        { "tape 10 to 1000 ms at 44.1 kHz", 132300, 441.0, 44100.0, [] { return modulatingDelayGlide<ModulatingTapeDelayLine> (44100.0f, 10.0f, 1000.0f); } },
        { "smearing line without its jitter smoother", 32768, 0.0, 48000.0, [] { return modulatingDelayGlide<ModulatingSmearingDelayLine> (48000.0f, 0.0f, 1000.0f); } },
    };
}
} // namespace

TEST (DelayLines, GlidesTakeTheirLengthAndLandOnTheTarget)
{
    // A rising ramp in gives out = t - delay, so the delay shows at every sample.
    for (const auto& c : glideCases())
    {
        SCOPED_TRACE (c.name);
        GlidingLine line = c.make();
        // The ramp must be longer than the longer of the two delays before measuring starts.
        // Otherwise a read would reach the silence before the ramp, return 0 and make the delay
        // look like t.
        const int fill = (int) std::max (c.fromSamples, c.toSamples) + 1;
        double t = 0.0;
        for (; t < fill; t += 1.0)
            line.step (t);
        line.beginGlide();
        // Call n (from 1) sees the delay after n steps of the glide.
        for (int n = 1; n <= c.length + 10; ++n, t += 1.0)
        {
            const double delay = t - line.step (t);
            // The first call already shows one step: from 0 to 32000 samples over 16384 calls, it
            // expects about 1.95. Capping n at the length makes the ten extra calls check that the
            // delay stays on the target and doesn't run past it.
            const double linear = c.fromSamples + (c.toSamples - c.fromSamples) * std::min (n, c.length) / c.length;
            ASSERT_NEAR (delay, linear, 0.05) << "call " << n;
        }
    }
}

// A tap counts back from the newest sample, 1 being the one just written. Tap 0 gives the same
// slot as tap 5 in this line, the oldest one, so it is not an undelayed read.
TEST (DelayLines, TapsReadBackFromTheNewestSample)
{
    DelayLineS line;
    line.setDelay (5);
    for (int n = 1; n <= 8; ++n)
    {
        // The right channel is the negated left, so a tap taken from the wrong channel shows by
        // its sign.
        double l = n, r = -n;
        line.process (l, r);
    }
    struct Tap
    {
        int k;
        double value;
    };
    // 8 was written last; a 5-sample line holds 4 .. 8.
    for (const Tap tap : { Tap { 1, 8.0 }, Tap { 2, 7.0 }, Tap { 5, 4.0 }, Tap { 0, 4.0 } })
    {
        double mono = 0.0, l = 0.0, r = 0.0;
        line.getSample (tap.k, mono);
        line.getSample (tap.k, l, r);
        EXPECT_EQ (mono, tap.value) << tap.k;
        EXPECT_EQ (l, tap.value) << tap.k;
        EXPECT_EQ (r, -tap.value) << tap.k;
    }
}

TEST (DelayLines, ReverseLinePlaysEachSegmentBackwardsUnderAWindow)
{
    // 0.26 ms at 48 kHz: segments of L = 12 (13 samples). A ramp in shows
    // which sample each output replays.
    const int segment = 12;
    for (const float m : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (m);
        ModulatingReverseDelayLine line;
        line.setSampleRate (48000.0f);
        line.setDelay (0.26f);
        line.setSweepWidth (0.1f);
        line.forceCalcParams();
        // The sweep of 0.1 ms is 4.8 samples at 48 kHz, reached in full at m = 1. It shifts only
        // the reversed read; the forward output is expected at 12.48 samples for both values of m.
        const double sweepSamples = 4.8 * (double) m;
        for (int t = 0; t < 200; ++t)
        {
            double io = t, forward = 0.0;
            line.process (io, forward, m);
            // From here on both neighbours of the fractional read, 12 and 13 samples back, lie on
            // the ramp.
            if (t >= 13)
            {
                ASSERT_NEAR (forward, t - 12.48, 0.01) << t;
            }
            // The first segment replays what came before the input, so there is nothing to compare
            // yet.
            if (t < segment + 1)
                continue;
            // j is the place within the playing segment, and start is the newest sample recorded
            // when that segment began. At t = 20, j is 7 and start is 12, so without sweep sample
            // 5 is replayed.
            const int j = (t - (segment + 1)) % (segment + 1);
            const int start = segment + (t - (segment + 1)) / (segment + 1) * (segment + 1);
            const double centred = (double) j / segment - 0.5;
            // A parabola, 0 at both ends of the segment and 1 in its middle, which hides the jump
            // from one segment to the next. At j = 7 of 12 it is about 0.972, so the sample 5
            // above comes out near 4.86.
            const double window = 1.0 - 4.0 * centred * centred;
            // With the sweep added, the read can reach back before sample 0, where the line is
            // silent; hence the floor at 0.
            const double replayed = std::max (0.0, start - j - sweepSamples);
            ASSERT_NEAR (io, window * replayed, 0.01) << t;
        }
    }
}

// A new delay while a segment plays: the segment fades out over 10 ms, and
// at the bottom one of the new length starts, its window rising from 0; a
// constant input shows the gain applied to each sample.
TEST (DelayLines, ReverseLineFadesItsSegmentOutBeforeOneOfANewLength)
{
    // All in samples at 48 kHz: 0.26 ms is 12.48, cut to 12, the new 5 ms is 240, and the 10 ms
    // fade is 480.
    const int before = 12, after = 240, fade = 480;
    ModulatingReverseDelayLine line;
    line.setSampleRate (48000.0f);
    line.setDelay (0.26f);
    line.forceCalcParams();
    const auto window = [] (int k, int n) {
        const double centred = (double) k / n - 0.5;
        return std::max (0.0, 1.0 - 4.0 * centred * centred);
    };
    // Past the first segment, which replays the silence before the input.
    const int changeAt = 5 * (before + 1) + 4;
    // Runs on for two whole segments of the new length after the fade, so the restart of the new
    // window is checked as well as its first pass.
    for (int t = 0; t < changeAt + fade + 2 * (after + 1); ++t)
    {
        // The change lands on t = 69, four samples into a segment and before that sample is
        // processed, so this sample is already the first one faded.
        if (t == changeAt)
        {
            line.setDelay (5.0f);
            line.calcDelay();
        }
        double io = 1.0, forward = 0.0;
        line.process (io, forward, 0.0f);
        if (t < before + 1)
            continue;
        // The old segments go on repeating every 13 samples during the fade, and the fade
        // multiplies their window. At t = 69 the window is about 0.889 and the fade factor
        // 479/480; at t = 548 the factor reaches 0, and the new window starts at 0 one sample
        // later.
        double expected = window (t % (before + 1), before);
        if (t >= changeAt && t < changeAt + fade)
            expected *= 1.0 - (double) (t - changeAt + 1) / fade;
        else if (t >= changeAt + fade)
            expected = window ((t - changeAt - fade) % (after + 1), after);
        ASSERT_NEAR (io, expected, 1.0e-5) << t;
    }
    EXPECT_EQ (line.getSegmentLength(), after);
}

namespace
{
// A line driven by random settings, including ones an owner must not send.
struct Torture
{
    // The change function sends new settings between blocks. The step function processes one
    // sample with two modulation values and returns the largest magnitude among its outputs, which
    // has to stay within the bound.
    const char* name;
    double bound;
    std::function<void (std::mt19937&)> change;
    std::function<double (double, float, float)> step;
};

float randomModulation (std::mt19937& random)
{
    const float special[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1.0e30f };
    // About one value in 200 is not finite or is huge. The rest go up to 1.5 either way, past the
    // 0 to 1 range, so the reads have to be limited even for ordinary numbers.
    if (random() % 200 == 0)
        return special[random() % 4];
    return std::uniform_real_distribution<float> (-1.5f, 1.5f) (random);
}

// Callers choose ranges wider than a valid setting, and about one value in 50 is NaN on top, so
// both out-of-range and unordered values reach the setters.
float pick (std::mt19937& random, float low, float high)
{
    if (random() % 50 == 0)
        return std::numeric_limits<float>::quiet_NaN();
    return std::uniform_real_distribution<float> (low, high) (random);
}

const float rates[] = { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f };

template <typename Line>
void changeModulated (Line& line, std::mt19937& random)
{
    // One draw decides among three exclusive actions, so about 3 blocks in 16 change the rate, the
    // maximum or the calculated state, and the others keep them and only move the delay and sweep.
    const auto action = random() % 16;
    if (action == 0)
        line.setSampleRate (rates[random() % 5]);
    else if (action == 1)
        line.setMaxDelay (pick (random, -50.0f, 2500.0f));
    else if (action == 2)
        line.calc();
    line.setDelay (pick (random, -100.0f, 3000.0f));
    line.setSweepWidth (pick (random, -10.0f, 300.0f));
    // About one block in eight jumps to the new settings. The others start a glide, often while an
    // earlier one is still under way, so reads are tested in the middle of a move.
    if (random() % 8 == 0)
        line.forceCalcParams();
    else
    {
        line.calcDelay();
        line.calcSweepWidth();
    }
}

// Both process forms of a millisecond line, all outputs checked.
template <typename Line>
Torture modulatedTorture (const char* name)
{
    auto line = std::make_shared<Line>();
    return { name, 1.0, [=] (std::mt19937& r) { changeModulated (*line, r); },
             [=] (double x, float m1, float m2) {
                 // The stereo and mono forms run in turn on the same line, so each step moves it
                 // on by two samples and the forms have to share its state correctly. The second
                 // call takes the modulation values the other way round.
                 double y = -x, o1 = 0.0, o2 = 0.0;
                 processMs (*line, x, y, o1, o2, m1, m2, m2);
                 double z = x, o = 0.0;
                 processMs (*line, z, o, m2, m1);
                 return std::max ({ std::abs (x), std::abs (y), std::abs (o1), std::abs (o2), std::abs (z), std::abs (o) });
             } };
}

std::vector<Torture> tortures()
{
    // The closures below capture these pointers by value, so a row's change and step work on one
    // shared object that outlives this function. The tap index is shared in the same way, because
    // change picks it and step reads it.
    auto sample = std::make_shared<SampleDelayF> (700);
    auto allpass = std::make_shared<ModDelayingAllpassFilterS>();
    auto fixed = std::make_shared<DelayLineS>();
    auto tapIndex = std::make_shared<int> (0);
    return {
        modulatedTorture<ModulatingDelayLine> ("modulated"),
        modulatedTorture<ModulatingReverseDelayLine> ("reverse"),
        modulatedTorture<ModulatingSmearingDelayLine> ("smearing"),
        modulatedTorture<ModulatingTapeDelayLine> ("tape"),
        { "sample delay", 1.0,
          [=] (std::mt19937& r) {
              // The rate change and the reset are drawn separately, so a reset can hit at any
              // stage of a glide, and the new delay often lies beyond the 700 given to the
              // constructor.
              if (r() % 16 == 0)
                  sample->setSampleRate (rates[r() % 5]);
              if (r() % 16 == 0)
                  sample->resetBuffer();
              sample->setDelay (pick (r, -10.0f, 1500.0f));
          },
          [=] (double x, float, float) {
              double y = -x;
              sample->process (x, y);
              double z = y;
              sample->process (z);
              return std::max ({ std::abs (x), std::abs (y), std::abs (z) });
          } },
        { "modulated all-pass", 1.0e3,
          [=] (std::mt19937& r) {
              // The depth is drawn from -100 to 5899 without regard to the size of 1 to 3000, so
              // it can be negative or larger than the line. Feedback can raise the output above
              // its input, hence the looser bound on this row.
              if (r() % 4 == 0)
                  allpass->setDelay (1 + (int) (r() % 3000), (int) (r() % 6000) - 100);
              allpass->setFeedback (std::uniform_real_distribution<float> (-0.9f, 0.9f) (r));
          },
          [=] (double x, float m1, float m2) {
              double y = -x;
              allpass->process (x, y, m1, m2);
              double z = y;
              allpass->process (z, m1);
              return std::max ({ std::abs (x), std::abs (y), std::abs (z) });
          } },
        { "fixed taps", 1.0,
          [=] (std::mt19937& r) {
              // The line size and the tap are drawn apart: taps run from -500 to 5499, so many are
              // negative or lie beyond the line.
              if (r() % 4 == 0)
                  fixed->setDelay ((int) (r() % 5000) - 10);
              *tapIndex = (int) (r() % 6000) - 500;
          },
          [=] (double x, float, float) {
              double y = -x, l = 0.0, r = 0.0, t = 0.0;
              fixed->process (x, y);
              fixed->getSample (*tapIndex, l, r);
              fixed->getSample (*tapIndex + 1, t);
              return std::max ({ std::abs (x), std::abs (y), std::abs (l), std::abs (r), std::abs (t) });
          } },
    };
}
} // namespace

TEST (DelayLines, ReadsStayInsideTheBufferUnderLongRandomModulation)
{
    // Run under AddressSanitizer too: any read or write outside a buffer stops it.
    for (const auto& line : tortures())
    {
        SCOPED_TRACE (line.name);
        // The generator restarts from the same seed for every line, so a failure in one row can be
        // repeated whatever the other rows draw.
        std::mt19937 random (2024);
        std::uniform_real_distribution<double> signal (-1.0, 1.0);
        for (int block = 0; block < 2000; ++block)
        {
            line.change (random);
            const int length = 1 + (int) (random() % 1024);
            for (int n = 0; n < length; ++n)
            {
                const double peak = line.step (signal (random), randomModulation (random), randomModulation (random));
                ASSERT_TRUE (std::isfinite (peak)) << "block " << block;
                ASSERT_LE (peak, line.bound) << "block " << block;
            }
        }
    }
}

TEST (DelayLines, ProcessingAndDelayChangesDoNotAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    DelayLineS fixed;
    fixed.setDelay (300);
    DelayingAllpassFilterS allpass;
    allpass.setDelay (200);
    allpass.setFeedback (0.5f);
    ModDelayingAllpassFilterS modAllpass;
    modAllpass.setDelay (400, 20);
    modAllpass.setFeedback (0.5f);
    ModulatingAllpassFilter firstOrder;
    ModulatingDelayLine modulated;
    ModulatingReverseDelayLine reverse;
    ModulatingSmearingDelayLine smearing;
    ModulatingTapeDelayLine tape;
    modulated.setSampleRate (48000.0f);
    reverse.setSampleRate (48000.0f);
    smearing.setSampleRate (48000.0f);
    tape.setSampleRate (48000.0f);
    // Run here so that the smearing and tape lines have their smoothers working in the counted
    // loop, not only their plain delay path.
    smearing.calc();
    tape.calc();
    SampleDelayF sample (500);
    sample.setSampleRate (48000.0f);
    sample.resetBuffer();

    // Set-up above is free to allocate. What is counted starts here, so nothing may be built or
    // sized between this line and the check after the loop.
    ScopedAllocationCounter counter;
    for (int n = 0; n < 20000; ++n)
    {
        if (n % 1000 == 0)
        {
            // Twenty changes, from 10 to 390 ms, one every 1000 samples. New ones therefore arrive
            // while earlier glides are still running.
            const float ms = 10.0f + (float) (n / 1000) * 20.0f;
            modulated.setDelay (ms);
            modulated.calcDelay();
            reverse.setDelay (ms);
            reverse.calcDelay();
            smearing.setDelay (ms);
            smearing.calcDelay();
            tape.setDelay (ms);
            tape.calcDelay();
            sample.setDelay (ms);
        }
        const float m = (float) std::sin (n * 0.01);
        double x = std::sin (n * 0.1), y = -x, o1 = 0.0, o2 = 0.0, t = 0.0;
        // The units form a chain: each one processes x and y in place and hands them to the next.
        // The first-order all-pass gets coefficients of at most 0.5 in size, which keeps its
        // recursion stable.
        fixed.process (x, y);
        fixed.getSample (17, t);
        allpass.process (x, y);
        modAllpass.process (x, y, m, -m);
        firstOrder.process (x, y, 0.2f, m * 0.5f);
        modulated.process (x, y, o1, o2, m, -m);
        reverse.process (x, y, o1, o2, m, -m);
        smearing.process (x, y, o1, o2, m, -m);
        tape.process (x, y, o1, o2, m, -m, m);
        sample.process (x, y);
    }
    EXPECT_EQ (counter.count(), 0);
}

namespace
{
// A rising ramp through a line: the delay in samples at every call, and
// whether the two channels agreed.
template <typename Line, typename Step>
std::vector<double> measuredDelays (Line& line, int samples, Step step)
{
    // Until the ramp has travelled through the line the output is 0 and the entry is just t, so
    // callers should look only at entries later than the longest delay they expect.
    std::vector<double> delays;
    for (int t = 0; t < samples; ++t)
    {
        double l = t, r = t, outL = 0.0, outR = 0.0;
        step (line, l, r, outL, outR);
        EXPECT_EQ (outL, outR) << t;
        delays.push_back (t - outL);
    }
    return delays;
}
} // namespace

TEST (DelayLines, TapeDelayIsLimitedToItsRange)
{
    // Without a call to setMaxDelay the upper limit is 2000 ms, so 5000 is stored as 2000, while
    // 250 passes unchanged. Zero and negative requests both end on the lower limit, which depends
    // on the rate; that is why the rate is set before the delay.
    struct Case
    {
        float rate;
        float ms;
        float stored;
    };
    // The shortest delay is 1 / rate, taken as milliseconds.
    for (const Case c : { Case { 48000.0f, 0.0f, 1.0f / 48000.0f }, Case { 96000.0f, -3.0f, 1.0f / 96000.0f },
                          Case { 48000.0f, 250.0f, 250.0f }, Case { 48000.0f, 5000.0f, 2000.0f } })
    {
        ModulatingTapeDelayLine tape;
        tape.setSampleRate (c.rate);
        tape.setDelay (c.ms);
        EXPECT_EQ (tape.getDelay(), c.stored) << c.rate << " " << c.ms;
    }
}

TEST (DelayLines, TapeWowBendsTheDelayByTwoPercent)
{
    for (const float wow : { 1.0f, -1.0f, 0.5f })
    {
        SCOPED_TRACE (wow);
        ModulatingTapeDelayLine tape;
        tape.setSampleRate (48000.0f);
        tape.setDelay (500.0f);
        tape.calc();
        tape.forceCalcParams();
        // Five seconds: the 1 Hz smoothing has settled.
        const auto delays = measuredDelays (tape, 5 * 48000, [wow] (auto& line, double& l, double& r, double& ol, double& orr) {
            line.process (l, r, ol, orr, 0.0f, 0.0f, wow);
        });
        // 500 ms is 24000 samples, so a wow of 1 ends at 24480, -1 at 23520 and 0.5 at 24240. Only
        // the last entry is checked, because the wow is smoothed and the earlier ones are still on
        // their way.
        EXPECT_NEAR (delays.back(), 24000.0 * (1.0 + 0.02 * (double) wow), 0.05);
    }
}

TEST (DelayLines, SmearingJittersWithinFivePercentWithoutWrapping)
{
    ModulatingSmearingDelayLine smearing;
    smearing.setSampleRate (48000.0f);
    smearing.setMaxDelay (1000.0f);
    smearing.setDelay (1000.0f);
    smearing.setSweepWidth (100.0f);
    smearing.calc();
    smearing.forceCalcParams();
    // Delay plus full sweep: 1100 ms, 52800 samples, wandering by the jitter.
    const auto delays = measuredDelays (smearing, 10 * 48000, [] (auto& line, double& l, double& r, double& ol, double& orr) {
        line.process (l, r, ol, orr, 1.0f, 1.0f);
    });
    double power = 0.0;
    // Starts past the longest possible read, 52800 samples plus 2400 of jitter, so each entry
    // comes from the ramp itself.
    for (size_t t = 60000; t < delays.size(); ++t)
    {
        const double jitter = delays[t] - 52800.0;
        // The limit is 5 % of the 1000 ms delay, without the sweep: 2400 samples. A read that
        // wrapped round the buffer would be off by far more than that.
        ASSERT_LE (std::abs (jitter), 0.05 * 48000.0) << t;
        power += jitter * jitter;
    }
    // Noise of deviation 0.5 x 5 % of 1000 ms through a 1 Hz one-pole keeps
    // (1 - p) / (1 + p) ~ pi / 48000 of its power: about 0.2 ms, 9.7 samples.
    EXPECT_NEAR (std::sqrt (power / (double) (delays.size() - 60000)), 9.7, 3.0);
}

TEST (DelayLines, SmearingAndTapeLinesKeepAWiderMargin)
{
    // Without a jitter smoother (no calc) the read is exact, so a read one
    // span back lands on the slot just written: span = max + sweep + 100 once
    // setMaxDelay ran, max + sweep + 10 from the constructor.
    struct Case
    {
        bool setMax;
        float maxDelay;
        float m;
        double expected;
    };
    // At 1000 Hz a millisecond is one sample. The first row reads 1000 + 2 x 100 = 1200 back,
    // exactly the span, and so shows no delay; the second stops at 1190, just inside. The third
    // reads 2000 + 110 = 2110, the constructor's span.
    for (const Case c : { Case { true, 1000.0f, 2.0f, 0.0 }, Case { true, 1000.0f, 1.9f, 1190.0 }, Case { false, 2000.0f, 1.1f, 0.0 } })
    {
        SCOPED_TRACE (::testing::Message() << c.maxDelay << " " << c.m);
        ModulatingSmearingDelayLine smearing;
        smearing.setSampleRate (1000.0f);
        if (c.setMax)
            smearing.setMaxDelay (c.maxDelay);
        smearing.setDelay (c.maxDelay);
        smearing.setSweepWidth (100.0f);
        smearing.forceCalcParams();
        const auto delays = measuredDelays (smearing, 3000, [&c] (auto& line, double& l, double& r, double& ol, double& orr) {
            line.process (l, r, ol, orr, c.m, c.m);
        });
        EXPECT_NEAR (delays.back(), c.expected, 1e-3);
    }
}

// A line whose sweep is held to 20 ms spans 4 + 20 + 10 ms: a wider width is
// held to 20, and a read one span back lands on the slot just written.
TEST (DelayLines, ALineSizedForASmallerSweepHoldsItsWidth)
{
    struct Case
    {
        float width, m;
        double expected;
    };
    // The width of 50 counts as 20 and gives 4 + 20 = 24, while 10 is kept and gives 14. In the
    // last row m = 1.5 stretches 20 to 30, and 4 + 30 is the whole span of 34.
    for (const Case c : { Case { 50.0f, 1.0f, 24.0 }, Case { 10.0f, 1.0f, 14.0 }, Case { 20.0f, 1.5f, 0.0 } })
    {
        SCOPED_TRACE (::testing::Message() << c.width << " " << c.m);
        ModulatingDelayLine line;
        line.setSampleRate (1000.0f);
        line.setMaxSweep (20.0f);
        line.setMaxDelay (4.0f);
        line.setDelay (4.0f);
        line.setSweepWidth (c.width);
        line.forceCalcParams();
        const auto delays = measuredDelays (line, 200, [&c] (auto& l, double& a, double& b, double& oa, double& ob) {
            l.process (a, b, oa, ob, c.m, c.m);
        });
        EXPECT_NEAR (delays.back(), c.expected, 1e-3);
    }
}

namespace
{
// A line that played noise and was reset gives what a line that never
// played gives: the old contents read as silence without being cleared.
template <typename Line>
void expectResetForgetsTheOldContents (const char* name)
{
    // The noise played first is longer than the 24000 samples of the 500 ms maximum. The input
    // outlasts the 300 ms delay, 14400 samples, so the comparison covers both the stretch where
    // old contents could show and the one where the new input comes back.
    const auto played = noise (30000, 7), input = noise (20000, 8);
    std::vector<double> outputs[2];
    for (int k = 0; k < 2; ++k)
    {
        Line line;
        line.setSampleRate (48000.0f);
        line.setMaxDelay (500.0f);
        line.setDelay (300.0f);
        line.setSweepWidth (2.0f);
        line.forceCalcParams();
        if (k == 0)
            for (size_t i = 0; i < played.size(); ++i)
            {
                double l = played[i], r = -played[i], outL = 0.0, outR = 0.0;
                processMs (line, l, r, outL, outR, 0.3f, 0.7f, 0.0f);
            }
        // Both lines are reset, so the noise played before is the only difference between them.
        line.resetBuffer();
        for (size_t i = 0; i < input.size(); ++i)
        {
            double l = input[i], r = 0.5 * input[i], outL = 0.0, outR = 0.0;
            processMs (line, l, r, outL, outR, 0.3f, 0.7f, 0.0f);
            outputs[k].insert (outputs[k].end(), { l, r, outL, outR });
        }
    }
    // Exact equality on purpose: even a faint remainder of the old contents would make the two
    // runs differ.
    EXPECT_EQ (outputs[0], outputs[1]) << name;
}
} // namespace

TEST (DelayLines, AResetReadsTheOldContentsAsSilence)
{
    expectResetForgetsTheOldContents<ModulatingDelayLine> ("modulated");
    expectResetForgetsTheOldContents<ModulatingTapeDelayLine> ("tape");
    expectResetForgetsTheOldContents<ModulatingReverseDelayLine> ("reverse");
}

// The reverb lines' runs (several samples at once) against their sample steps,
// bit for bit: runs that cross the buffer's end, one longer than the buffer,
// taps from the newest slot to the oldest, modulation beyond 0 .. 1.
TEST (DelayLines, ReverbLineRunsMatchTheirSampleSteps)
{
    const struct
    {
        // The second row starts at slot 5 of 7 and runs 4, so it crosses the end once; the third
        // goes round a 13-slot buffer more than twice. Tap 0 there stands for the oldest slot, and
        // the last row has a single slot, where newest and oldest are the same.
        int length, start, run, tap;
    } cases[] { { 7, 0, 7, 1 }, { 7, 5, 4, 7 }, { 13, 12, 30, 0 }, { 64, 10, 64, 33 }, { 1, 0, 5, 1 } };
    std::mt19937 random (3);
    std::uniform_real_distribution<double> sample (-1.0, 1.0);
    std::uniform_real_distribution<float> modulation (-0.25f, 1.25f);
    for (const auto& c : cases)
    {
        // Index 0 is driven by sample steps and index 1 by runs; up to that point both get exactly
        // the same calls.
        DelayLineS lines[2];
        DelayingAllpassFilterS allpasses[2];
        ModDelayingAllpassFilterS modulated[2];
        for (int k = 0; k < 2; ++k)
        {
            lines[k].setDelay (c.length);
            allpasses[k].setDelay (c.length);
            allpasses[k].setFeedback (0.6f);
            modulated[k].setDelay (c.length, c.length / 2);
            modulated[k].setFeedback (0.6f);
        }
        // Filled and moved to the start by sample steps on both.
        for (int i = 0; i < c.length + c.start; ++i)
        {
            const double x = sample (random);
            const float m = modulation (random);
            for (int k = 0; k < 2; ++k)
            {
                // Each unit overwrites its argument, so all three need their own copy of the
                // input.
                double a = x, b = x, d = x;
                lines[k].step<false> (a);
                allpasses[k].step<false> (b);
                modulated[k].step<false> (d, m);
            }
        }
        Signal x ((size_t) c.run), stepped[3], tapped ((size_t) c.run), ran[3] { x, x, x }, ranTaps ((size_t) c.run);
        std::vector<float> m ((size_t) c.run);
        for (int i = 0; i < c.run; ++i)
        {
            x[(size_t) i] = ran[0][(size_t) i] = ran[1][(size_t) i] = ran[2][(size_t) i] = sample (random);
            m[(size_t) i] = modulation (random);
        }
        // Has to follow the loop that fills x; the vectors built above hold only zeros.
        for (auto& s : stepped)
            s = x;
        for (int i = 0; i < c.run; ++i)
        {
            lines[0].step<false> (stepped[0][(size_t) i]);
            // Read after the step, so the tap counts from the sample just written. The run must
            // give the same values although it handles several samples at once, including taps on
            // slots that the same run has written.
            tapped[(size_t) i] = lines[0].sampleAt<false> (c.tap);
            allpasses[0].step<false> (stepped[1][(size_t) i]);
            modulated[0].step<false> (stepped[2][(size_t) i], m[(size_t) i]);
        }
        lines[1].run (ran[0].data(), c.run, c.tap, ranTaps.data());
        allpasses[1].run (ran[1].data(), c.run);
        modulated[1].run (ran[2].data(), m.data(), c.run);
        EXPECT_EQ (ran[0], stepped[0]) << "line " << c.length << ", from " << c.start << ", run " << c.run;
        EXPECT_EQ (ranTaps, tapped) << "tap " << c.tap;
        EXPECT_EQ (ran[1], stepped[1]) << "all-pass " << c.length;
        EXPECT_EQ (ran[2], stepped[2]) << "modulated all-pass " << c.length;
        // Both stand at the same place: the next sample step agrees too.
        double a = 0.5, b = 0.5;
        lines[0].step<false> (a);
        lines[1].step<false> (b);
        EXPECT_EQ (a, b);
        a = b = 0.5;
        modulated[0].step<false> (a, 0.3f);
        modulated[1].step<false> (b, 0.3f);
        EXPECT_EQ (a, b);
    }
}
