/*
 * Checks the crossover filter against its analogue prototype, from impulse responses taken in
 * uneven blocks. High-pass and low-pass halves are measured singly and then as a pair whose sum
 * must be flat. A filter is configured through its setters and then calc, which makes the new
 * design count; once audio has run, the change glides in over a fixed number of samples unless
 * settle ends it. The last tests sweep the frequency, move it from a second thread during
 * processing, and ask for a crossover above Nyquist.
 */
#include "support/dsp/FilterResponse.h"

#include "dsp/core/ValueGlide.h"
#include "dsp/filters/LinkwitzRiley4th.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// One cycle is 4649 samples. It mixes a single sample, odd lengths and a large block, so state
// lost at a block edge would show in the response.
const int blockSizes[] = { 1, 37, 512, 4096, 3 };

// calc has to come last, because the setters by themselves leave the sound unchanged.
void prepare (LinkwitzRiley4th& filter, bool lowPass, float hz, float rate)
{
    filter.setSampleRate (rate);
    filter.reset();
    filter.setMode (lowPass);
    filter.setFreq (hz);
    filter.calc();
}

// The impulse response as a host would produce it: blocks of uneven sizes.
std::vector<double> impulseInBlocks (LinkwitzRiley4th& filter, int length)
{
    // A single 1 followed by zeros: the resize fills only the new elements.
    std::vector<float> buffer { 1.0f };
    buffer.resize ((size_t) length, 0.0f);
    for (int done = 0, k = 0; done < length; ++k)
    {
        // The last block is cut to what is left, so the buffer is never overrun.
        const int n = std::min (blockSizes[k % 5], length - done);
        filter.process (buffer.data() + done, n);
        done += n;
    }
    return { buffer.begin(), buffer.end() };
}

// Fourth-order analogue Linkwitz-Riley (a squared Butterworth) at the
// frequency the bilinear transform maps w to, the crossover pre-warped.
std::complex<double> prototype (bool lowPass, double hz, double crossover, double rate)
{
    // The tangents undo the bilinear transform's frequency warping, scaled so that s = j at the
    // crossover. There the Butterworth section is 1 / (j sqrt 2) for the low-pass and -1 / (j sqrt
    // 2) for the high-pass. Squared, both are -0.5: half amplitude and equal phase, which is why
    // the halves add up to unity without inverting one.
    const std::complex<double> s (0.0, std::tan (M_PI * hz / rate) / std::tan (M_PI * crossover / rate));
    const std::complex<double> butterworth = (lowPass ? 1.0 : s * s) / (s * s + M_SQRT2 * s + 1.0);
    return butterworth * butterworth;
}

// Sixty periods of the crossover, since a lower one rings longer, plus a fixed margin for high
// ones. 80 Hz at 44.1 kHz gives 33075 + 256 = 33331 samples, 8 kHz only 586.
int lengthFor (float crossover, float rate)
{
    return (int) (60.0f * rate / crossover) + 256;
}
} // namespace

TEST (LinkwitzRiley4th, EachHalfMatchesItsAnaloguePrototype)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
        for (float crossover : { 80.0f, 872.0f, 8000.0f })
            for (bool lowPass : { false, true })
            {
                LinkwitzRiley4th filter;
                prepare (filter, lowPass, crossover, rate);
                const auto h = impulseInBlocks (filter, lengthFor (crossover, rate));
                const std::string where = std::string (lowPass ? "low" : "high") + "-pass "
                                          + std::to_string (crossover) + " Hz at " + std::to_string (rate);
                for (double hz : filter_response::spacedBy (1.25, 20.0, 20000.0))
                {
                    const auto expected = prototype (lowPass, hz, crossover, rate);
                    const auto measured = filter_response::at (h, hz, rate);
                    // The distance between complex values covers phase too, which the decibel
                    // check below would miss.
                    EXPECT_LT (std::abs (measured - expected), 2e-3) << where << ", " << hz << " Hz";
                    // Decibels are compared only down to -20 dB. Deeper in the stopband a tiny
                    // absolute error becomes a large one in decibels.
                    if (std::abs (expected) > 0.1)
                    {
                        EXPECT_NEAR (filter_response::dB (std::abs (measured)), filter_response::dB (std::abs (expected)), 0.03)
                            << where << ", " << hz << " Hz";
                    }
                }
                // The crossover need not fall on the frequency grid, so its half amplitude is
                // checked separately.
                EXPECT_NEAR (std::abs (filter_response::at (h, crossover, rate)), 0.5, 1e-3) << where;
            }
}

