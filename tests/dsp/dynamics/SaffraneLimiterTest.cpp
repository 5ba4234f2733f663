/*
 * Feeds synthetic stereo signals through a look-ahead limiter and compares every output sample, or
 * its peak, with what the limiter's rules predict. Two helpers set its state: prepare takes the
 * on/off state at once, while switchTo starts a crossfade between the undelayed input and the
 * delayed, limited signal. Blocks are then processed in place, so tests that need the input later
 * copy it first. Expected values come from closed forms for simple signals and from
 * BruteForceLimiter, a sample-by-sample model, for complex ones.
 */
#include "support/dsp/SignalChecks.h"
#include "dsp/dynamics/SaffraneLimiter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace
{
// -0.1 dBFS in single precision.
const double ceilingLevel = (double) (float) std::pow (10.0, -0.1 / 20.0);

// Both channels must have the same length: processInBlocks reads the length from the left one and
// uses it for both.
struct Stereo
{
    std::vector<float> left, right;
};

// Calls leftAt and then rightAt for each index in rising order. Generators that share one random
// engine therefore draw in a fixed interleaved order, and a seeded run repeats exactly.
Stereo stereoOf (int n, const std::function<float (int)>& leftAt, const std::function<float (int)>& rightAt)
{
    Stereo s { std::vector<float> ((size_t) n), std::vector<float> ((size_t) n) };
    for (int i = 0; i < n; ++i)
    {
        s.left[(size_t) i] = leftAt (i);
        s.right[(size_t) i] = rightAt (i);
    }
    return s;
}

// Overwrites the signal in place. The last block is shortened to what is left: 5000 samples in
// blocks of 333 give fifteen full blocks and one of 5.
void processInBlocks (SaffraneLimiter& limiter, Stereo& s, int blockSize)
{
    const int n = (int) s.left.size();
    for (int start = 0; start < n; start += blockSize)
        limiter.process (s.left.data() + start, s.right.data() + start, std::min (blockSize, n - start));
}

// The processor's prepare sequence.
void prepare (SaffraneLimiter& limiter, float rate, bool on)
{
    // The rate comes first because the look-ahead length depends on it. Ending with
    // forceCalcParams instead of calc makes the on/off state hold from the first sample, with no
    // fade, which the tests that compare output from index 0 rely on.
    limiter.setSampleRate (rate);
    limiter.reset();
    limiter.setOnOff (on ? 1.0f : 0.0f);
    limiter.forceCalcParams();
}

// Unlike prepare this keeps the audio state and only requests the change through calc, so the
// following blocks carry the 25 ms fade.
void switchTo (SaffraneLimiter& limiter, bool on)
{
    limiter.setOnOff (on ? 1.0f : 0.0f);
    limiter.calc();
}
} // namespace

TEST (SaffraneLimiter, LatencyIsTheLookAheadLessOneSample)
{
    SaffraneLimiter limiter;
    // Before any rate is set the limiter reports the same latency as at 44100 Hz.
    EXPECT_EQ (limiter.getLatency(), 21);
    struct Case
    {
        float rate;
        int latency;
    };
    // The last three rates sit exactly on band edges and belong to the band above: 23025 Hz
    // already has a look-ahead of 12 samples, hence a latency of 11, where 22050 Hz has 11 and 10.
    for (const Case c : { Case { 22050.0f, 10 }, { 32000.0f, 11 }, { 44100.0f, 21 }, { 48000.0f, 23 },
                          { 88200.0f, 43 }, { 96000.0f, 47 }, { 176400.0f, 87 }, { 192000.0f, 95 },
                          { 23025.0f, 11 }, { 46000.0f, 23 }, { 184200.0f, 95 } })
    {
        limiter.setSampleRate (c.rate);
        EXPECT_EQ (limiter.getLatency(), c.latency) << c.rate;
    }
    // A rate that is no rate changes nothing.
    limiter.setSampleRate (0.0f);
    limiter.setSampleRate (std::numeric_limits<float>::quiet_NaN());
    // 95 is left over from 184200 Hz, the last valid rate of the loop.
    EXPECT_EQ (limiter.getLatency(), 95);
}

