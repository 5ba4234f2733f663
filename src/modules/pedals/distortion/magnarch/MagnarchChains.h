#pragma once

#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/OversampledChain.h"
#include "modules/pedals/distortion/magnarch/MagnarchStages.h"

// The Magnarch Distortion's three channels, each one oversampled chain in
// double precision: an input high-pass, the gain stage, the clipping curve
// (no limiter before it: the curve's axis reaches into its flat tails), the
// tone section, the level stage and x 2. Setters store a knob value in the
// chain and in the stage that takes it; calcGain, calcToneStack and calcLevel
// recompute those stages (the new sets ramp from the next block); a rebuild
// hands every stored value to the stages again at the oversampled rate. The
// curve belongs to the module and outlives the chain.

// The five knob values a chain keeps for its rebuilds.
struct MagnarchKnobs
{
    float gain = 0.0f, low = 0.0f, mid = 0.0f, high = 0.0f, level = 0.0f;

    // Through the chain's setters, which route each to its stage.
    template <class Chain>
    void sendTo (Chain& chain) const
    {
        chain.setGain (gain);
        chain.setLow (low);
        chain.setMid (mid);
        chain.setHigh (high);
        chain.setLevel (level);
    }
};

// Channels 0 and 1: after the curve a direct-current block, a low shelf, the
// five-pot tone stack and the level low-pass.
template <class Derived, class GainStage, class ToneStack, class LevelStage>
class MagnarchDriveChain : public OversampledChain<Derived>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr float dcBlockerHz = 1.0f, dcBlockerQ = 0.044f;
    static constexpr float lowShelfHz = 284.0f, lowShelfQ = 0.504f, lowShelfDb = -7.87f;
    static constexpr double outputScale = 2.0;

    void useCurve (const Tube1TableData& data) { reader.setTableData (data); }

    void setGain (float v) { gainStage.setGain (knobs.gain = v); }
    void setLow (float v) { toneStack.setLow (knobs.low = v); }
    void setMid (float v) { toneStack.setMid (knobs.mid = v); }
    void setHigh (float v) { toneStack.setHigh (knobs.high = v); }
    void setLevel (float v) { levelStage.setLevel (knobs.level = v); }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }
    void calcLevel() { levelStage.calc(); }

    auto steps()
    {
        return stages (highPass, gainStage, reader, dcBlocker, lowShelf, toneStack, levelStage, scaledBy (outputScale));
    }

    void sendValues() { MagnarchKnobs (knobs).sendTo (*this); }
    void fixedSetup()
    {
        highPass.setFrequency (Derived::highPassHz);
        dcBlocker.setCoeffs (BiquadFilter::highPass, dcBlockerHz, dcBlockerQ, 0.0f);
        lowShelf.setCoeffs (BiquadFilter::lowShelf, lowShelfHz, lowShelfQ, lowShelfDb);
    }

    // For tests.
    const MagnarchKnobs& getKnobs() const { return knobs; }
    OnePoleHighOutput& getHighPass() { return highPass; }
    GainStage& getGainStage() { return gainStage; }
    const Diode1TableReader& getReader() const { return reader; }
    BiquadFilter& getDcBlocker() { return dcBlocker; }
    BiquadFilter& getLowShelf() { return lowShelf; }
    ToneStack& getToneStack() { return toneStack; }
    LevelStage& getLevelStage() { return levelStage; }

private:
    MagnarchKnobs knobs;
    OnePoleHighOutput highPass;
    GainStage gainStage;
    Diode1TableReader reader;
    BiquadFilter dcBlocker, lowShelf;
    ToneStack toneStack;
    LevelStage levelStage;
};

class MagnarchDriveAllStages : public MagnarchDriveChain<MagnarchDriveAllStages, MagnarchDriveGainStage,
                                                         MagnarchDriveToneStackStage, MagnarchDriveLevelStage>
{
public:
    static constexpr float highPassHz = 15.915f;
};

class MagnarchGovernorAllStages : public MagnarchDriveChain<MagnarchGovernorAllStages, MagnarchGovernorGainStage,
                                                            MagnarchGovernorToneStackStage, MagnarchGovernorLevelStage>
{
public:
    static constexpr float highPassHz = 16.578f;
};

// Channel 2: after the curve the fixed boost, the Mid contour, the fixed
// band-pass, the Low / High tone stack and the level high-pass.
class MagnarchShredAllStages : public OversampledChain<MagnarchShredAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr float highPassHz = 15.915f;
    static constexpr double outputScale = 2.0;

    void useCurve (const Tube1TableData& data) { reader.setTableData (data); }

    void setGain (float v) { gainStage.setGain (knobs.gain = v); }
    void setLow (float v) { toneStack.setLow (knobs.low = v); }
    void setMid (float v) { contour.setMid (knobs.mid = v); }
    void setHigh (float v) { toneStack.setHigh (knobs.high = v); }
    void setLevel (float v) { levelStage.setLevel (knobs.level = v); }
    void calcGain() { gainStage.calc(); }
    void calcToneStack()
    {
        toneStack.calc();
        contour.calc();
    }
    void calcLevel() { levelStage.calc(); }

    auto steps()
    {
        return stages (highPass, gainStage, reader, preContour, contour, postContour, toneStack, levelStage,
                       scaledBy (outputScale));
    }

    void sendValues() { MagnarchKnobs (knobs).sendTo (*this); }
    void fixedSetup() { highPass.setFrequency (highPassHz); }

    // For tests.
    const MagnarchKnobs& getKnobs() const { return knobs; }
    OnePoleHighOutput& getHighPass() { return highPass; }
    MagnarchShredGainStage& getGainStage() { return gainStage; }
    const Diode1TableReader& getReader() const { return reader; }
    MagnarchShredPreContourStage& getPreContour() { return preContour; }
    MagnarchShredContourStage& getContour() { return contour; }
    MagnarchShredPostContourStage& getPostContour() { return postContour; }
    MagnarchShredToneStackStage& getToneStack() { return toneStack; }
    MagnarchShredLevelStage& getLevelStage() { return levelStage; }

private:
    MagnarchKnobs knobs;
    OnePoleHighOutput highPass;
    MagnarchShredGainStage gainStage;
    Diode1TableReader reader;
    MagnarchShredPreContourStage preContour;
    MagnarchShredContourStage contour;
    MagnarchShredPostContourStage postContour;
    MagnarchShredToneStackStage toneStack;
    MagnarchShredLevelStage levelStage;
};

// Compiled once, in MagnarchChains.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (MagnarchDriveAllStages)
QORBIT_EXTERN_CHAIN_OBJECT (MagnarchGovernorAllStages)
QORBIT_EXTERN_CHAIN_OBJECT (MagnarchShredAllStages)
