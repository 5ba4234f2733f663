/*
 * Stresses the filter families where numbers or threads could go wrong: silence and decaying
 * tails, constant input, tiny signals, coefficient sets that change at every block, a degenerate
 * set, heap use and a concurrent writer. The tests share one pattern: make a filter, set its rate,
 * install a denominator and numerator, then process buffers in place and inspect them. A filter
 * keeps its state from one block to the next, so the order of the calls is part of what is tested.
 * Random input and settings come from fixed seeds, which lets a failure be repeated.
 */
#include "support/dsp/FilterFamilies.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <random>
#include <thread>

using namespace filtertest;

namespace
{
// Real poles log-uniform over the band, one resonant pair from order 2 on,
// a numerator of random shape and gain: the kind of function a stage computes
// from its component values and knobs.
struct RandomCircuit
{
    // The generator runs on between calls to next(), so one object yields a series of unrelated
    // sets, and the same seed starts the same series again.
    explicit RandomCircuit (unsigned seed) : rng (seed) {}

    GainSet next (int order)
    {
        std::uniform_real_distribution<double> logHz (std::log (30.0), std::log (15000.0)), unit (0.0, 1.0);
        auto corner = [&] { return Poly { 1.0, 1.0 / (2.0 * M_PI * std::exp (logHz (rng))) }; };

        Poly den { 1.0 };
        int made = 0;
        if (order >= 2)
        {
            // q lies between 0.3 and 8. Below 0.5 the pair is really two real poles; at 8 it rings
            // strongly.
            const double w = 2.0 * M_PI * std::exp (logHz (rng)), q = 0.3 + 7.7 * unit (rng);
            den = { 1.0, 1.0 / (w * q), 1.0 / (w * w) };
            made = 2;
        }
        for (; made < order; ++made)
            den = multiply (den, corner());

        Poly num { 1.0 };
        for (int k = 0; k < order; ++k)
        {
            // Each of the order's factors is a zero at DC (30 %), a real zero elsewhere (50 %) or
            // left out (20 %). A factor left out lowers the numerator's degree, which puts a zero
            // at infinity.
            const double pick = unit (rng);
            if (pick < 0.3)
                num = multiply (num, { 0.0, 1.0 / (2.0 * M_PI * std::exp (logHz (rng))) });
            else if (pick < 0.8)
                num = multiply (num, corner());
        }

        // Scaled to a peak gain between -26 and +26 dB over the audio band.
        double peak = 0.0;
        // Steps of 2 % give about 350 points over the three decades, dense enough for a resonance
        // with q up to 8.
        for (double hz = 20.0; hz < 20000.0; hz *= 1.02)
            peak = std::max (peak, std::abs (evaluate (num, { 0.0, 2.0 * M_PI * hz }) / evaluate (den, { 0.0, 2.0 * M_PI * hz })));
        // The exponent is uniform, so the gain is uniform in dB: a draw of 0 gives 1/20, 0.5 gives
        // 1 and 0.75 gives about 4.5. The sign is drawn separately. Only the numerator is scaled,
        // so the poles stay where they were drawn.
        const double gain = (unit (rng) < 0.5 ? -1.0 : 1.0) * std::exp (std::log (20.0) * (2.0 * unit (rng) - 1.0));
        for (auto& c : num)
            c *= gain / peak;
        return { den, ofOrder (num, order) };
    }

    std::mt19937 rng;
};



// Zero, or large enough to stay a normal number in float.
bool isCleanSample (double y)
{
    // FLT_MIN is about 1.2e-38, so 1e-39 fails although a double holds it easily. NaN and infinity
    // fail too.
    return std::isfinite (y) && (y == 0.0 || std::abs (y) >= (double) FLT_MIN);
}
} // namespace