TEST (SaffraneLimiter, BelowFullScaleIsADelayScaledByTheCeiling)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        SaffraneLimiter limiter;
        prepare (limiter, rate, true);
        const int delay = limiter.getLatency();
        // Neither channel exceeds 0.8, so the gain stays at 1 and only the delay and the ceiling
        // factor remain. The right channel changes shape halfway to show that a jump below full
        // scale does not trigger any reduction.
        auto in = stereoOf (
            5000, [] (int i) { return 0.8f * std::sin (0.013f * (float) i); },
            [] (int i) { return i < 2500 ? 0.5f : -0.6f * std::cos (0.07f * (float) i); });
        auto out = in;
        processInBlocks (limiter, out, 333);
        for (int i = 0; i < 5000; ++i)
        {
            // The first samples are zero because the delay line starts empty after the reset.
            const double expectL = i < delay ? 0.0 : (double) in.left[(size_t) (i - delay)] * ceilingLevel;
            const double expectR = i < delay ? 0.0 : (double) in.right[(size_t) (i - delay)] * ceilingLevel;
            ASSERT_NEAR (out.left[(size_t) i], expectL, 1e-7) << i;
            ASSERT_NEAR (out.right[(size_t) i], expectR, 1e-7) << i;
        }
    }
}

// A peak of 2.0 then 1.9 on a long bed of 0.5. With the envelope settled on
// the bed, the follower's rules give the gain in closed form: the required
// level of the first peak is held over the look-ahead while the envelope
// rises towards it with the attack coefficient; the second peak's required
// level takes over for the one sample after the first has left the window,
// and the envelope then falls back to the bed with the 100 ms release.
TEST (SaffraneLimiter, GainAroundAPeakFollowsTheLookAheadEnvelope)
{
    const float rate = 44100.0f;
    const int lookahead = 22;
    // Chosen so that c to the power 23 is 1/101. The envelope keeps the share attack = 1 - c,
    // about 0.18, of its distance to the target at each step, so it covers some 82 percent of the
    // way per sample.
    const double c = std::exp (-std::log (101.0) / (lookahead + 1));
    const double attack = 1.0 - c;
    // The mean of c^2 to c^23 over the look-ahead. It weighs how much the envelope that is already
    // there counts when the required level is worked out.
    double averageFactor = 0.0;
    for (int k = 2; k <= lookahead + 1; ++k)
        averageFactor += std::pow (c, k) / lookahead;
    EXPECT_NEAR (attack, 0.18180731491165303, 1e-15);
    EXPECT_NEAR (averageFactor, 0.16534447037045935, 1e-15);
    const double release = std::exp (-1.0 / (0.1 * (double) rate));

    const double bed = 0.5, first = 2.0, second = 1.9;
    // Solves required * (1 - f) + envelope * f = peak for the required level, f being
    // averageFactor. A peak of 2.0 over an envelope of 0.5 asks for (2.0 - 0.0827) / 0.8347, about
    // 2.297. Once the envelope lies above the peak the quotient drops below the peak, and the max
    // keeps the peak itself.
    auto requiredFor = [&] (double peak, double envelopeBefore) {
        return std::max (peak, (peak - envelopeBefore * averageFactor) / (1.0 - averageFactor));
    };
    const double required = requiredFor (first, bed);
    // About 0.45 s. The envelope falls from about 2.3 below 1 after roughly 5700 samples, so the
    // gain is back at exactly 1 well before the end.
    const int after = 20000;
    std::vector<double> envelope ((size_t) after);
    // While the first peak is in the window the target is constant, so the distance to it shrinks
    // by the factor attack per sample: envelope[0] is 2.297 - 1.797 * 0.1818, about 1.970.
    for (int j = 0; j < lookahead; ++j)
        envelope[(size_t) j] = required + (bed - required) * std::pow (attack, j + 1);
    // When the second peak arrives the averaged envelope holds one raised value and 21 of the bed,
    // about 0.567. The second peak then requires about 2.164, less than the first one's 2.297, so
    // it stays hidden until the first has left the window.
    const double requiredSecond = requiredFor (second, (envelope[0] + (lookahead - 1) * bed) / lookahead);
    // The averaged envelope is about 2.28 here and above the new window maximum of 2.164, so this
    // step already uses the release coefficient.
    envelope[(size_t) lookahead] = envelope[(size_t) lookahead - 1] * release + (1.0 - release) * requiredSecond;
    for (int j = lookahead + 1; j < after; ++j)
        envelope[(size_t) j] = bed + (envelope[(size_t) lookahead] - bed) * std::pow (release, j - lookahead);

    SaffraneLimiter limiter;
    prepare (limiter, rate, true);
    // Starting from a zero envelope the bed asks for 0.5 / 0.8347, about 0.6, and that excess
    // decays only with the 100 ms release. Three seconds are thirty time constants, enough for the
    // closed form to start from exactly the bed.
    const int settle = 3 * (int) rate;
    auto inputAt = [&] (int i) { return i == settle ? first : i == settle + 1 ? second : bed; };
    auto signal = stereoOf (
        settle + after, [&] (int i) { return (float) inputAt (i); }, [&] (int i) { return (float) -inputAt (i); });
    processInBlocks (limiter, signal, 256);

    for (int j = 0; j < after; ++j)
    {
        // The gain follows the mean of the last 22 envelope values, not the newest one. Values
        // older than the first peak are still the bed.
        double sum = 0.0;
        for (int age = 0; age < lookahead; ++age)
            sum += j - age >= 0 ? envelope[(size_t) (j - age)] : bed;
        const double gain = std::min (1.0, lookahead / sum);
        // The output lags by 21 samples, so the peak at j = 0 leaves at j = 21, where the mean has
        // reached about 2.28: 2.0 / 2.28 * 0.9886 gives about 0.87. The cast to float matters for
        // 1.9, which single precision cannot hold exactly.
        const double expected = (double) (float) inputAt (settle + j - lookahead + 1) * gain * ceilingLevel;
        ASSERT_NEAR (signal.left[(size_t) (settle + j)], expected, expected * 2e-6) << j;
        ASSERT_NEAR (signal.right[(size_t) (settle + j)], -expected, expected * 2e-6) << j;
    }
    // The peaks themselves come out under the ceiling and the bed recovers.
    EXPECT_LE (signal.left[(size_t) (settle + lookahead - 1)], (float) ceilingLevel);
    EXPECT_FLOAT_EQ (signal.left.back(), (float) (bed * ceilingLevel));
}