TEST (LinkwitzRiley4th, SplitPairSumsFlat)
{
    // As the container splits: line 1 through the high-pass, line 2 through
    // the low-pass (both fed the same signal here), the two outputs added.
    struct Case
    {
        float rate;
        double toleranceDb;
    };
    for (auto c : { Case { 44100.0f, 0.05 }, Case { 48000.0f, 0.05 }, Case { 96000.0f, 0.05 }, Case { 192000.0f, 0.1 } })
        for (float crossover : { 80.0f, 200.0f, 872.0f, 3000.0f, 8000.0f })
        {
            LinkwitzRiley4th high, low;
            prepare (high, false, crossover, c.rate);
            prepare (low, true, crossover, c.rate);
            const int length = lengthFor (crossover, c.rate);
            std::vector<float> left { 1.0f };
            left.resize ((size_t) length, 0.0f);
            // Four copies of the same impulse: two channels for each half of the split.
            std::vector<float> right = left, lineLeft = left, lineRight = left;
            for (int done = 0, k = 0; done < length; ++k)
            {
                // Both halves get the same block boundaries, as they would when sharing a host's
                // buffer.
                const int n = std::min (blockSizes[k % 5], length - done);
                high.process (left.data() + done, right.data() + done, n);
                low.process (lineLeft.data() + done, lineRight.data() + done, n);
                done += n;
            }
            std::vector<double> sumLeft ((size_t) length), sumRight ((size_t) length);
            for (size_t i = 0; i < (size_t) length; ++i)
            {
                // Added in double, so the sum brings in no float rounding of its own.
                sumLeft[i] = (double) left[i] + (double) lineLeft[i];
                sumRight[i] = (double) right[i] + (double) lineRight[i];
            }
            // With the channels proved identical, measuring the left one is enough.
            ASSERT_EQ (sumLeft, sumRight);
            for (double hz : filter_response::spacedBy (1.1, 20.0, 20000.0))
                EXPECT_NEAR (filter_response::dB (std::abs (filter_response::at (sumLeft, hz, c.rate))), 0.0, c.toleranceDb)
                    << crossover << " Hz split at " << c.rate << ", " << hz << " Hz";
        }
}

TEST (LinkwitzRiley4th, NewFilterIsSilentUntilCalcThenA4040HertzHighPass)
{
    LinkwitzRiley4th filter;
    EXPECT_EQ (filter.getFreq(), 4040.0f);
    EXPECT_STREQ (filter.getName(), "LinkwitzRiley4th");
    float block[] = { 1.0f, -1.0f, 0.5f, 0.25f };
    // Before the first calc the output is exact silence, not the dry input.
    filter.process (block, 4);
    for (float v : block)
        EXPECT_EQ (v, 0.0f);

    // Clears anything the silent block may have left in the histories, so that h starts from rest.
    filter.resetBuffer();
    filter.calc();
    const auto h = impulseInBlocks (filter, 4000);
    // Three points identify a high-pass at 4040 Hz: half amplitude at the crossover, next to
    // nothing far below it, and unity at 22050 Hz, which is Nyquist.
    EXPECT_NEAR (std::abs (filter_response::at (h, 4040.0, 44100.0)), 0.5, 1e-3);
    EXPECT_LT (std::abs (filter_response::at (h, 100.0, 44100.0)), 1e-4);
    EXPECT_NEAR (std::abs (filter_response::at (h, 22050.0, 44100.0)), 1.0, 1e-4);

    // Setters alone change nothing; resetCoeffs silences again.
    filter.resetBuffer();
    filter.setMode (true);
    filter.setFreq (1000.0f);
    // Exact equality with h: mode and frequency are stored, yet the old design goes on running.
    // getFreq already reports the stored value, so it does not tell what is being heard.
    const auto unchanged = impulseInBlocks (filter, 4000);
    EXPECT_EQ (unchanged, h);
    EXPECT_EQ (filter.getFreq(), 1000.0f);
    filter.resetCoeffs();
    float loud[] = { 1.0f, 1.0f, 1.0f };
    filter.process (loud, 3);
    for (float v : loud)
        EXPECT_EQ (v, 0.0f);
}

