#pragma once

#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"
#include "modules/pedals/distortion/heavy/HeavyDistortionStages.h"

// The Sweepor's distortion: the same input boost and gain stage around the
// 100 kOhm Gain pot as the Heavy Distortion's, the op-amp's swing, the diode
// pair on "HDSD1" and a tone network with the level pot, every stage per
// sub-sample at 2^p times the host rate. Designs are in ascending powers of
// s, denominator first.

// The inverting high-pass, poles near 3.08 Hz and 707 Hz, -56.97 far above
// the band (fixed: the pot argument is unused).
void sweeporInputDesign (float, double* den, double* num);
using SweeporInputStage = KnobStage<SZBase2s, sweeporInputDesign>;

// Third order around the Gain pot (reverse audio taper: R 0, 90 kOhm, 100 kOhm
// at 0, 0.5, 1); its coefficient changes ramp.
using SweeporGainStage = KnobStage<SZBase3x, HeavyGainStage::design, StagePot::gain>;

// The tone network on the linear Tone pot, the Level pot scaling its
// numerator; its coefficient changes ramp.
class SweeporToneLevelStage : public SZBase2x
{
public:
    SweeporToneLevelStage() { reset(); }

    void setTone (float value) { tonePosition = value; }
    void setLevel (float value) { levelPosition = value; }
    void calc() override;

    static void design (float tone, float level, double* den, double* num);

private:
    float tonePosition = 0.0f, levelPosition = 0.0f;
};

// The whole distortion as one oversampled object: each host sample times 2^p
// enters the interpolation filter, the stages run per sub-sample, the first
// sub-sample's result of each group returns. Its curve belongs to the
// module, which outlives it.
class SweeporDistortion : public OversampledChain<SweeporDistortion>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true };
    // The engine keeps the Level pot here.
    static constexpr float levelPot = 0.5f;

    SweeporDistortion() { toneStage.setLevel (levelPot); }

    auto steps() { return stages (inputStage, gainStage, limiter, diode, toneStage); }

    void setCurve (const Diode2TableDataPCA4& data) { diode.setTableData (data); }

    // Stored and handed to their stage; they act at the matching calc.
    void setGain (float v) { gainStage.setGain (gainValue = v); }
    void setTone (float v) { toneStage.setTone (toneValue = v); }
    void calcGain() { gainStage.calc(); }
    void calcTone() { toneStage.calc(); }

    void sendValues()
    {
        gainStage.setGain (gainValue);
        toneStage.setTone (toneValue);
        toneStage.setLevel (levelPot);
    }

    // For tests.
    const SweeporInputStage& getInputStage() const { return inputStage; }
    const SweeporGainStage& getGainStage() const { return gainStage; }
    const SweeporToneLevelStage& getToneStage() const { return toneStage; }

private:
    float gainValue = 0.0f, toneValue = 0.0f;
    SweeporInputStage inputStage;
    SweeporGainStage gainStage;
    OpampLimiter limiter;
    Diode2TableReaderPCA4 diode;
    SweeporToneLevelStage toneStage;
};

QORBIT_EXTERN_CHAIN_OBJECT (SweeporDistortion)