// Checks only what must hold for any input: clean output, no sample above the ceiling and no
// allocation while processing.
TEST (SaffraneLimiter, CeilingHoldsOnHostileInput)
{
    struct Signal
    {
        const char* name;
        // Receives the engine from outside so that noise signals stay reproducible; the periodic
        // ones ignore it.
        std::function<float (int, std::mt19937&)> at;
    };
    const float huge = std::numeric_limits<float>::max();
    const std::vector<Signal> signals {
        { "impulses of 2 in silence", [] (int i, std::mt19937&) { return i % 997 == 0 ? 2.0f : 0.0f; } },
        { "impulses of 2 on a bed", [] (int i, std::mt19937&) { return i % 613 == 0 ? -2.0f : 0.9f; } },
        { "full-scale square", [] (int i, std::mt19937&) { return (i / 41) % 2 != 0 ? 1.0f : -1.0f; } },
        { "square bursts at +12 dB", [] (int i, std::mt19937&) { return ((i / 29) % 2 != 0 ? 4.0f : -4.0f) * ((i / 4000) % 2 != 0 ? 1.0f : 0.25f); } },
        { "white noise at +20 dB", [] (int, std::mt19937& rng) { return std::uniform_real_distribution<float> (-10.0f, 10.0f) (rng); } },
        { "extreme values", [huge] (int i, std::mt19937& rng) {
              // Apart from the largest float at every 5003rd sample, with alternating sign, the
              // magnitudes range up to 1e30 and their exponents down to -30.
              std::uniform_real_distribution<float> u (-1.0f, 1.0f);
              if (i % 5003 == 0)
                  return (i / 5003) % 2 != 0 ? huge : -huge;
              return u (rng) * std::pow (10.0f, 30.0f * u (rng));
          } },
        { "not finite", [] (int i, std::mt19937& rng) {
              // Index 0 is a NaN, so the limiter meets one while its state is still empty. Indices
              // divisible by both 101 and 103 give NaN, since that test comes first.
              if (i % 101 == 0)
                  return std::numeric_limits<float>::quiet_NaN();
              if (i % 103 == 0)
                  return -std::numeric_limits<float>::infinity();
              return std::uniform_real_distribution<float> (-3.0f, 3.0f) (rng);
          } },
    };
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        for (const auto& signal : signals)
        {
            SCOPED_TRACE (testing::Message() << signal.name << " at " << rate << " Hz");
            SaffraneLimiter limiter;
            prepare (limiter, rate, true);
            std::mt19937 rng (11);
            const int blockSize = rate > 50000.0f ? 4096 : 127;
            const int n = (int) rate * 2;
            // The right channel is at half level and 17 indices ahead, so its peaks fall on other
            // samples than those of the left and either channel may set the common gain.
            auto s = stereoOf (
                n, [&] (int i) { return signal.at (i, rng); }, [&] (int i) { return 0.5f * signal.at (i + 17, rng); });
            {
                // Built after the signal so that the vectors' own allocations are not counted.
                ScopedAllocationCounter counter; // counts nothing in sanitizer builds
                processInBlocks (limiter, s, blockSize);
                ASSERT_EQ (counter.count(), 0);
            }
            for (const auto* channel : { &s.left, &s.right })
            {
                // This has to come before the peak search: std::max (highest, NaN) returns
                // highest, so the loop below would pass over a NaN.
                ASSERT_EQ (firstUncleanSample (*channel), -1);
                float highest = 0.0f;
                for (float x : *channel)
                    highest = std::max (highest, std::abs (x));
                EXPECT_LE (highest, (float) ceilingLevel);
            }
        }
}

