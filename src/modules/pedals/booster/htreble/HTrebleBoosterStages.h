#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/ShiftStep.h"

// The treble booster's output coupling and Level pot (100 kOhm, audio taper:
// h = (81^L - 1) x 0.0125 in single precision, Rl = 100 kOhm x h the lower
// part, Ru the rest) into 390 kOhm:
//   H(s) = 0.0039 Rl s / (Ru + Rl + 390000 + 0.0039 (Ru + Rl) s),
// a high-pass at 490000 / (2 pi 390) = 199.96 Hz at every level, whose gain
// above the corner is h. It also takes off the offset the bias puts in front
// of the transistor curve.
class TrebleBoosterOutputStage : public ModSZBase1y
{
public:
    TrebleBoosterOutputStage() { reset(); }

    void setLevel (float value) { level = value; }
    void calc() override;

    // The polynomials at a Level, ascending powers of s.
    static void design (float level, double* den, double* num);

private:
    float level = 0.0f;
};

// The whole treble booster at 2^p times the host rate, per sub-sample: the
// input high-pass at 200 + 600 x HPFreq Hz, the transistor's bias, its
// curve ("HTBR1Output.dat"), the inversion, a 19 kHz low-pass and the output
// stage. Every frequency goes through the design clamp at the stage's rate.
//
// Threads: Level is stored and recomputed on the message thread (the output
// stage hands its set over); HPFreq is taken by the thread that plays the
// chain, at a block start and before a warm-up (setLiveHPFreq).
class HTrebleBoosterChain : public OversampledChain<HTrebleBoosterChain>
{
public:
    static constexpr OversampledChainTraits chainTraits { .fixedSetup = true };
    static constexpr double bias = 1.5146;
    static constexpr float lowPassHz = 19000.0f;

    auto steps()
    {
        return stages (inputHighPass, shiftedBy (bias), transistor,
                       eachSample ([] (auto&... v) { ((v = -v), ...); }), lowPass, output);
    }

    // The high-pass frequency of an HPFreq value, in single precision.
    static float highPassHz (float hpFreq) { return 200.0f + 600.0f * hpFreq; }

    void setLevel (float value) { output.setLevel (value); }
    void calcLevel() { output.calc(); }
    void setLiveHPFreq (float hpFreq);
    // Data the module keeps while the chain plays.
    void setCurve (const Tube1TableData& curve) { transistor.setTableData (curve); }

    // The rebuild's corners, at the stage rate.
    void fixedSetup();

    // The stages, in their order of the chain.
    Transistor1TableReader transistor;
    OnePoleHighpass inputHighPass;
    OnePole lowPass;
    TrebleBoosterOutputStage output;

private:
    void setHighPassFrequency();

    float hpHz = highPassHz (0.5f);
};

// Compiled once, in HTrebleBoosterStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (HTrebleBoosterChain)
