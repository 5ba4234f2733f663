#pragma once

#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/ShiftStep.h"

// The Bass Clobrix Distortion's circuit: an input network, the Gain pot, an
// inverting band-pass amplifier into a diode curve, a coupling network, the
// 4.7 bias into a transistor curve, a 10 kHz low-pass, the Low / Mid / High
// tone stack, the Volume network, a DC-blocking high-pass and a fixed 67 Hz
// peak. Designs are in ascending powers of s, denominator first.

// 0.1 s / (1 + 0.1016 s + 1.5e-7 s^2): about 1.57 Hz, -0.14 dB above it.
inline constexpr FixedAnalog<2> bassClobrixFirstStageDesign { { 1.0, 0.1016, 1.5e-7 }, { 0.0, 0.1, 0.0 } };
class BassClobrixFirstStage : public FixedAnalogStage<SZBase2s, bassClobrixFirstStageDesign>
{
public:
    static constexpr const auto& design = bassClobrixFirstStageDesign;
};

// The 50 kOhm Gain pot on the 81-law behind 47 nF into a gain of 11:
// 11 Cg Ra s / (1 + Cg (Ra + Rb) s), about 67.7 Hz; Gain 0 is silent.
void bassClobrixGainDesign (float gain, double* den, double* num);
class BassClobrixGainStage : public KnobStage<ModSZBase1y, bassClobrixGainDesign, StagePot::gain>
{
public:
    static constexpr StageDesign design = bassClobrixGainDesign;
};

// The inverting band-pass amplifier in front of the diodes (the sign decides
// which side of the curve positive swings reach): about +34 dB at 1 kHz.
inline constexpr FixedAnalog<3> bassClobrixPostGainStageDesign { { -1.0, -0.0028476, -1.4529482e-6, -6.210204e-11 },
                                                                 { 0.0, 0.0, 7.26e-5, 0.0 } };
class BassClobrixPostGainStage : public FixedAnalogStage<SZBase3s, bassClobrixPostGainStageDesign>
{
public:
    static constexpr const auto& design = bassClobrixPostGainStageDesign;
};

// The coupling network after the diodes: 0.0022 s / (1 + 0.010824 s), about
// 14.7 Hz, -13.84 dB above it.
inline constexpr FixedAnalog<1> bassClobrixPostDiodeStageDesign { { 1.0, 0.010824 }, { 0.0, 0.0022 } };
class BassClobrixPostDiodeStage : public FixedAnalogStage<SZBase1s, bassClobrixPostDiodeStageDesign>
{
public:
    static constexpr const auto& design = bassClobrixPostDiodeStageDesign;
};

// The tone stack: a 100 kOhm audio-taper Low pot (10 Ohm in series), a
// 2 kOhm linear Mid pot and a 25 kOhm linear High pot; third order, no DC.
class BassClobrixToneStackStage : public ModSZBase3y
{
public:
    BassClobrixToneStackStage() { reset(); }

    void setLow (float value) { lowPosition = value; }
    void setMid (float value) { midPosition = value; }
    void setHigh (float value) { highPosition = value; }
    void calc() override;

    // The Low pot's resistance in ohms: its taper in single precision.
    static double lowResistance (float low);
    static void design (float low, float mid, float high, double* den, double* num);

private:
    float lowPosition = 0.0f, midPosition = 0.0f, highPosition = 0.0f;
};

// The Volume network: a 50 kOhm linear pot as a band-pass level control;
// Volume 0 is silent.
class BassClobrixVolumeStage : public ModSZBase3y
{
public:
    BassClobrixVolumeStage() { reset(); }

    void setVolume (float value) { volumePosition = value; }
    void calc() override;

    static void design (float volume, double* den, double* num);

private:
    float volumePosition = 0.0f;
};

// The whole circuit at 2^p times the host rate, per sub-sample in double
// precision. The curves belong to the core and outlive the chain.
class BassClobrixAllStages : public OversampledChain<BassClobrixAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr double inputScale = 0.96;
    static constexpr double transistorBias = 4.7;
    static constexpr double outputScale = 0.4;
    static constexpr float lowPassHz = 10000.0f;
    static constexpr float highPassHz = 15.91f;
    static constexpr float peakHz = 67.0f, peakQ = 1.363f, peakDb = 6.0f;

    auto steps()
    {
        return stages (scaledBy (inputScale), firstStage, gainStage, postGainStage, diodeReader, postDiodeStage,
                       shiftedBy (transistorBias), transistorReader, lowPass, toneStack, volumeStage, highPass,
                       bassPeak, scaledBy (outputScale));
    }

    void setDiodeCurve (const Tube1TableData& data) { diodeReader.setTableData (data); }
    void setTransistorCurve (const Tube1TableData& data) { transistorReader.setTableData (data); }

    // Stored, and handed to the stages; they act at the matching calc.
    void setGain (float v) { gainStage.setGain (gainValue = v); }
    void setLow (float v) { toneStack.setLow (lowValue = v); }
    void setMid (float v) { toneStack.setMid (midValue = v); }
    void setHigh (float v) { toneStack.setHigh (highValue = v); }
    void setVolume (float v) { volumeStage.setVolume (volumeValue = v); }
    void calcGain() { gainStage.calc(); }
    void calcTone() { toneStack.calc(); }
    void calcVolume() { volumeStage.calc(); }

    void sendValues()
    {
        gainStage.setGain (gainValue);
        toneStack.setLow (lowValue);
        toneStack.setMid (midValue);
        toneStack.setHigh (highValue);
        volumeStage.setVolume (volumeValue);
    }
    void fixedSetup()
    {
        lowPass.setFrequency (lowPassHz);
        highPass.setFrequency (highPassHz);
        bassPeak.setCoeffs (BiquadFilter::peaking, peakHz, peakQ, peakDb);
    }

    // For tests.
    const BassClobrixToneStackStage& getToneStack() const { return toneStack; }
    const BassClobrixVolumeStage& getVolumeStage() const { return volumeStage; }
    const BassClobrixGainStage& getGainStage() const { return gainStage; }

private:
    float gainValue = 0.0f, lowValue = 0.0f, midValue = 0.0f, highValue = 0.0f, volumeValue = 0.0f;
    BassClobrixFirstStage firstStage;
    BassClobrixGainStage gainStage;
    BassClobrixPostGainStage postGainStage;
    Diode1TableReader diodeReader;
    BassClobrixPostDiodeStage postDiodeStage;
    Transistor1TableReader transistorReader;
    OnePole lowPass;
    BassClobrixToneStackStage toneStack;
    BassClobrixVolumeStage volumeStage;
    OnePoleHighOutput highPass;
    BiquadFilter bassPeak;
};

QORBIT_EXTERN_CHAIN_OBJECT (BassClobrixAllStages)