// The same buffer runs through on, off and on again. Its 20000 samples outlast the 1200 of a fade
// at 48000 Hz, so both fades complete.
TEST (SaffraneLimiter, SilenceInGivesSilenceOut)
{
    SaffraneLimiter limiter;
    prepare (limiter, 48000.0f, true);
    auto s = stereoOf (
        20000, [] (int) { return 0.0f; }, [] (int) { return 0.0f; });
    processInBlocks (limiter, s, 1);
    switchTo (limiter, false);
    processInBlocks (limiter, s, 4096);
    switchTo (limiter, true);
    processInBlocks (limiter, s, 100);
    for (const auto* channel : { &s.left, &s.right })
        EXPECT_EQ (*std::max_element (channel->begin(), channel->end()), 0.0f);
}

TEST (SaffraneLimiter, OffLeavesBlocksUntouched)
{
    SaffraneLimiter limiter;
    prepare (limiter, 44100.0f, false);
    // The right channel climbs to 999, far above the ceiling, so any limiting or delay would show
    // in the exact comparison.
    auto in = stereoOf (
        1000, [] (int i) { return 3.0f * std::sin ((float) i); }, [] (int i) { return (float) i; });
    auto out = in;
    processInBlocks (limiter, out, 64);
    EXPECT_EQ (out.left, in.left);
    EXPECT_EQ (out.right, in.right);
}