// A new frequency glides: the coefficients reach the new design exactly at
// the glide's last sample, not one sample sooner; settled, at once.
TEST (LinkwitzRiley4th, ANewFrequencyGlidesThereOverTheGlidesLength)
{
    for (float rate : { 44100.0f, 192000.0f })
        for (bool lowPass : { false, true })
        {
            // Designed at 8 kHz from the start, with nothing to glide from: its response is the
            // target the moved filter has to reach.
            LinkwitzRiley4th fresh;
            prepare (fresh, lowPass, 8000.0f, rate);
            const auto designed = impulseInBlocks (fresh, 2000);
            const int glide = ValueGlide<float>::lengthAt (rate);

            // Zeros through the glide leave the state at rest.
            const auto after = [&] (int zeros, bool settle) {
                LinkwitzRiley4th moved;
                prepare (moved, lowPass, 872.0f, rate);
                float start = 0.0f;
                // Puts the filter to use at 872 Hz before the move, so that the change is a glide.
                // The sample is zero, so no ringing is left behind.
                moved.process (&start, 1);
                moved.setFreq (8000.0f);
                moved.calc();
                if (settle)
                    moved.settle();
                // At least one element, though with zeros = 0 the buffer is not processed at all.
                std::vector<float> silence ((size_t) std::max (zeros, 1), 0.0f);
                if (zeros > 0)
                    moved.process (silence.data(), zeros);
                return impulseInBlocks (moved, 2000);
            };
            // The impulse falls on the sample after the zeros. After glide - 1 of them it meets
            // the glide's last step, with the final coefficients; after glide - 2 it comes one
            // step early and the response has to differ. With settle no zeros are needed.
            EXPECT_EQ (after (glide - 1, false), designed) << rate;
            EXPECT_NE (after (glide - 2, false), designed) << rate;
            EXPECT_EQ (after (0, true), designed) << rate;
        }
}

TEST (LinkwitzRiley4th, StereoChannelsAreIndependentCopiesOfMono)
{
    LinkwitzRiley4th mono, stereo;
    prepare (mono, true, 500.0f, 48000.0f);
    prepare (stereo, true, 500.0f, 48000.0f);
    // Right is fed silence beside a busy left. It must stay exactly zero, which rules out any leak
    // between the channels.
    std::vector<float> m (300), l (300), r (300, 0.0f);
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = l[i] = (float) std::sin (0.05 * (double) i);
    mono.process (m.data(), 300);
    stereo.process (l.data(), r.data(), 300);
    EXPECT_EQ (l, m);
    for (float v : r)
        EXPECT_EQ (v, 0.0f);
}

TEST (LinkwitzRiley4th, SweepsStayCleanAndSilenceDecaysToZero)
{
    for (float rate : { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f })
        for (bool lowPass : { false, true })
        {
            LinkwitzRiley4th filter;
            prepare (filter, lowPass, 872.0f, rate);
            std::vector<float> left (4096, 0.0f), right (4096, 0.0f);

            // Starts after the buffers are made, so it covers the filter's work, retuning through
            // calc included.
            ScopedAllocationCounter allocations;
            filter.process (left.data(), right.data(), 4096);
            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_TRUE (left[i] == 0.0f && right[i] == 0.0f) << "silence in, silence out";

            // The frequency rises by equal ratios: step 0 gives 80 Hz, step 100 gives 800 Hz and
            // step 200 gives 8 kHz.
            for (int step = 0; step <= 200; ++step)
            {
                // The container's whole range, 80 Hz to 8 kHz, swept per block.
                filter.setFreq (80.0f * std::pow (100.0f, (float) step / 200.0f));
                filter.calc();
                for (size_t i = 0; i < 256; ++i)
                {
                    // Every block starts its sine only one sample later than the block before did,
                    // so the signal also jumps at each block edge while the frequency moves.
                    left[i] = (float) std::sin (0.9 * (double) (i + (size_t) step));
                    right[i] = (i % 2 == 0) ? 1.0f : -1.0f;
                }
                filter.process (left.data(), right.data(), 256);
                // The inputs stay within 1, so the bound of 4 allows for overshoot from retuning
                // but catches a filter that starts to run away.
                for (size_t i = 0; i < 256; ++i)
                    ASSERT_TRUE (filter_response::isClean (left[i]) && filter_response::isClean (right[i])
                                 && std::abs (left[i]) < 4.0f && std::abs (right[i]) < 4.0f)
                        << rate << " step " << step;
            }
            // The decay is judged at the lowest crossover, where ringing lasts longest.
            filter.setFreq (80.0f);
            filter.calc();
            // The division is done first, in whole blocks: 44100 / 1024 = 43, doubled to 86
            // blocks, or just under two seconds of silence.
            for (int block = 0; block < (int) rate / 1024 * 2; ++block)
            {
                // Refilled each time, because process has overwritten the buffers with its output.
                std::fill (left.begin(), left.end(), 0.0f);
                std::fill (right.begin(), right.end(), 0.0f);
                filter.process (left.data(), right.data(), 1024);
                for (size_t i = 0; i < 1024; ++i)
                    ASSERT_TRUE (filter_response::isClean (left[i]) && filter_response::isClean (right[i])) << rate;
            }
            // The guard leaves at most a dead-band remainder far below audibility.
            EXPECT_LT (std::abs (left[1023]), 1e-30f) << rate;
            EXPECT_LT (std::abs (right[1023]), 1e-30f) << rate;
            if (ScopedAllocationCounter::isAvailable())
            {
                EXPECT_EQ (allocations.count(), 0);
            }
        }
}

