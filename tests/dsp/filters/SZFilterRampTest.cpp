#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <random>

using namespace filtertest;

// Most cases drive a filter set to a pure gain (see gainSet) with ones, so
// that the output traces the ramped coefficient sample by sample.

namespace
{
std::vector<double> runOnes (FilterUnderTest& f, int count, int blockSize)
{
    std::vector<double> out ((size_t) count, 1.0);
    f.block (out, blockSize);
    return out;
}

std::vector<double> samplesOfOnes (FilterUnderTest& f, int count)
{
    std::vector<double> out ((size_t) count, 1.0);
    f.samples (out.data(), count);
    return out;
}

double toleranceOf (const Family& family)
{
    return family.floatOutput ? 2e-6 : 1e-9;
}

// out[k] = from + (to - from) min(k + 1, length) / length: the first sample
// after the ramp starts already takes one step, the length-th lands.
void expectRamp (const std::vector<double>& out, double from, double to, int length, double tolerance,
                 const std::string& what)
{
    for (size_t k = 0; k < out.size(); ++k)
    {
        const double expected = from + (to - from) * (double) std::min ((int) k + 1, length) / length;
        if (std::abs (out[k] - expected) > tolerance)
        {
            ADD_FAILURE() << what << ": sample " << k << " is " << out[k] << ", expected " << expected
                          << " for a ramp of " << length;
            return;
        }
    }
}

void expectConstant (const std::vector<double>& out, double value, double tolerance, const std::string& what)
{
    expectRamp (out, value, value, 1, tolerance, what);
}

void expectLanded (FilterUnderTest& f, const Family& family, const std::string& what)
{
    const auto current = f.current(), target = f.target();
    if (family.landsExactly)
    {
        EXPECT_EQ (current, target) << what;
        return;
    }
    for (size_t i = 0; i < target.size(); ++i)
        EXPECT_NEAR (current[i], target[i], 1e-12 * (1.0 + std::abs (target[i]))) << what << " coefficient " << i;
}


Poly lowPassNum (int order)
{
    return ofOrder ({ 1.0 }, order);
}

} // namespace

TEST (SZFilterRamp, LengthsEndPointsAndRestartsByRateBand)
{
    struct Rate
    {
        float fs; // 0: setSampleRate never called
        int band;
    };
    const Rate rates[] = { { 0.0f, -1 },    { 32000.0f, 0 },  { 44100.0f, 1 },  { 48000.0f, 1 },
                           { 88200.0f, 2 }, { 96000.0f, 2 }, { 192000.0f, 3 }, { 200000.0f, 3 } };

    for (const auto& family : allFamilies())
    {
        if (family.crossFades)
            continue;
        for (const auto& rate : rates)
        {
            const std::string what = family.name + " at " + std::to_string ((int) rate.fs);
            const int length = rate.band < 0 ? family.rampBeforeRate : family.rampByBand[(size_t) rate.band];
            const double tolerance = toleranceOf (family);
            auto f = family.make();
            if (rate.fs > 0.0f)
                f->setSampleRate (rate.fs);

            // The first set applies at once; a second one ramps from it.
            setGain (*f, 1.0, family.order);
            setGain (*f, 3.0, family.order);
            expectRamp (runOnes (*f, length + 64, 512), 1.0, 3.0, length, tolerance, what + ", first ramp");
            expectLanded (*f, family, what);

            // Sets between blocks, mid-ramp: the next block ramps from the
            // values reached to the newest set, for the full length.
            setGain (*f, 2.0, family.order);
            const int half = length / 2;
            if (half > 0)
                runOnes (*f, half, 512);
            const double reached = length > 1 ? 2.5 : 3.0;
            setGain (*f, 4.0, family.order);
            setGain (*f, 6.0, family.order);
            expectRamp (runOnes (*f, length + 64, 512), reached, 6.0, length, tolerance, what + ", restart");
            expectLanded (*f, family, what + ", restart");

            // After a reset the next set applies at once again.
            f->base().reset();
            setGain (*f, 5.0, family.order);
            expectConstant (runOnes (*f, 64, 64), 5.0, tolerance, what + ", after reset");
        }
    }
}