// Switching off fades from the delayed limited signal to the undelayed input
// over 25 ms; the fade lands exactly on the input and the limiter then stops,
// at rates where the summed steps would miss the end by a hair.
TEST (SaffraneLimiter, SwitchOffFadesToTheInputThenStops)
{
    struct Case
    {
        float rate;
        // 25 ms in whole samples, rounded down: 44100 * 0.025 = 1102.5 gives 1102.
        int fadeLength;
    };
    for (const Case c : { Case { 44100.0f, 1102 }, { 48000.0f, 1200 }, { 96000.0f, 2400 }, { 192000.0f, 4800 } })
    {
        SCOPED_TRACE (c.rate);
        SaffraneLimiter limiter;
        prepare (limiter, c.rate, true);
        // 1000 samples fill the delay line at each of these rates. With constant input the delayed
        // and undelayed signals then differ only by the ceiling factor, which keeps the expected
        // fade simple.
        auto warm = stereoOf (
            1000, [] (int) { return 0.5f; }, [] (int) { return -0.25f; });
        processInBlocks (limiter, warm, 1000);

        switchTo (limiter, false);
        const int blockSize = 256;
        // Rounded up to whole blocks, so the buffer also covers samples behind the fade's end:
        // 1102 samples need 5 blocks, 1280 samples.
        const int fadeBlocks = (c.fadeLength + blockSize - 1) / blockSize;
        auto fade = stereoOf (
            fadeBlocks * blockSize, [] (int) { return 0.5f; }, [] (int) { return -0.25f; });
        processInBlocks (limiter, fade, blockSize);
        for (int i = 0; i < fadeBlocks * blockSize; ++i)
        {
            // The limited signal's share. The first sample has already moved one step, so the
            // share reaches 0 at index fadeLength - 1 and not one later.
            const double share = i < c.fadeLength ? 1.0 - (i + 1.0) / c.fadeLength : 0.0;
            ASSERT_NEAR (fade.left[(size_t) i], 0.5 * (share * ceilingLevel + 1.0 - share), 1e-7) << i;
            ASSERT_NEAR (fade.right[(size_t) i], -0.25 * (share * ceilingLevel + 1.0 - share), 1e-7) << i;
        }
        // Exact on purpose: on its last sample the fade must give the input itself, not a sum that
        // only comes close.
        EXPECT_EQ (fade.left[(size_t) c.fadeLength - 1], 0.5f);

        auto after = stereoOf (
            500, [] (int i) { return 5.0f * std::sin (0.3f * (float) i); }, [] (int i) { return (float) i * 1e-3f; });
        auto out = after;
        processInBlocks (limiter, out, 100);
        EXPECT_EQ (out.left, after.left);
        EXPECT_EQ (out.right, after.right);
    }
}

// Switching on clears the delay, so the limited share starts from silence;
// switching back in the middle of a fade restarts it from where it stood,
// with a full-length step.
TEST (SaffraneLimiter, SwitchingOnFadesInAndReversesMidFade)
{
    const int fadeLength = 1200;
    SaffraneLimiter limiter;
    prepare (limiter, 48000.0f, false);
    const int delay = limiter.getLatency();

    switchTo (limiter, true);
    auto on = stereoOf (
        3000, [] (int) { return 0.5f; }, [] (int) { return 0.5f; });
    processInBlocks (limiter, on, 128);
    for (int i = 0; i < 3000; ++i)
    {
        // During the first 23 samples the limited part is zero while its share grows, so the
        // output sinks to 0.5 * (1 - 23/1200), about 0.490, before the delayed signal arrives.
        const double share = std::min (1.0, (i + 1.0) / fadeLength);
        const double limited = i < delay ? 0.0 : 0.5 * ceilingLevel;
        ASSERT_NEAR (on.left[(size_t) i], share * limited + (1.0 - share) * 0.5, 1e-7) << i;
    }

    switchTo (limiter, false);
    // 600 samples are half of the fade, which leaves the limited share at 0.5 when the next switch
    // comes.
    auto half = stereoOf (
        600, [] (int) { return 0.5f; }, [] (int) { return 0.5f; });
    processInBlocks (limiter, half, 600);
    EXPECT_NEAR (half.left.back(), 0.5 * (0.5 * ceilingLevel + 0.5), 1e-7);

    switchTo (limiter, true);
    auto back = stereoOf (
        1300, [] (int) { return 0.5f; }, [] (int) { return 0.5f; });
    processInBlocks (limiter, back, 1300);
    for (int i = 0; i < 1300; ++i)
    {
        // The remaining half is spread over the full 1200 samples, so the share is 0.75 at index
        // 599 and 1 at index 1199. The delay was cleared again, so at first only the input's share
        // is heard, about 0.25.
        const double share = std::min (1.0, 0.5 + 0.5 * (i + 1.0) / fadeLength);
        const double limited = i < delay ? 0.0 : 0.5 * ceilingLevel;
        ASSERT_NEAR (back.left[(size_t) i], share * limited + (1.0 - share) * 0.5, 1e-7) << i;
    }
}

