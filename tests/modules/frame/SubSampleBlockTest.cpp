#include "modules/frame/SubSampleBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// A stage with memory whose output depends on every value it saw and on
// their order: any position skipped, repeated or taken out of order, or taken
// before the stage ahead of it, changes what follows.
struct Recursive
{
    double weight;
    double state[2] {};

    double step (double x, double& s)
    {
        s = weight * s + x * x * 0.25 + 0.5 * x;
        return s;
    }
    void process (double& x) { x = step (x, state[0]); }
    void process (double& l, double& r)
    {
        l = step (l, state[0]);
        r = step (r, state[1]);
    }
};

struct Rig
{
    Recursive a { 0.3 }, b { -0.5 }, c { 0.7 }, d { 0.2 }, e { -0.1 };

    SideBranch side;

    // A branch after b filtered by d, joined after c; a scaling step; e.
    template <class... X>
    void chain (X&... x)
    {
        through (stages (a, b, copyInto (side), aside (side, d), c,
                         joinWith (side, [] (double& v, double s) { v = v - 0.5 * s; }),
                         eachSample ([] (auto&... v) { ((v *= 0.9), ...); }), e),
                 x...);
    }
};

std::vector<double> input (int n, int seed)
{
    std::vector<double> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = 0.8 * std::sin (0.37 * (i + 1) * seed) + 0.1 * ((i * 7 + seed) % 5 - 2);
    return v;
}

// Runs of the given lengths in turn against the same stages sample by sample.
void expectRunsMatchSamples (const std::vector<int>& lengths, bool stereo)
{
    int total = 0;
    for (int n : lengths)
        total += n;
    const auto left = input (total, 3), right = input (total, 5);
    std::vector<double> expectedL = left, expectedR = right;
    Rig bySample, byRun;
    for (int i = 0; i < total; ++i)
    {
        if (stereo)
            bySample.chain (expectedL[(size_t) i], expectedR[(size_t) i]);
        else
            bySample.chain (expectedL[(size_t) i]);
    }
    SubSampleBlock l, r;
    int start = 0;
    for (int n : lengths)
    {
        l.n = r.n = n;
        for (int j = 0; j < n; ++j)
        {
            l.v[j] = left[(size_t) (start + j)];
            r.v[j] = right[(size_t) (start + j)];
        }
        if (stereo)
            byRun.chain (l, r);
        else
            byRun.chain (l);
        for (int j = 0; j < n; ++j)
        {
            ASSERT_EQ (l.v[j], expectedL[(size_t) (start + j)]) << "run of " << n << " position " << j;
            if (stereo)
            {
                ASSERT_EQ (r.v[j], expectedR[(size_t) (start + j)]) << "run of " << n << " position " << j;
            }
        }
        start += n;
    }
}
} // namespace

// The group has eight stages: runs shorter than the group, as long as it
// and longer, one after another on the same states.
TEST (SubSampleGroup, RunsOfAnyLengthGiveTheStageByStageResult)
{
    const std::vector<int> lengths { 1, 2, 7, 8, 9, 256, 3, 100, 1 };
    expectRunsMatchSamples (lengths, true);
    expectRunsMatchSamples (lengths, false);
}

TEST (SubSampleGroup, AnEmptyRunTouchesNothing)
{
    Rig rig;
    SubSampleBlock l, r;
    l.n = r.n = 0;
    rig.chain (l, r);
    EXPECT_EQ (rig.a.state[0], 0.0);
    EXPECT_EQ (rig.e.state[1], 0.0);
    expectRunsMatchSamples ({ 0, 5, 0, 9 }, true);
}

// A branch that starts scaled carries the scaled values; scaling by 1 is
// the plain copy to the bit.
TEST (SubSampleGroup, AScaledBranchStartsFromTheScaledValues)
{
    for (double gain : { 1.0, 0.8, -2.5 })
    {
        SideBranch side;
        Recursive onBranch { 0.4 }, alone { 0.4 };
        const auto x = input (64, 7);
        for (size_t i = 0; i < x.size(); ++i)
        {
            double v = x[i], expected = gain * x[i];
            through (stages (copyInto (side, gain), aside (side, onBranch),
                             joinWith (side, [] (double& out, double s) { out = s; })),
                     v);
            alone.process (expected);
            ASSERT_EQ (v, expected) << gain << " at " << i;
        }
    }
}

// A slot a configuration leaves empty is neither a step nor a part: the
// group gives the bits of the group without it, and its stages are the
// others.
TEST (SubSampleGroup, AnEmptySlotIsNoStepAndNoPart)
{
    NoStage empty;
    Recursive a { 0.3 }, b { -0.5 }, withoutA { 0.3 }, withoutB { -0.5 };
    SubSampleBlock runs[2], plain[2];
    const auto x = input (40, 11);
    for (auto* r : { &runs[0], &runs[1], &plain[0], &plain[1] })
    {
        r->n = (int) x.size();
        std::copy (x.begin(), x.end(), r->v);
    }
    through (stages (optionalStage (empty), a, noStep(), b, optionalStage (empty)), runs[0], runs[1]);
    through (stages (withoutA, withoutB), plain[0], plain[1]);
    for (int i = 0; i < runs[0].n; ++i)
    {
        ASSERT_EQ (runs[0].v[i], plain[0].v[i]) << i;
        ASSERT_EQ (runs[1].v[i], plain[1].v[i]) << i;
    }
    auto group = stages (optionalStage (empty), a, noStep(), b);
    int parts = 0;
    forEachStageOf (group, [&parts] (auto&) { ++parts; });
    EXPECT_EQ (parts, 2);
}