TEST (SZFilterSafety, SilenceInGivesExactSilenceOutAndTailsStayClean)
{
    for (const auto& family : allFamilies())
    {
        auto f = family.make();
        f->setSampleRate (96000.0f);
        f->setCoeffs (lowPassDen (family.order, 400.0), ofOrder ({ 1.0 }, family.order));

        std::vector<double> silence (8192, 0.0);
        f->block (silence, 512);
        for (double y : silence)
            ASSERT_EQ (y, 0.0) << family.name << " from rest";

        auto burst = noise (4096, 3);
        f->block (burst, 512);
        // 131072 samples are about 1.4 s at 96 kHz. The filter is not reset after the burst, so
        // this decay starts from the burst's state. Samples along the way may be small but not
        // subnormal in float; exact zero is demanded only of the last 1024.
        std::vector<double> tail (1 << 17, 0.0);
        f->block (tail, 4096);
        for (size_t i = 0; i < tail.size(); ++i)
            ASSERT_TRUE (isCleanSample (tail[i])) << family.name << " sample " << i << " is " << tail[i];
        for (size_t i = tail.size() - 1024; i < tail.size(); ++i)
            ASSERT_EQ (tail[i], 0.0) << family.name << " sample " << i;
    }
}

// A high-pass (every zero at DC) and a band-pass (one zero at DC, the others
// at infinity) pass no DC at all: after noise, a constant input (a tube's
// idle offset) leaves exactly 0 once the tail has died away.
TEST (SZFilterSafety, NetworksWithoutAConstantNumeratorTermPassNoDc)
{
    for (const auto& family : allFamilies())
        for (float fs : { 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
            for (bool highPass : { true, false })
            {
                const Poly den = lowPassDen (family.order, 400.0);
                Poly num ((size_t) family.order + 1, 0.0);
                // The high-pass keeps only the highest power of s, for a gain of 1 at infinity;
                // the band-pass keeps only the first power. At order 1 both branches write num[1],
                // so the two cases are the same filter.
                if (highPass)
                    num.back() = den.back();
                else
                    num[1] = den[1];
                auto f = family.make();
                f->setSampleRate (fs);
                f->setCoeffs (den, num);
                auto signal = noise ((int) fs / 10, 4);
                // resize() leaves the noise alone and fills only the new samples: 0.1 s of noise,
                // then 0.25 s of 0.3. At 44.1 kHz the 2048 samples checked begin about 0.2 s after
                // the step.
                signal.resize ((size_t) (fs * 0.35f), 0.3);
                f->block (signal, 512);
                for (size_t i = signal.size() - 2048; i < signal.size(); ++i)
                    ASSERT_EQ (signal[i], 0.0) << family.name << (highPass ? " high-pass" : " band-pass") << " at "
                                               << fs << ", sample " << i;
            }
}

TEST (SZFilterSafety, OutputsTooSmallForFloatBecomeZero)
{
    for (const auto& family : allFamilies())
    {
        // All three inputs are normal floats, so the first two must be flushed by the filter
        // itself. Together the cases place the limit somewhere between 7e-37 and 1e-35 in
        // magnitude.
        for (const auto& c : { std::pair { 5e-37, true }, std::pair { -7e-37, true }, std::pair { 1e-35, false } })
        {
            auto f = family.make();
            setGain (*f, 1.0, family.order);
            std::vector<double> tiny (64, c.first);
            f->block (tiny, 64);
            for (double y : tiny)
            {
                if (c.second)
                    ASSERT_EQ (y, 0.0) << family.name << " input " << c.first;
                else
                    ASSERT_NEAR (y, c.first, 1e-36) << family.name << " input " << c.first;
            }
        }
    }
}

// Unrelated random sets every few samples: orders above 2 may ramp or jump
// through unstable sets, and must still give finite, bounded output.
TEST (SZFilterSafety, UnrelatedRandomSetsEveryBlockStayFinite)
{
    for (const auto& family : allFamilies())
    {
        for (float fs : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        {
            // The seed depends on order and rate only, so families of the same order meet the same
            // circuits at a given rate.
            RandomCircuit circuits ((unsigned) (family.order * 7919 + (int) fs));
            std::mt19937 rng (11);
            std::uniform_int_distribution<int> smallBlock (1, 256), anyBlock (1, 4096), coin (0, 7);
            auto f = family.make();
            f->setSampleRate (fs);
            auto input = noise (FilterUnderTest::maxBlock, 5);
            double loudest = 0.0;

            for (int done = 0; done < (int) fs * 2;)
            {
                const auto set = circuits.next (family.order);
                // About one set in eight is preceded by preCalc(), and about one block in eight is
                // drawn from the long range, so the two variations also meet by chance.
                if (coin (rng) == 0)
                    f->preCalc();
                f->setCoeffs (set.den, set.num);
                const int count = coin (rng) == 0 ? anyBlock (rng) : smallBlock (rng);
                // Processing overwrites the buffer, so each pass starts from a fresh copy of the
                // noise. A count can reach 4096, and the input has to be at least that long.
                auto block = input;
                f->block (block.data(), count);
                for (int i = 0; i < count; ++i)
                {
                    ASSERT_TRUE (isCleanSample (block[(size_t) i])) << family.name << " at " << fs << ": " << block[(size_t) i];
                    loudest = std::max (loudest, std::abs (block[(size_t) i]));
                }
                done += count;
            }
            // Far above any sensible level on purpose: sets that jump may overshoot widely, and
            // this limit catches only a runaway. The knob test below, with related sets, allows
            // 1e3.
            EXPECT_LE (loudest, 1e9) << family.name << " at " << fs;
        }
    }
}

// A stage's knob moved to a random place every block: its poles and zeros
// wander over a few octaves. Ramped and cross-faded changes stay stable (the
// static members jump, and are for stages whose settings rarely change).
TEST (SZFilterSafety, KnobChangesEveryBlockStayStable)
{
    for (const auto& family : allFamilies())
    {
        if (family.rampByBand[0] == 1 && ! family.crossFades)
            continue;
        for (float fs : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        {
            std::mt19937 rng ((unsigned) family.order * 31u + (unsigned) fs);
            std::uniform_real_distribution<double> knob (0.0, 1.0);
            std::uniform_int_distribution<int> blockSize (1, 512);
            auto f = family.make();
            f->setSampleRate (fs);
            auto input = noise (512, 6);
            double loudest = 0.0;

            for (int done = 0; done < (int) fs * 2;)
            {
                // spread runs from 0.5 to 2, so the pair moves between 350 and 1400 Hz, with q
                // rising from 0.5 to 2.5 along the way. At k = 0.5 the poles sit at their listed
                // frequencies.
                const double k = knob (rng), spread = std::pow (4.0, k - 0.5);
                Poly den { 1.0 }, num { 0.5 + k };
                int made = 0;
                if (family.order >= 2)
                {
                    const double w = 2.0 * M_PI * 700.0 * spread, q = 0.5 + 2.0 * k;
                    den = { 1.0, 1.0 / (w * q), 1.0 / (w * w) };
                    made = 2;
                }
                const double corners[] = { 120.0, 3000.0, 450.0, 7000.0, 1500.0, 60.0 };
                for (int i = 0; made < family.order; ++made, ++i)
                    den = multiply (den, { 1.0, 1.0 / (2.0 * M_PI * corners[i] * spread) });
                // These zeros stay at twice the listed corners whatever k is, taken from the far
                // end of the table: 120 Hz, 3000 Hz, 14000 Hz and so on. The knob reaches the
                // numerator only through its constant 0.5 + k, which is the gain at DC.
                for (int i = 0; i < family.order; ++i)
                    num = multiply (num, { 1.0, 1.0 / (2.0 * M_PI * corners[5 - i] * 2.0) });
                f->setCoeffs (den, ofOrder (num, family.order));

                const int count = blockSize (rng);
                auto block = input;
                f->block (block.data(), count);
                for (int i = 0; i < count; ++i)
                    loudest = std::max (loudest, std::abs (block[(size_t) i]));
                done += count;
            }
            EXPECT_LT (loudest, 1e3) << family.name << " at " << fs;
        }
    }
}

TEST (SZFilterSafety, ANonFiniteSetIsRefusedAndTheLastGoodOneKept)
{
    // Seven zeros are enough for order 6, which needs order + 1 coefficients; a higher order would
    // need a longer vector.
    const Poly zeros (7, 0.0);
    for (const auto& family : allFamilies())
    {
        // The twin gets the same good set, input and block lengths but never the bad set.
        // Comparing the outputs bit for bit shows that neither preCalc() nor the refused set
        // disturbed the coefficients or the state.
        auto f = family.make(), twin = family.make();
        const auto den = lowPassDen (family.order, 800.0), num = ofOrder ({ 1.0 }, family.order);
        for (auto* x : { f.get(), twin.get() })
        {
            x->setSampleRate (44100.0f);
            x->setCoeffs (den, num);
        }
        auto a = noise (4096, 8), b = a;
        f->block (a.data(), 1024);
        twin->block (b.data(), 1024);

        // A denominator whose transform has a zero leading coefficient.
        f->preCalc();
        f->setCoeffs (Poly (zeros.begin(), zeros.begin() + family.order + 1), num);
        f->block (a.data() + 1024, 3072);
        twin->block (b.data() + 1024, 3072);
        EXPECT_EQ (a, b) << family.name;
    }
}

TEST (SZFilterSafety, NothingAllocatesWhileProcessing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (const auto& family : allFamilies())
    {
        auto f = family.make();
        f->setSampleRate (48000.0f);
        const auto a = gainSet (0.5, family.order, 48000.0), b = gainSet (2.0, family.order, 48000.0);
        std::vector<double> l (4096, 0.25), r (4096, -0.25);

        // Counting starts here, after the filter, both sets and the buffers have been built, so
        // their own allocations stay out. Whatever is added between this line and the check must
        // not allocate either.
        ScopedAllocationCounter counter;
        f->setCoeffs (a.den, a.num);
        f->block (l.data(), 4096);
        f->preCalc();
        f->setCoeffs (b.den, b.num);
        f->block (l.data(), l.data(), 4096);
        f->block (l.data(), r.data(), 4096);
        f->samples (l.data(), 64);
        EXPECT_EQ (counter.count(), 0) << family.name;
    }
}

// One thread sets coefficients while another processes: the audio side only
// ever holds whole sets, never a mixture of two.
TEST (SZFilterSafety, TheAudioThreadOnlySeesWholeSets)
{
    for (const auto& family : allFamilies())
    {
        const auto a = gainSet (0.5, family.order, 48000.0);
        const GainSet b { lowPassDen (family.order, 2000.0), ofOrder ({ 1.0 }, family.order) };

        // What each set looks like once installed.
        auto installed = [&] (const GainSet& set) {
            auto f = family.make();
            f->setSampleRate (48000.0f);
            f->setCoeffs (set.den, set.num);
            std::vector<double> x (8, 0.0);
            f->block (x, 8);
            return f->target();
        };
        const auto setA = installed (a), setB = installed (b);
        // With equal targets the comparison below could not tell one set from the other.
        ASSERT_NE (setA, setB);

        auto f = family.make();
        f->setSampleRate (48000.0f);
        f->setCoeffs (a.den, a.num);
        std::atomic<bool> stop { false };
        std::thread writer ([&] {
            // The flag only ends the loop and hands over no data, so relaxed order is enough. The
            // first set written is b, since a is already installed.
            for (int i = 0; ! stop.load (std::memory_order_relaxed); ++i)
            {
                const auto& set = i % 2 == 0 ? b : a;
                f->preCalc();
                f->setCoeffs (set.den, set.num);
            }
        });

        std::vector<double> block (32, 0.1);
        int mixed = 0;
        for (int i = 0; i < 20000; ++i)
        {
            // The block is not refilled, so each output is the next input. 20000 blocks of 32
            // samples give the writer many chances to land in the middle of a block.
            f->block (block.data(), 32);
            const auto target = f->target();
            if (target != setA && target != setB)
                ++mixed;
            for (double y : block)
                ASSERT_TRUE (std::isfinite (y)) << family.name;
        }
        stop = true;
        writer.join();
        EXPECT_EQ (mixed, 0) << family.name;
    }
}
