#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/tables/SharedCurveData.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/OversampledChain.h"

#include <juce_core/juce_core.h>

// The Blues Overdrive's circuit: the gain stage the Overdrive pot drives, in
// front of the clipper at the host rate; the clipper on "BDRD1Output.dat"
// between two limiter passes; the network of the Tone and Level pots behind
// it. Setters store a knob; calc() hands the stage's analogue transfer
// function (ascending powers of s, denominator first) to its base. The
// filter stages run at the host rate on blocks.

// The fourth-order gain stage with the 500 kOhm linear Overdrive pot: no DC,
// unity towards the highest frequencies; flat above about 100 Hz with the
// pot at 0 (third order then), about 29 dB at 1 kHz with it at 1.
class BluesOverdriveGainStage : public FxSZBase4
{
public:
    BluesOverdriveGainStage() { reset(); }

    void setGain (float value) { gain = value; }
    void calc() override;

    // The pot's resistance in ohms: the product in single precision.
    static double potResistance (float gain);
    static void design (float gain, double* den, double* num);

private:
    float gain = 0.0f;
};

// The clipper, at 2^p times the host rate: a share of each sub-sample kept
// aside; the sub-sample times 22 through the limiter and the one-dimensional
// cubic curve; the share added back and the sum limited again, so that the
// result never exceeds the limiter's ceiling. The result alone returns.
class BluesOverdriveDiodeStage : public OversampledChain<BluesOverdriveDiodeStage>
{
public:
    // The share of the sub-sample beside the curve: 0.68 in single
    // precision, widened.
    static constexpr double cleanShare = (double) 0.68f;
    static constexpr double curveGain = 22.0;

    auto steps()
    {
        return stages (copyInto (clean, cleanShare), scaledBy (curveGain), limiter, reader,
                       joinWith (clean, [] (double& v, double share) { v = share + v; }), limiter);
    }

    // Reads "<stem>Output.dat"; false (and no curve) when it is missing or
    // refused.
    bool load (const juce::File& folder, const char* stem)
    {
        if (! curve.load (folder, stem))
            return false;
        useCurve (curve);
        return true;
    }
    // A curve kept by the caller (which outlives the clipper's playing).
    void useCurve (const Tube1TableData& data) { reader.setTableData (data); }

    const Diode1TableReader& getReader() const { return reader; }

private:
    // Memoryless: one limiter serves both passes.
    OpampLimiter limiter;
    Diode1TableReader reader;
    SharedCurve<Tube1TableData> curve;
    SideBranch clean;
};

// The tone and volume network: the 25 kOhm Tone pot on the base-9 reverse
// law, the 100 kOhm linear Level pot; third order, no DC, the treble cut
// less as Tone rises. The lower side of the Level pot is a factor of every
// numerator term, so Level 0 is silent. Its output scale follows the chain
// (BluesOverdrive.h).
class BluesOverdriveFilterStage : public FxSZBase3
{
public:
    BluesOverdriveFilterStage() { reset(); }

    void setTone (float value) { tone = value; }
    void setVolume (float value) { volume = value; }
    void calc() override;

    // The Tone pot's wiper as a share of the track, in single precision:
    // 0 at Tone 0, 0.75 at 0.5, 1 at 1.
    static float toneLaw (float tone);
    static void design (float tone, float volume, double* den, double* num);

private:
    float tone = 0.0f, volume = 0.0f;
};

// Compiled once, in BluesOverdriveStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (BluesOverdriveDiodeStage)