TEST (SZFilterRamp, ASetInsideABlockByFamily)
{
    for (const auto& family : allFamilies())
    {
        if (family.midBlockSet == MidBlockSet::notApplicable)
            continue;
        const std::string& what = family.name;
        const double tolerance = toleranceOf (family);
        auto f = family.make();
        f->setSampleRate (48000.0f);
        const int length = family.rampByBand[1], quarter = std::max (1, length / 4);

        setGain (*f, 1.0, family.order);
        runOnes (*f, 16, 16);
        setGain (*f, 3.0, family.order);
        runOnes (*f, quarter, quarter);
        const double reached = length > 1 ? 1.5 : 3.0;

        setGain (*f, 5.0, family.order);
        const auto inBlock = samplesOfOnes (*f, length);
        const auto nextBlock = runOnes (*f, length + 16, length + 16);

        switch (family.midBlockSet)
        {
            case MidBlockSet::appliesNextSample:
                expectConstant (inBlock, 5.0, tolerance, what);
                break;
            case MidBlockSet::restartsNextSample:
                expectRamp (inBlock, reached, 5.0, length, tolerance, what);
                break;
            case MidBlockSet::holdsUntilBlock:
                expectConstant (inBlock, reached, tolerance, what + " in the block");
                expectRamp (nextBlock, reached, 5.0, length, tolerance, what + " in the next block");
                break;
            case MidBlockSet::finishesOnNewTarget:
            {
                // The old ramp runs on toward 3 and lands on 5 when it ends.
                const int rest = length - quarter;
                expectRamp ({ inBlock.begin(), inBlock.begin() + rest - 1 }, reached, 3.0, rest, tolerance, what);
                expectConstant ({ inBlock.begin() + rest - 1, inBlock.end() }, 5.0, tolerance, what + " landed");
                break;
            }
            case MidBlockSet::notApplicable:
                break;
        }
        if (family.midBlockSet != MidBlockSet::holdsUntilBlock)
            expectConstant (nextBlock, 5.0, tolerance, what + " in the next block");
        expectLanded (*f, family, what);
    }
}

TEST (SZFilterRamp, CrossFadeLengthsByRate)
{
    struct Case
    {
        float fs;
        int length;
    };
    for (const auto c : { Case { 0.0f, 64 }, Case { 32000.0f, 64 }, Case { 44100.0f, 128 }, Case { 48000.0f, 128 },
                          Case { 96000.0f, 256 }, Case { 192000.0f, 512 } })
    {
        const std::string what = "SZBase1 at " + std::to_string ((int) c.fs);
        PerSample<SZBase1> f;
        if (c.fs > 0.0f)
            f.setSampleRate (c.fs);
        setGain (f, 1.0, 1);
        expectConstant (runOnes (f, 1024, 256), 1.0, 1e-12, what + ", first set");

        // With preCalc the first sample is the old filter's alone and the
        // (length + 1)-th the new filter's alone.
        f.preCalc();
        setGain (f, 3.0, 1);
        const auto out = runOnes (f, c.length + 32, 4096);
        EXPECT_NEAR (out[0], 1.0, 1e-12) << what;
        expectRamp ({ out.begin() + 1, out.end() }, 1.0, 3.0, c.length, 1e-12, what);

        // Without preCalc a new set switches at once.
        setGain (f, 2.0, 1);
        expectConstant (runOnes (f, 8, 8), 2.0, 1e-12, what + ", switch");
    }
}

TEST (SZFilterRamp, CrossFadeStartsTheNewFilterFromRest)
{
    // Settled on one low-pass, then switched without a fade to another: the
    // output is that of a fresh filter on the new set.
    PerSample<SZBase1> f;
    PerSample<SZBase1s> fresh;
    f.setSampleRate (48000.0f);
    fresh.setSampleRate (48000.0f);
    f.setCoeffs (lowPassDen (1, 100.0), lowPassNum (1));
    runOnes (f, 48000, 512);
    f.setCoeffs (lowPassDen (1, 1000.0), lowPassNum (1));
    fresh.setCoeffs (lowPassDen (1, 1000.0), lowPassNum (1));
    EXPECT_EQ (runOnes (f, 256, 256), runOnes (fresh, 256, 256));

    // A coefficient reset alone leaves silence, not the last output held.
    f.base().resetCoeffs();
    for (double y : runOnes (f, 1024, 256))
        ASSERT_EQ (y, 0.0);
}

namespace
{
// A first-order filter in a feedback loop, which switches on its histories.
struct OnHistory : SZBase1
{
    OnHistory() { switchesOnHistory = true; }
};
} // namespace

