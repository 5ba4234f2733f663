#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/core/StereoPair.h"

#include <cstring>
#include <type_traits>

// A cascade of M identical first-order all-pass sections
// ((a + z^-1) / (1 + a z^-1))^M: the dispersion of a spring, where high
// frequencies arrive first. Each node keeps its value at the current and the
// previous sample in two slots used alternately, so no state is copied.
template <int maxSections>
class ChirpAllpassCascade : public ModuleBase
{
public:
    ChirpAllpassCascade() { reset(); }

    // Truncated to a whole count, kept within 1 .. maxSections.
    void setM (float count)
    {
        if (! (count >= 1.0f))
            sections = 1;
        else
            sections = count >= (float) maxSections ? maxSections : (int) count;
    }

    void setA (float coefficient) { a = (double) coefficient; }
    int getM() const { return sections; }

    void resetBuffer() override
    {
        for (auto& node : nodes)
            for (auto& slot : node)
                slot[0] = slot[1] = 0.0;
        current = 0;
    }

    void resetCoeffs() override
    {
        sections = 100;
        a = 0.6;
    }

    void process (double& sample) override
    {
        sample = run (sample);
        current ^= 1;
    }

    void process (double& left, double& right) override
    {
        dsp::split (runPair (dsp::Pair { left, right }), left, right);
        current ^= 1;
    }

    // process (x[i]) for i = 0 .. n - 1 (mono, or both channels), the same
    // values: the sections run on a wavefront (section k on sample t - k at
    // step t), so their recursions overlap instead of each waiting for the
    // one before.
    void processBlock (double* x, int n) { runBlock (x, n); }
    void processBlock (dsp::Pair* x, int n) { runBlock (x, n); }

    // first.process (l1, r1) and second.process (l2, r2) in one pass over
    // the sections: four recursions in flight rather than two, the same
    // values. first and second are two different cascades.
    static void processTogether (ChirpAllpassCascade& first, ChirpAllpassCascade& second, double& l1, double& r1,
                                 double& l2, double& r2)
    {
        dsp::Pair x1 { l1, r1 }, x2 { l2, r2 };
        const int common = first.sections < second.sections ? first.sections : second.sections;
        dsp::Pair w1 = first.enter (x1), w2 = second.enter (x2);
        for (int k = 1; k < common; ++k)
        {
            w1 = first.section (k, w1);
            w2 = second.section (k, w2);
        }
        for (int k = common; k < first.sections; ++k)
            w1 = first.section (k, w1);
        for (int k = common; k < second.sections; ++k)
            w2 = second.section (k, w2);
        dsp::split (first.leave(), l1, r1);
        dsp::split (second.leave(), l2, r2);
        first.current ^= 1;
        second.current ^= 1;
    }

private:
    // Node k of both channels (lane 0 left) at slot s: the current sample's
    // or the previous one's.
    dsp::Pair nodePair (int k, int s) const
    {
        dsp::Pair v;
        std::memcpy (&v, nodes[k][s], sizeof v);
        return v;
    }

    void setNodePair (int k, int s, dsp::Pair v) { std::memcpy (nodes[k][s], &v, sizeof v); }

    double run (double x)
    {
        const int cur = current, prev = current ^ 1;
        double w = dsp::denormalGuard (x - a * nodes[0][prev][0]);
        nodes[0][cur][0] = w;
        for (int k = 1; k < sections; ++k)
        {
            w = dsp::denormalGuard (a * (w - nodes[k][prev][0]) + nodes[k - 1][prev][0]);
            nodes[k][cur][0] = w;
        }
        const double y = a * nodes[sections - 1][cur][0] + nodes[sections - 1][prev][0];
        nodes[sections][cur][0] = y;
        return y;
    }

    // run on both channels, lane by lane.
    dsp::Pair runPair (dsp::Pair x)
    {
        dsp::Pair w = enter (x);
        for (int k = 1; k < sections; ++k)
            w = section (k, w);
        return leave();
    }

    dsp::Pair enter (dsp::Pair x)
    {
        const dsp::Pair w = dsp::denormalGuard (x - dsp::splat (a) * nodePair (0, current ^ 1));
        setNodePair (0, current, w);
        return w;
    }

    // Section k from section k - 1's new value w.
    dsp::Pair section (int k, dsp::Pair w)
    {
        const int prev = current ^ 1;
        w = dsp::denormalGuard (dsp::splat (a) * (w - nodePair (k, prev)) + nodePair (k - 1, prev));
        setNodePair (k, current, w);
        return w;
    }

    dsp::Pair leave()
    {
        const dsp::Pair y = dsp::splat (a) * nodePair (sections - 1, current) + nodePair (sections - 1, current ^ 1);
        setNodePair (sections, current, y);
        return y;
    }

    // Node k's lanes as V at slot s: lane 0 for a double.
    template <class V>
    V load (int k, int s) const
    {
        if constexpr (std::is_same_v<V, double>)
            return nodes[k][s][0];
        else
            return nodePair (k, s);
    }

    template <class V>
    void store (int k, int s, V v)
    {
        if constexpr (std::is_same_v<V, double>)
            nodes[k][s][0] = v;
        else
            setNodePair (k, s, v);
    }

    template <class V>
    void runBlock (V* x, int n)
    {
        if (n < 1)
            return;
        const int last = sections;
        // Node k's value from step t (where it handles sample t - k) lies in
        // row t & 1, so the row being written holds, until overwritten, each
        // node's value from two steps before. Node k starts in row (k + 1) & 1
        // with its newest value, as if the step before the block had made it.
        V rows[2][maxSections + 1];
        for (int k = 0; k <= last; ++k)
            rows[(k + 1) & 1][k] = load<V> (k, current ^ 1);
        const V av = a + V {};
        for (int t = 0; t < n + last; ++t)
        {
            V* __restrict now = rows[t & 1];
            const V* __restrict before = rows[(t + 1) & 1];
            // Output first, then the sections downwards: each reads its
            // predecessor's row before the predecessor writes it.
            if (t >= last)
            {
                const V y = av * before[last - 1] + now[last - 1];
                now[last] = y;
                x[t - last] = y;
            }
            const int top = t < last - 1 ? t : last - 1, bottom = t - n + 1 > 1 ? t - n + 1 : 1;
            for (int k = top; k >= bottom; --k)
                now[k] = dsp::denormalGuard (av * (before[k - 1] - before[k]) + now[k - 1]);
            if (t < n)
                now[0] = dsp::denormalGuard (x[t] - av * before[0]);
        }
        // Node k's last two values came at steps n - 1 + k and n - 2 + k (its
        // starting value for a block of one).
        current ^= n & 1;
        for (int k = 0; k <= last; ++k)
        {
            store (k, current ^ 1, rows[(n - 1 + k) & 1][k]);
            store (k, current, rows[(n + k) & 1][k]);
        }
    }

    int sections = 100;
    double a = 0.6;
    // [section][slot][channel]: a node's two channels side by side.
    alignas (16) double nodes[maxSections + 1][2][2];
    int current = 0;
};

// Up to 100 sections, at the full rate.
class ChirpHighDS : public ChirpAllpassCascade<100>
{
};

// Up to 110 sections, run by its owner at a rate reduced by the stretch factor.
class ChirpLowDS : public ChirpAllpassCascade<110>
{
};