TEST (LinkwitzRiley4th, CrossoverMovedFromAnotherThreadNeverUpsetsTheAudio)
{
    LinkwitzRiley4th filter;
    prepare (filter, false, 872.0f, 44100.0f);
    // Atomic because the main thread writes it while the other one polls it.
    std::atomic<bool> done { false };
    // Retunes without pause, so calc can fall at any point of a block being processed. The filter
    // is fully prepared before this thread starts.
    std::thread parameters ([&]
                            {
                                for (int i = 0; ! done.load(); ++i)
                                {
                                    filter.setFreq (i % 2 == 0 ? 850.0f : 900.0f);
                                    filter.calc();
                                }
                            });
    std::vector<float> left (64), right (64);
    // Results are gathered in a flag instead of asserted in the loop. An ASSERT would return with
    // the thread still joinable, and destroying such a thread ends the program.
    bool clean = true;
    for (int block = 0; block < 20000 && clean; ++block)
    {
        // The sine runs on across blocks, so the input has no steps of its own that could be
        // mistaken for a disturbance.
        for (size_t i = 0; i < 64; ++i)
            left[i] = right[i] = (float) std::sin (0.37 * (double) (i + 64 * (size_t) block));
        filter.process (left.data(), right.data(), 64);
        // Both channels carry the same input. If one of them ran a sample with other coefficients
        // than its partner, they would no longer be equal.
        for (size_t i = 0; i < 64; ++i)
            clean = clean && std::isfinite (left[i]) && std::abs (left[i]) < 4.0f && left[i] == right[i];
    }
    // Has to be set before join, which would otherwise wait for ever on a loop that does not end.
    done = true;
    parameters.join();
    EXPECT_TRUE (clean);
}

TEST (LinkwitzRiley4th, ATopSplitPastNyquistStaysBelowIt)
{
    // The container's top split, 8 kHz, at host rates of 8 and 11.025 kHz is
    // designed at 0.45 of the rate: the output is clean and bounded.
    for (float rate : { 8000.0f, 11025.0f })
        for (bool lowPass : { false, true })
        {
            LinkwitzRiley4th filter, reference;
            prepare (filter, lowPass, 8000.0f, rate);
            // The reference asks for the limit itself: 3600 Hz at 8 kHz and 4961.25 Hz at 11.025
            // kHz, while 8000 Hz lies above Nyquist at both rates.
            prepare (reference, lowPass, 0.45f * rate, rate);
            std::vector<float> a (2048), b (2048);
            // A pulse on every seventh sample adds overtones to the sine, so the two filters are
            // compared over more than one frequency.
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = b[i] = (float) std::sin (0.37 * (double) i) + ((i % 7) == 0 ? 0.5f : 0.0f);
            filter.process (a.data(), (int) a.size());
            reference.process (b.data(), (int) b.size());
            for (size_t i = 0; i < a.size(); ++i)
            {
                ASSERT_TRUE (filter_response::isClean (a[i]) && std::abs (a[i]) < 4.0f) << rate << " at " << i;
                // Bit-for-bit equality means that the limited request ends in the very same
                // design, not merely a similar one.
                ASSERT_EQ (a[i], b[i]) << rate;
            }
        }
}