// Host automation toggles the limiter from another thread while the audio
// thread runs: every block stays clean and the last request wins.
TEST (SaffraneLimiter, OnOffRequestsFromAnotherThread)
{
    SaffraneLimiter limiter;
    prepare (limiter, 48000.0f, false);
    std::atomic<bool> done { false };
    std::thread automation ([&] {
        for (int k = 0; k < 2000; ++k)
        {
            switchTo (limiter, k % 2 == 0);
            std::this_thread::yield();
        }
        // The loop ends on a request for off (k = 1999), so this one decides the final state. The
        // flag is raised only afterwards, which lets the audio loop count blocks that surely
        // follow it.
        switchTo (limiter, true);
        done = true;
    });
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-4.0f, 4.0f);
    std::vector<float> left (64), right (64);
    // Runs on until 200 blocks have followed the last request.
    int blocksAfterLast = 0;
    while (blocksAfterLast < 200)
    {
        // Read before the block is processed, so each counted block starts after the last request.
        // 200 blocks are 12800 samples, more than ten times the fade of 1200.
        if (done.load())
            ++blocksAfterLast;
        for (int i = 0; i < 64; ++i)
            left[(size_t) i] = right[(size_t) i] = u (rng);
        limiter.process (left.data(), right.data(), 64);
        ASSERT_EQ (firstUncleanSample (left), -1);
        ASSERT_EQ (firstUncleanSample (right), -1);
    }
    automation.join();
    // 200 blocks after the last request: the fade in has finished.
    for (float x : left)
        EXPECT_LE (std::abs (x), (float) ceilingLevel);
}

namespace
{
// The limiter as first written: the window maximum searched and the envelope
// re-summed (newest first) at every sample. What the running forms must
// reproduce bit for bit.
struct BruteForceLimiter
{
    explicit BruteForceLimiter (double rate)
    {
        // upper_bound puts a rate equal to a bound into the next band, which is why there is one
        // more length than bounds: 44100 lies above two of them and takes lengths[2] = 22.
        const double bounds[] = { 23025, 34050, 46000, 68000, 92000, 136200, 184200 };
        const int lengths[] = { 11, 12, 22, 24, 44, 48, 88, 96 };
        length = lengths[std::upper_bound (std::begin (bounds), std::end (bounds), rate) - std::begin (bounds)];
        const double c = std::exp (-std::log (101.0) / (double) (length + 1));
        attack = 1.0 - c;
        // The powers are built by repeated multiplication, not std::pow. The test compares for
        // equality, so the rounding of each operation counts.
        double power = c, sum = 0.0;
        for (int k = 2; k <= length + 1; ++k)
        {
            power *= c;
            sum += power;
        }
        averageFactor = sum / (double) length;
        // Passes through float because the limiter receives its rate as one.
        release = std::exp (-1.0 / (0.1 * (double) (float) rate));
        input.assign ((size_t) length, { 0.0, 0.0 });
        required.assign ((size_t) length, 0.0);
        envelopes.assign ((size_t) length, 0.0);
    }

    // Newest first: shifts the values one place older.
    template <typename T>
    static void push (std::vector<T>& v, T x)
    {
        // Source and destination overlap, so the copy has to run from the back; a forward copy
        // would spread the front value over the whole vector. The oldest value drops out.
        std::copy_backward (v.begin(), v.end() - 1, v.end());
        v.front() = x;
    }

