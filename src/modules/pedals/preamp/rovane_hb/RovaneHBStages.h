#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"

// The Rovane HB Preamp's two channels, each one oversampled chain in double
// precision. The drive channel: x 1.58, four tube stages with their
// low-passes and coupling networks, the Gain pot after the first, the Low /
// High / Level tone stack after the last, a 10 Hz high-pass and x -0.15. The
// clean channel: x 1.58, the first tube, its low-pass and coupling network,
// the Level pot network, a 10 Hz high-pass and x -0.36. Polynomials in
// ascending powers of s, denominator first.

// The coupling networks between the tubes.
inline constexpr FixedAnalog<1> rovaneHBPostFirstTubeDesign { { 5800000.0, 1608.75 }, { 3300000.0, 1608.75 } };
inline constexpr FixedAnalog<1> rovaneHBPostSecondTubeDesign { { 1.0, 0.02068 }, { 0.0, 0.01034 } };
inline constexpr FixedAnalog<1> rovaneHBPostThirdTubeDesign { { 6360000.0, 494.802 }, { 3300000.0, 494.802 } };

class RovaneHBPostFirstTubeStage : public FixedAnalogStage<SZBase1s, rovaneHBPostFirstTubeDesign>
{
};
class RovaneHBPostSecondTubeStage : public FixedAnalogStage<SZBase1s, rovaneHBPostSecondTubeDesign>
{
};
class RovaneHBPostThirdTubeStage : public FixedAnalogStage<SZBase1s, rovaneHBPostThirdTubeDesign>
{
};

// The Gain pot (1 MOhm on the 81-law, t) behind 22 nF: t R C s / (1 + R C s),
// a 7.23 Hz high-pass passing t.
void rovaneHBGainDesign (float gain, double* den, double* num);
class RovaneHBGainStage : public KnobStage<ModSZBase1y, rovaneHBGainDesign, StagePot::gain>
{
};

// The tone stack: Low and High (1 MOhm pots on the 81-law) and Level (100
// kOhm x Level, linear); third order.
class RovaneHBToneStackStage : public ModSZBase3y
{
public:
    RovaneHBToneStackStage() { reset(); }

    void setLow (float value) { low = value; }
    void setHigh (float value) { high = value; }
    void setLevel (float value) { level = value; }
    void calc() override;

    static void design (float low, float high, float level, double* den, double* num);

private:
    float low = 0.0f, high = 0.0f, level = 0.0f;
};

// The clean channel's Level pot (250 kOhm on the 81-law) in its network;
// third order.
class RovaneHBCleanVolumeStage : public ModSZBase3y
{
public:
    RovaneHBCleanVolumeStage() { reset(); }

    void setVolume (float value) { volume = value; }
    void calc() override;

    static void design (float volume, double* den, double* num);

private:
    float volume = 0.0f;
};

// The drive channel (channel 1). The tables belong to the core and outlive
// the chain.
class RovaneHBAllStages : public OversampledChain<RovaneHBAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr double inputScale = 1.58, outputScale = -0.15;
    static constexpr float firstLowPassHz = 12656.0f, secondLowPassHz = 1801.0f, thirdLowPassHz = 16000.0f;
    static constexpr float outputHighPassHz = 10.0f;

    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube2TableDataPCA& third,
                    const Tube1TableData& fourth)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
        fourthTube.setTableData (fourth);
    }

    // Stored, and handed to the stages; they act at the matching calc.
    void setDriveGain (float v) { gainStage.setGain (gain = v); }
    void setDriveLow (float v) { toneStack.setLow (low = v); }
    void setDriveHigh (float v) { toneStack.setHigh (high = v); }
    void setDriveLevel (float v) { toneStack.setLevel (level = v); }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }

    auto steps()
    {
        return stages (scaledBy (inputScale), firstTube, firstLowPass, postFirst, gainStage, secondTube, secondLowPass,
                       postSecond, thirdTube, thirdLowPass, postThird, fourthTube, toneStack, outputHighPass,
                       scaledBy (outputScale));
    }

    void sendValues()
    {
        gainStage.setGain (gain);
        toneStack.setLow (low);
        toneStack.setHigh (high);
        toneStack.setLevel (level);
    }
    void fixedSetup()
    {
        firstLowPass.setFrequency (firstLowPassHz);
        secondLowPass.setFrequency (secondLowPassHz);
        thirdLowPass.setFrequency (thirdLowPassHz);
        outputHighPass.setFrequency (outputHighPassHz);
    }

    // For tests.
    RovaneHBGainStage& getGainStage() { return gainStage; }
    RovaneHBToneStackStage& getToneStack() { return toneStack; }
    const Tube2TableReaderPCA& getFirstTube() const { return firstTube; }

private:
    float gain = 0.0f, low = 0.0f, high = 0.0f, level = 0.0f;
    Tube2TableReaderPCA firstTube;
    OnePole firstLowPass;
    RovaneHBPostFirstTubeStage postFirst;
    RovaneHBGainStage gainStage;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    RovaneHBPostSecondTubeStage postSecond;
    Tube2TableReaderPCA thirdTube;
    OnePole thirdLowPass;
    RovaneHBPostThirdTubeStage postThird;
    Tube1TableReader fourthTube;
    RovaneHBToneStackStage toneStack;
    OnePoleHighOutput outputHighPass;
};

// The clean channel (channel 0): the drive channel's first tube table, read
// by a tube of its own.
class RovaneHBCleanAllStages : public OversampledChain<RovaneHBCleanAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr double inputScale = RovaneHBAllStages::inputScale, outputScale = -0.36;

    void setCurves (const Tube2TableDataPCA& first) { tube.setTableData (first); }

    void setCleanLevel (float v) { volumeStage.setVolume (level = v); }
    void calcCleanVolume() { volumeStage.calc(); }

    auto steps()
    {
        return stages (scaledBy (inputScale), tube, lowPass, postTube, volumeStage, outputHighPass,
                       scaledBy (outputScale));
    }

    void sendValues() { volumeStage.setVolume (level); }
    void fixedSetup()
    {
        lowPass.setFrequency (RovaneHBAllStages::firstLowPassHz);
        outputHighPass.setFrequency (RovaneHBAllStages::outputHighPassHz);
    }

    // For tests.
    RovaneHBCleanVolumeStage& getVolumeStage() { return volumeStage; }
    const Tube2TableReaderPCA& getTube() const { return tube; }

private:
    float level = 0.0f;
    Tube2TableReaderPCA tube;
    OnePole lowPass;
    RovaneHBPostFirstTubeStage postTube;
    RovaneHBCleanVolumeStage volumeStage;
    OnePoleHighOutput outputHighPass;
};

// Compiled once, in RovaneHBStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (RovaneHBAllStages)
QORBIT_EXTERN_CHAIN_OBJECT (RovaneHBCleanAllStages)
