#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/tables/TransformerCurves.h"
#include "dsp/core/DspBase.h"
#include "dsp/core/DspCommon.h"
#include "dsp/core/StereoPair.h"

// Saturation of the output transformer: a flux state read through a
// saturating curve (one per rate), the output proportional to the change of
// flux per sample. Runs inside the oversampled power stage.
class TransformerSS : public DspBase
{
public:
    TransformerSS();

    static constexpr StageHooks stageHooks { .setOversampling = true };
    void setOversampling (int power) { oversampling = power; }
    void setZsZp (double value) { zsZp = value; }
    double getZsZp() const { return zsZp; }
    // Selects curve and normaliser by the effective rate; a rate outside the
    // eight takes the nearest curve with its normaliser scaled to the rate.
    void calc() override;
    void resetBuffer() override { fluxLeft = fluxRight = 0.0; }

    void process (double& x) { x = step (x, fluxLeft); }
    void process (double& left, double& right)
    {
        dsp::Pair flux { fluxLeft, fluxRight };
        dsp::split (step (dsp::Pair { left, right }, flux), left, right);
        dsp::split (flux, fluxLeft, fluxRight);
    }

    float getEffectiveRate() const { return effectiveRate; }
    int getCurveIndex() const { return curveIndex; }
    double getNormaliser() const { return normaliser; }

private:
    // Inline: it runs per sub-sample on the power stage's signal path.
    double step (double x, double& flux) const
    {
        x *= inputGain;
        const double last = curveLength - 1;
        double u = ((k2 * x + (c0 * flux + k1 * x)) * 0.5 / normaliser + 0.5) * last;
        // Also sends a NaN to the lower end rather than into the index.
        if (! (u > 0.0))
            u = 0.0;
        if (u >= last)
            u = last;
        // u lies in [0, last]: the upper neighbour is i0 + 1 unless u is whole,
        // and the weight needs no division as the neighbours are one apart.
        const int i0 = (int) u;
        double next = curve[i0];
        if (u != (double) i0)
        {
            const double w = u - i0;
            next = curve[i0] * (1.0 - w) + curve[i0 + 1] * w;
        }
        const double y = d0 * flux + d1 * next;
        flux = dsp::denormalGuard (next);
        return outputGain * zsZp * y;
    }

    // Both channels at once, each lane to the bit as the step above.
    dsp::Pair step (dsp::Pair x, dsp::Pair& flux) const
    {
        x *= inputGain;
        const double last = curveLength - 1;
        dsp::Pair u = ((k2 * x + (c0 * flux + k1 * x)) * 0.5 / normaliser + 0.5) * last;
        u = u > dsp::splat (0.0) ? u : dsp::splat (0.0);
        u = u < dsp::splat (last) ? u : dsp::splat (last);
        const auto i = __builtin_convertvector (u, dsp::IntPair);
        const dsp::Pair w = u - __builtin_convertvector (i, dsp::Pair);
        const dsp::PairMask whole = w == dsp::splat (0.0);
        const dsp::Pair lower { curve[i[0]], curve[i[1]] };
        // A whole position reads no upper neighbour (there is none past the end).
        const dsp::Pair upper { curve[whole[0] != 0 ? i[0] : i[0] + 1], curve[whole[1] != 0 ? i[1] : i[1] + 1] };
        const dsp::Pair blended = lower * (1.0 - w) + upper * w;
        const dsp::Pair next = whole ? lower : blended;
        const dsp::Pair y = d0 * flux + d1 * next;
        flux = dsp::denormalGuard (next);
        return outputGain * zsZp * y;
    }

    const double inputGain = 1.0, outputGain = 2.31739506256;
    double zsZp = 1.0;
    double c0 = 0.0;
    const double k1 = 3.3333333333333335, k2 = 3.3333333333333335;
    double d0 = 0.0, d1 = 0.0;
    double fluxLeft = 0.0, fluxRight = 0.0;
    int curveIndex = 0;
    const double* curve = nullptr;
    const int curveLength = TransformerCurves::length;
    double normaliser = 0.0;
    int oversampling = 0;
    float effectiveRate = -1.0f;
};
