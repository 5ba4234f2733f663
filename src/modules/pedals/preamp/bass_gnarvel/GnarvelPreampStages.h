#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"

// The Bass Gnarvel Preamp's circuit: a fixed input high-pass, a tube stage,
// a low-pass, the Gain pot, a second tube stage, a low-pass, the passive
// Low / Mid / High network loaded by the Volume pot, and x 0.144; per
// sub-sample in double precision.

// 0.01 s / (1 + 0.01068 s): 14.9 Hz, 0.9363 above it.
inline constexpr FixedAnalog<1> gnarvelPreampFirstStageDesign { { 1.0, 0.01068 }, { 0.0, 0.01 } };
class GnarvelPreampFirstStage : public FixedAnalogStage<SZBase1s, gnarvelPreampFirstStageDesign>
{
};

// The Gain pot (1 MOhm on the 81-law) behind 10 nF: a R C s / (1 + R C s),
// ascending powers of s, denominator first.
void gnarvelPreampGainDesign (float gain, double* den, double* num);
class GnarvelPreampGainStage : public KnobStage<ModSZBase1y, gnarvelPreampGainDesign, StagePot::gain>
{
};

// The tone network and the Volume pot: aV N(s) / D(s), third order.
class GnarvelPreampToneVolumeStage : public ModSZBase3y
{
public:
    GnarvelPreampToneVolumeStage() { reset(); }

    void setLow (float value) { low = value; }
    void setMid (float value) { mid = value; }
    void setHigh (float value) { high = value; }
    void setVolume (float value) { volume = value; }
    void calc() override;

    // The network alone (without aV), ascending powers of s, denominator
    // first: the polynomials of its pot legs.
    static void network (float low, float mid, float high, double* den, double* num);
    // The Volume pot's divider ratio.
    static double volumeFactor (float volume);

private:
    float low = 0.0f, mid = 0.0f, high = 0.0f, volume = 0.0f;
};

class GnarvelPreampAllStages : public OversampledChain<GnarvelPreampAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr float firstLowPassHz = 13270.0f;
    static constexpr float secondLowPassHz = 12300.0f;
    static constexpr double outputScale = 0.144;

    // The tables belong to the core and outlive the chain.
    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
    }

    // Stored, and handed to the stages; they act at the matching calc.
    void setGain (float v) { gainStage.setGain (gain = v); }
    void setLow (float v) { toneVolume.setLow (low = v); }
    void setMid (float v) { toneVolume.setMid (mid = v); }
    void setHigh (float v) { toneVolume.setHigh (high = v); }
    void setVolume (float v) { toneVolume.setVolume (volume = v); }
    void calcGain() { gainStage.calc(); }
    // One stage holds Low, Mid, High and Volume: any of them recomputes it.
    void calcTone() { toneVolume.calc(); }
    void calcVolume() { toneVolume.calc(); }

    auto steps()
    {
        return stages (firstStage, firstTube, firstLowPass, gainStage, secondTube, secondLowPass, toneVolume,
                       scaledBy (outputScale));
    }

    void sendValues()
    {
        gainStage.setGain (gain);
        toneVolume.setLow (low);
        toneVolume.setMid (mid);
        toneVolume.setHigh (high);
        toneVolume.setVolume (volume);
    }
    void fixedSetup()
    {
        firstLowPass.setFrequency (firstLowPassHz);
        secondLowPass.setFrequency (secondLowPassHz);
    }

    // For tests.
    GnarvelPreampGainStage& getGainStage() { return gainStage; }
    GnarvelPreampToneVolumeStage& getToneVolumeStage() { return toneVolume; }
    GnarvelPreampFirstStage& getFirstStage() { return firstStage; }
    Tube2TableReaderPCA& getTube (int index) { return index == 0 ? firstTube : secondTube; }

private:
    float gain = 0.0f, low = 0.0f, mid = 0.0f, high = 0.0f, volume = 0.0f;
    Tube2TableReaderPCA firstTube, secondTube;
    GnarvelPreampFirstStage firstStage;
    OnePole firstLowPass;
    GnarvelPreampGainStage gainStage;
    OnePole secondLowPass;
    GnarvelPreampToneVolumeStage toneVolume;
};

QORBIT_EXTERN_CHAIN_OBJECT (GnarvelPreampAllStages)