TEST (SZFilterRamp, AnOwnerMaySwitchOnTheHistoriesReached)
{
    // Settled on one low-pass, switched without a fade to another: the output
    // goes on from the state reached, as that of a filter that keeps its
    // history under a new set.
    PerSample<OnHistory> f;
    PerSample<SZBase1s> keeping;
    for (FilterUnderTest* g : { (FilterUnderTest*) &f, (FilterUnderTest*) &keeping })
    {
        g->setSampleRate (48000.0f);
        g->setCoeffs (lowPassDen (1, 100.0), lowPassNum (1));
        runOnes (*g, 200, 512);
        g->setCoeffs (lowPassDen (1, 1000.0), lowPassNum (1));
    }
    const auto switched = runOnes (f, 256, 256);
    EXPECT_EQ (switched, runOnes (keeping, 256, 256));
    EXPECT_GT (switched[0], 0.5) << "not from rest";

    // A cross-fade still starts the new filter from rest.
    PerSample<SZBase1> plain;
    plain.setSampleRate (48000.0f);
    for (FilterUnderTest* g : { (FilterUnderTest*) &f, (FilterUnderTest*) &plain })
    {
        g->setCoeffs (lowPassDen (1, 100.0), lowPassNum (1));
        runOnes (*g, 48000, 512);
        g->preCalc();
        g->setCoeffs (lowPassDen (1, 3000.0), lowPassNum (1));
    }
    // Both settled on the same set beforehand, to rounding.
    const auto faded = runOnes (f, 1024, 256), fresh = runOnes (plain, 1024, 256);
    for (size_t i = 0; i < faded.size(); ++i)
        ASSERT_NEAR (faded[i], fresh[i], 1e-12) << i;
}

TEST (SZFilterRamp, StereoAdvancesOncePerFrameAndKeepsChannelsApart)
{
    const int count = 6000;
    const auto leftIn = noise (count, 1), rightIn = noise (count, 2);
    for (const auto& family : allFamilies())
    {
        auto left = family.make(), right = family.make(), stereo = family.make();
        auto l = leftIn, r = rightIn, monoL = leftIn, monoR = rightIn;
        for (auto* f : { left.get(), right.get(), stereo.get() })
        {
            f->setSampleRate (48000.0f);
            f->setCoeffs (lowPassDen (family.order, 500.0), lowPassNum (family.order));
        }
        for (int i = 0; i < count; i += 300)
        {
            if (i == 900)
            {
                // A ramp or fade runs through the rest of the signal.
                for (auto* f : { left.get(), right.get(), stereo.get() })
                {
                    f->preCalc();
                    f->setCoeffs (lowPassDen (family.order, 3000.0), lowPassNum (family.order));
                }
            }
            left->block (monoL.data() + i, 300);
            right->block (monoR.data() + i, 300);
            stereo->block (l.data() + i, r.data() + i, 300);
        }
        EXPECT_EQ (l, monoL) << family.name;
        EXPECT_EQ (r, monoR) << family.name;
        EXPECT_NE (l, r) << family.name;
        if (family.floatOutput)
        {
            for (double y : l)
                ASSERT_EQ (y, (double) (float) y) << family.name;
        }
    }
}

// The block filters run a block's samples on copies of their set and state
// once the ramp has landed: what comes out must not depend on where the
// blocks are cut, one sample at a time or blocks that end inside the ramp,
// after it or far past it, in mono and in stereo.
TEST (SZFilterRamp, BlockFiltersGiveTheSameOutputHoweverTheSignalIsCut)
{
    const int count = 9000, setAt = 900;
    // 300 + 37 + 563 reach the new set's block; then the ramp (2048 samples
    // at 48 kHz) ends inside a block.
    const int sizes[] { 300, 37, 563, 128, 1, 1500, 1000, 4096 };
    const auto leftIn = noise (count, 3), rightIn = noise (count, 4);
    for (const auto& family : allFamilies())
    {
        if (family.name.rfind ("FxSZ", 0) != 0)
            continue;
        // Both channels (the right one empty for mono) after the whole signal.
        const auto through = [&] (bool stereo, bool oneAtATime)
        {
            auto f = family.make();
            f->setSampleRate (48000.0f);
            f->setCoeffs (lowPassDen (family.order, 500.0), lowPassNum (family.order));
            auto l = leftIn, r = stereo ? rightIn : std::vector<double> {};
            for (int i = 0, k = 0, n = 0; i < count; i += n, ++k)
            {
                n = oneAtATime ? 1 : std::min (sizes[k % 8], count - i);
                if (i == setAt)
                    f->setCoeffs (lowPassDen (family.order, 3000.0), lowPassNum (family.order));
                if (stereo)
                    f->block (l.data() + i, r.data() + i, n);
                else
                    f->block (l.data() + i, n);
            }
            return std::make_pair (l, r);
        };
        const auto single = through (true, true), cut = through (true, false);
        EXPECT_EQ (single, cut) << family.name;
        EXPECT_NE (single.first, leftIn) << family.name;
        EXPECT_EQ (through (false, true).first, single.first) << family.name;
        EXPECT_EQ (through (false, false).first, single.first) << family.name;
    }
}
