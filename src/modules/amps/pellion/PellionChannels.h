#pragma once

#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageKind.h"
#include "modules/amps/pellion/PellionStages.h"

// The Pellion channel objects: preamps and power amps, each described once
// by its chain. Knob values are stored by the setters (KnobChain) and act
// at the next recalc of the stages that take them; Bias and Sag act at the
// next sub-sample, on the thread that processes.

// Amp A, channel 1: x 4, first tube (one-dimensional), Gain, second tube,
// tone stack.
class PellionACh1PreAmp : public KnobChain<PellionACh1PreAmp>
{
public:
    auto steps() { return stages (scaledBy (4.0), firstTube, gainStage, secondTube, toneStack); }
    void setCurves (const Tube1TableData& first, const Tube2TableDataPCA& second)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
    }

private:
    Tube1TableReader firstTube;
    PellionAGain1Stage gainStage;
    Tube2TableReaderPCA secondTube;
    StageKind<PellionAToneStack, PellionParts::ampACh1> toneStack;
};

// Amp A, channel 2: the same with a first tube with memory and a first-order
// Gain network.
class PellionACh2PreAmp : public KnobChain<PellionACh2PreAmp>
{
public:
    auto steps() { return stages (scaledBy (4.0), firstTube, gainStage, secondTube, toneStack); }
    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
    }

private:
    Tube2TableReaderPCA firstTube;
    PellionAGain2Stage gainStage;
    Tube2TableReaderPCA secondTube;
    StageKind<PellionAToneStack, PellionParts::ampACh2> toneStack;
};

// Amp A's power amp: 33.86 Hz high-pass, phase inverter, Master network,
// push-pull stage with bias and sag, output transformer, 10 Hz high-pass.
class PellionAPowerAmp : public KnobChain<PellionAPowerAmp>
{
public:
    explicit PellionAPowerAmp (float gainAfter);

    auto steps()
    {
        return stages (inputHighPass, phaseInverter, masterStage, powerStage, transformer, outputHighPass);
    }
    void setCurves (const Tube2TableDataPCA& inverter, const Tube1TableData& power)
    {
        phaseInverter.setTableData (inverter);
        powerStage.setTableData (power);
    }
    void setBias (float v) { powerStage.setBias (v); }
    void setSag (float v) { powerStage.setSag (v); }
    void fixedSetup();
    float outputGain() const { return gain; }

private:
    float gain;
    OnePoleHighpass inputHighPass;
    Tube2TableReaderPCA_VinVc phaseInverter;
    PellionAMasterStage masterStage;
    TubePP1SagBias powerStage;
    TransformerSS transformer;
    OnePoleHighpass outputHighPass;
};

namespace PellionOutputGains
{
inline constexpr float ampACh1 = 0.0027f, ampACh2 = 0.0031f;
} // namespace PellionOutputGains

using PellionACh1PowerAmp = StageKind<PellionAPowerAmp, PellionOutputGains::ampACh1>;
using PellionACh2PowerAmp = StageKind<PellionAPowerAmp, PellionOutputGains::ampACh2>;
