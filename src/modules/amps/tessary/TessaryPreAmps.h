#pragma once

#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/KnobChain.h"
#include "modules/amps/tessary/TessaryStages.h"

// The Tessary preamps: tube stages on curve tables, the Gain network between
// them and the tone stack, run at the preamp's own oversampled rate. Each
// channel is described once, by its chain (steps); what a knob reaches, and
// which curve a tube reads, follow from the stages in it. Knob values are
// stored by the setters and act at the next recalc of their stages.

// The curves a preamp's tube and diode stages read; a channel without one of
// the stages ignores its curve.
struct TessaryCurves
{
    const Tube2TableDataPCA* first = nullptr;
    const Tube1TableData* second = nullptr;
    const Tube1TableData* third = nullptr;
    const Tube1TableData* diode = nullptr;
};

// A curve reader by the curve it reads.
template <class Reader, const Tube1TableData* TessaryCurves::*curve>
struct TessaryCurveStage : Reader
{
    void setCurve (const TessaryCurves& curves) { this->setTableData (*(curves.*curve)); }
};
struct FirstTube : Tube2TableReaderPCA
{
    void setCurve (const TessaryCurves& curves) { setTableData (*curves.first); }
};
using SecondTube = TessaryCurveStage<Tube1TableReader, &TessaryCurves::second>;
using ThirdTube = TessaryCurveStage<Tube1TableReader, &TessaryCurves::third>;
using DiodeStage = TessaryCurveStage<Diode1TableReader, &TessaryCurves::diode>;

// The Tessary preamps' knob chain, and the curves its readers take.
template <class Derived>
class TessaryPreAmp : public KnobChain<Derived>
{
public:
    void setCurves (const TessaryCurves& curves)
    {
        this->forEachReader ([&curves] (auto& r) { r.setCurve (curves); });
    }
};

// Amp A clean: 0.5, first tube, Gain, second tube, tone stack.
class TessaryACleanPreAmp : public TessaryPreAmp<TessaryACleanPreAmp>
{
public:
    auto steps()
    {
        return stages (scaledBy (0.5), firstTube, gainStage, secondTube, toneStack);
    }

private:
    FirstTube firstTube;
    SecondTube secondTube;
    TessaryAGainStageDrive gainStage;
    TessaryAToneStackStage toneStack;
};

// Amp A drive: two branches on the same sample (tube and 3rd-order Gain
// network; tube and 1st-order Gain network), summed into the second tube.
class TessaryADrivePreAmp : public TessaryPreAmp<TessaryADrivePreAmp>
{
public:
    auto steps()
    {
        return stages (copyInto (branch), firstTube, gainStage, aside (branch, firstTube2), aside (branch, parallelGainStage),
                       joinWith (branch, [] (double& v, double b) { v += b; }), secondTube, toneStack);
    }

private:
    FirstTube firstTube, firstTube2;
    SecondTube secondTube;
    TessaryAGainStageDrive gainStage;
    TessaryAGainStageClean parallelGainStage;
    TessaryAToneStackStage toneStack;
    SideBranch branch;
};

// Amp B: (first tube,) Gain, second tube, coupling network, third tube, tone
// stack.
class TessaryBCleanPreAmp : public TessaryPreAmp<TessaryBCleanPreAmp>
{
public:
    auto steps()
    {
        return stages (gainStage, secondTube, postSecondTube, thirdTube, toneStack);
    }

private:
    SecondTube secondTube;
    ThirdTube thirdTube;
    TessaryBGainStage gainStage;
    TessaryBPostSecondTubeStage postSecondTube;
    TessaryBToneStackStage toneStack;
};

class TessaryBDrivePreAmp : public TessaryPreAmp<TessaryBDrivePreAmp>
{
public:
    auto steps()
    {
        return stages (firstTube, gainStage, secondTube, postSecondTube, thirdTube, toneStack);
    }

private:
    FirstTube firstTube;
    SecondTube secondTube;
    ThirdTube thirdTube;
    TessaryBGainStage gainStage;
    TessaryBPostSecondTubeStage postSecondTube;
    TessaryBToneStackStage toneStack;
};

// Amp C clean: 0.6, 10 Hz high-pass, first tube, Gain, diode, third tube,
// tone stack, Master.
class TessaryCCleanPreAmp : public TessaryPreAmp<TessaryCCleanPreAmp>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    auto steps()
    {
        return stages (scaledBy (0.6), inputHighPass, firstTube, gainStage, diodeStage, thirdTube, toneStack, masterStage);
    }
    void fixedSetup() { inputHighPass.setFrequency (10.0f); }

private:
    FirstTube firstTube;
    DiodeStage diodeStage;
    ThirdTube thirdTube;
    OnePoleHighpass inputHighPass;
    TessaryCCleanGainStage gainStage;
    TessaryCToneStackStage toneStack;
    TessaryCMasterStage masterStage;
};

// Amp C drive: 10 Hz high-pass, first tube, coupling band-pass, second tube,
// Gain, diode, third tube, tone stack, Master.
class TessaryCDrivePreAmp : public TessaryPreAmp<TessaryCDrivePreAmp>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    auto steps()
    {
        return stages (inputHighPass, firstTube, postFirstTube, secondTube, gainStage, diodeStage, thirdTube, toneStack,
                       masterStage);
    }
    void fixedSetup() { inputHighPass.setFrequency (10.0f); }

private:
    FirstTube firstTube;
    SecondTube secondTube;
    DiodeStage diodeStage;
    ThirdTube thirdTube;
    OnePoleHighpass inputHighPass;
    TessaryCDrivePostFirstTubeStage postFirstTube;
    TessaryCDriveGainStage gainStage;
    TessaryCToneStackStage toneStack;
    TessaryCMasterStage masterStage;
};

// The chain objects, compiled once in TessaryPreAmps.cpp.
#define QORBIT_TESSARY_PREAMP_CHAIN_OBJECTS(X)                                                     \
    X (TessaryACleanPreAmp)                                                                        \
    X (TessaryADrivePreAmp)                                                                        \
    X (TessaryBCleanPreAmp)                                                                        \
    X (TessaryBDrivePreAmp)                                                                        \
    X (TessaryCCleanPreAmp)                                                                        \
    X (TessaryCDrivePreAmp)
QORBIT_TESSARY_PREAMP_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
