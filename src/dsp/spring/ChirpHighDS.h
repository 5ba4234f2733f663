#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"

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
        for (auto& channel : nodes)
            for (auto& node : channel)
                node[0] = node[1] = 0.0;
        current = 0;
    }

    void resetCoeffs() override
    {
        sections = 100;
        a = 0.6;
    }

    void process (double& sample) override
    {
        sample = run (sample, nodes[0]);
        current ^= 1;
    }

    void process (double& left, double& right) override
    {
        runBoth (left, right);
        current ^= 1;
    }

private:
    double run (double x, double (*node)[2]) const
    {
        const int cur = current, prev = current ^ 1;
        double w = dsp::denormalGuard (x - a * node[0][prev]);
        node[0][cur] = w;
        for (int k = 1; k < sections; ++k)
        {
            w = dsp::denormalGuard (a * (w - node[k][prev]) + node[k - 1][prev]);
            node[k][cur] = w;
        }
        const double y = a * node[sections - 1][cur] + node[sections - 1][prev];
        node[sections][cur] = y;
        return y;
    }

    // run on both channels in one pass: the two recursions overlap.
    void runBoth (double& left, double& right)
    {
        const int cur = current, prev = current ^ 1;
        double (*l)[2] = nodes[0];
        double (*r)[2] = nodes[1];
        double wl = dsp::denormalGuard (left - a * l[0][prev]);
        double wr = dsp::denormalGuard (right - a * r[0][prev]);
        l[0][cur] = wl;
        r[0][cur] = wr;
        for (int k = 1; k < sections; ++k)
        {
            wl = dsp::denormalGuard (a * (wl - l[k][prev]) + l[k - 1][prev]);
            wr = dsp::denormalGuard (a * (wr - r[k][prev]) + r[k - 1][prev]);
            l[k][cur] = wl;
            r[k][cur] = wr;
        }
        left = a * l[sections - 1][cur] + l[sections - 1][prev];
        right = a * r[sections - 1][cur] + r[sections - 1][prev];
        l[sections][cur] = left;
        r[sections][cur] = right;
    }

    int sections = 100;
    double a = 0.6;
    double nodes[2][maxSections + 1][2];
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