    // Replaces one stereo sample with the limited one from length - 1 calls earlier. The order
    // matters: the required level uses the averaged envelope of the previous call, which is
    // renewed only further down.
    void process (float& left, float& right)
    {
        const float xL = std::isfinite (left) ? left : 0.0f, xR = std::isfinite (right) ? right : 0.0f;
        push (input, std::pair<double, double> { xL, xR });
        // One level for both channels, so they share the gain. The tiny offset keeps the envelope
        // above zero in silence, where 1 / envelope would otherwise divide by zero.
        const double peak = std::max (std::abs ((double) xL), std::abs ((double) xR)) + 1e-20;
        push (required, std::max (peak, (peak - envelope * averageFactor) * (1.0 / (1.0 - averageFactor))));
        const double windowMax = *std::max_element (required.begin(), required.end());
        // The averaged envelope, not the newest entry of envelopes, decides between attack and
        // release.
        const double k = envelope < windowMax ? attack : release;
        push (envelopes, envelopes.front() * k + (1.0 - k) * windowMax);
        double sum = 0.0;
        for (int age = 0; age < length; ++age)
            sum += envelopes[(size_t) age];
        envelope = sum * (1.0 / (double) length);
        const double gain = std::min (1.0, 1.0 / envelope);
        const auto out = input[(size_t) length - 1];
        // The averaged gain alone does not bound the product, so the clamp enforces the ceiling.
        left = (float) std::clamp (out.first * gain * ceilingLevel, -ceilingLevel, ceilingLevel);
        right = (float) std::clamp (out.second * gain * ceilingLevel, -ceilingLevel, ceilingLevel);
    }

    int length;
    // envelope is the mean of envelopes, carried from one sample to the next.
    double attack, release, averageFactor, envelope = 0.0;
    std::vector<std::pair<double, double>> input;
    std::vector<double> required, envelopes;
};
} // namespace

TEST (SaffraneLimiter, MatchesTheBruteForceWindowBitForBit)
{
    // Bursts of each kind between stretches of silence, so the window sees
    // constant, rising, falling and random levels, attacks and releases.
    const std::function<float (int, double)> kinds[] = {
        [] (int i, double) { return (float) ((i * 2654435761u) % 4001) / 1000.0f - 2.0f; },
        [] (int i, double fs) { return 1.6f * (float) std::sin (2.0 * M_PI * 440.0 * i / fs); },
        [] (int i, double fs) { return (float) std::fmod (3.0 * i / fs * 50.0, 3.0) - 0.5f; },
        [] (int, double) { return 1.5f; },
        [] (int i, double fs) { return 0.9f * (float) std::sin (2.0 * M_PI * 97.0 * i / fs); },
    };
    // Look-aheads from 11 to 96 samples, in blocks of 100: no multiple of
    // the limiter's 32-sample chunks.
    for (double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        // The gap is as long as the release's 100 ms time constant. The envelope falls only to
        // roughly 37 percent in it, so each later burst meets a release still under way.
        const int burst = (int) (rate * 0.15), gap = (int) (rate * 0.1);
        auto s = stereoOf ((int) std::size (kinds) * (burst + gap), [&] (int i) {
            const int slot = i / (burst + gap), at = i % (burst + gap);
            return at < burst ? kinds[slot] (at, rate) : 0.0f;
        }, [&] (int i) {
            // The right channel plays the next kind at the same time, wrapping round after the
            // last, so that the louder channel changes within a burst.
            const int slot = i / (burst + gap), at = i % (burst + gap);
            return at < burst ? 0.7f * kinds[(slot + 1) % std::size (kinds)] (at + 17, rate) : 0.0f;
        });
        auto expected = s;
        BruteForceLimiter reference (rate);
        for (size_t i = 0; i < expected.left.size(); ++i)
            reference.process (expected.left[i], expected.right[i]);

        SaffraneLimiter limiter;
        prepare (limiter, (float) rate, true);
        processInBlocks (limiter, s, 100);
        // Counts every differing sample but prints only the first five, so a broken build does not
        // flood the log.
        int mismatches = 0;
        for (size_t i = 0; i < s.left.size(); ++i)
            if (s.left[i] != expected.left[i] || s.right[i] != expected.right[i])
                if (mismatches++ < 5)
                    ADD_FAILURE() << rate << " Hz, sample " << i << ": " << s.left[i] << " " << expected.left[i] << ", "
                                  << s.right[i] << " " << expected.right[i];
        EXPECT_EQ (mismatches, 0) << rate;
    }
}
