#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/OpampLimiter12V.h"
#include "dsp/tables/SharedCurveData.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/ShiftStep.h"

#include <array>
#include <type_traits>

// The Rovane TD Preamp's channel circuits: x 1.58, the input coupling, the
// inverting op-amp drive stage on the Gain pot, its 12 V rail, a coupling
// filter, two tube stages each behind a 16 kHz low-pass and a coupling
// filter, the passive tone stack with its Level divider, a 10 Hz high-pass
// and an inverting output gain; per sub-sample in double precision.
//
// Each channel runs a normal circuit (both tubes on one curve) and a bias
// circuit (both tubes on a two-dimensional table with memory, the first at
// an operating point 0.15 lower) side by side.

// Coupling networks, ascending powers of s, denominator first; b0 = 0 in all.
inline constexpr FixedAnalog<2> rovaneTDFirstStageDesign { { 1.0, 0.033377, 1.551e-8 }, { 0.0, 0.033, 0.0 } };
inline constexpr FixedAnalog<1> rovaneTDSecondStageDesign { { 1.0, 22.01496 }, { 0.0, 22.0 } };
inline constexpr FixedAnalog<1> rovaneTDPostGainStageDesign { { 1.0, 2.0e-4 }, { 0.0, 1.0e-4 } };
inline constexpr FixedAnalog<1> rovaneTDPostFirstTubeStageDesign { { 1.0, 0.001504 }, { 0.0, 0.001034 } };
inline constexpr FixedAnalog<2> rovaneTDEFirstStageDesign { { 1.0, 0.04751, 1.88e-8 }, { 0.0, 0.047, 0.0 } };
inline constexpr FixedAnalog<1> rovaneTDEPostFirstTubeStageDesign { { 1.0, 0.00094 }, { 0.0, 0.00047 } };

class RovaneTDFirstStage : public FixedAnalogStage<SZBase2s, rovaneTDFirstStageDesign>
{
};
class RovaneTDSecondStage : public FixedAnalogStage<SZBase1s, rovaneTDSecondStageDesign>
{
};
class RovaneTDPostGainStage : public FixedAnalogStage<SZBase1s, rovaneTDPostGainStageDesign>
{
};
class RovaneTDPostFirstTubeStage : public FixedAnalogStage<SZBase1s, rovaneTDPostFirstTubeStageDesign>
{
};
class RovaneTDEFirstStage : public FixedAnalogStage<SZBase2s, rovaneTDEFirstStageDesign>
{
};
class RovaneTDEPostFirstTubeStage : public FixedAnalogStage<SZBase1s, rovaneTDEPostFirstTubeStageDesign>
{
};

// The inverting drive stages, R = 500 kOhm on the audio taper of Gain.
void rovaneTDDriveDesign (float gain, double* den, double* num);
void rovaneTDEDriveDesign (float gain, double* den, double* num);

class RovaneTDDriveStage : public KnobStage<ModSZBase2y, rovaneTDDriveDesign, StagePot::gain>
{
};
class RovaneTDEDriveStage : public KnobStage<ModSZBase2y, rovaneTDEDriveDesign, StagePot::gain>
{
};

// A tone stack coefficient as a polynomial in tL = t(Low) and tH = t(High):
// the terms in 1, tL, tH, tH^2, tL tH and tL tH^2.
struct RovaneTDToneTerms
{
    double one, low, high, high2, lowHigh, lowHigh2;
};

// a0..a4, then b1..b4 divided by Level (b0 = 0).
struct RovaneTDToneRows
{
    std::array<RovaneTDToneTerms, 5> den;
    std::array<RovaneTDToneTerms, 4> num;
};

extern const RovaneTDToneRows rovaneTDToneRows;
extern const RovaneTDToneRows rovaneTDEToneRows;

// The passive tone stack, Low a 100 kOhm rheostat and High a 500 kOhm pot
// (both on the audio taper), loaded by the linear Level divider.
class RovaneTDToneStack : public ModSZBase4y
{
public:
    explicit RovaneTDToneStack (const RovaneTDToneRows& r) : rows (r) { reset(); }

    void setLow (float value) { low = value; }
    void setHigh (float value) { high = value; }
    void setLevel (float value) { level = value; }
    void calc() override;

    // The polynomials, ascending powers of s, denominator first, five each.
    void design (float lowKnob, float highKnob, float levelKnob, double* den, double* num) const;

private:
    const RovaneTDToneRows& rows;
    float low = 0.0f, high = 0.0f, level = 0.0f;
};

class RovaneTDToneStackStage : public RovaneTDToneStack
{
public:
    RovaneTDToneStackStage() : RovaneTDToneStack (rovaneTDToneRows) {}
};
class RovaneTDEToneStackStage : public RovaneTDToneStack
{
public:
    RovaneTDEToneStackStage() : RovaneTDToneStack (rovaneTDEToneRows) {}
};

// One channel circuit, by its stage set: FirstStage, SecondStage (or
// NoStage), Drive, PostFirstTube, ToneStack, Tube (the reader) with its
// Curve (the data the reader takes), and outputScale.
template <class Set>
class RovaneTDCircuit : public OversampledChain<RovaneTDCircuit<Set>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    using Tube = typename Set::Tube;
    using Curve = typename Set::Curve;

    static constexpr double inputScale = 1.58;
    static constexpr double outputScale = Set::outputScale;
    // The bias circuits read tables with memory, their first tube at an
    // operating point below the normal one.
    static constexpr bool biased = std::is_base_of_v<Curve2TableReaderBase, Tube>;
    static constexpr double firstTubeShift = -0.15;
    static constexpr float tubeLowPassHz = 16000.0f;
    static constexpr float outputHighPassHz = 10.0f;

    // The tables belong to the core and outlive the circuit.
    void setCurves (const Curve& first, const Curve& second)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
    }

    // Stored, and handed to the stages; they act at the matching calc.
    void setGain (float v) { drive.setGain (gain = v); }
    void setLow (float v) { toneStack.setLow (low = v); }
    void setHigh (float v) { toneStack.setHigh (high = v); }
    void setLevel (float v) { toneStack.setLevel (level = v); }
    // A new target for the stage's ramp, which the next block starts.
    void calcGain() { drive.calc(); }
    void calcToneStack() { toneStack.calc(); }

    auto steps()
    {
        return stages (scaledBy (inputScale), firstStage, optionalStage (secondStage), drive, limiter, postGain,
                       biasShift(), firstTube, firstLowPass, postFirstTube, secondTube, secondLowPass, toneStack,
                       outputHighPass, scaledBy (outputScale));
    }

    void sendValues()
    {
        drive.setGain (gain);
        toneStack.setLow (low);
        toneStack.setHigh (high);
        toneStack.setLevel (level);
    }
    void fixedSetup()
    {
        firstLowPass.setFrequency (tubeLowPassHz);
        secondLowPass.setFrequency (tubeLowPassHz);
        outputHighPass.setFrequency (outputHighPassHz);
    }

    // For tests.
    typename Set::Drive& getDriveStage() { return drive; }
    typename Set::ToneStack& getToneStackStage() { return toneStack; }
    Tube& getTube (int index) { return index == 0 ? firstTube : secondTube; }

private:
    static auto biasShift()
    {
        if constexpr (biased)
            return shiftedBy (firstTubeShift);
        else
            return noStep();
    }

    float gain = 0.0f, low = 0.0f, high = 0.0f, level = 0.0f;
    typename Set::FirstStage firstStage;
    [[no_unique_address]] typename Set::SecondStage secondStage;
    typename Set::Drive drive;
    OpampLimiter12V limiter;
    RovaneTDPostGainStage postGain;
    Tube firstTube;
    OnePole firstLowPass;
    typename Set::PostFirstTube postFirstTube;
    Tube secondTube;
    OnePole secondLowPass;
    typename Set::ToneStack toneStack;
    OnePoleHighOutput outputHighPass;
};

// The stage sets of the two channels, normal and bias.
struct RovaneTDNormalTube
{
    using Tube = Tube1TableReader;
    using Curve = Tube1TableData;
};
struct RovaneTDBiasTube
{
    using Tube = Tube2TableReaderPCA;
    using Curve = Tube2TableDataPCA;
};
template <class Tubes>
struct RovaneTDChannelOne : Tubes
{
    using FirstStage = RovaneTDFirstStage;
    // The bias circuit passes the first stage twice.
    using SecondStage
        = std::conditional_t<std::is_same_v<Tubes, RovaneTDBiasTube>, RovaneTDFirstStage, RovaneTDSecondStage>;
    using Drive = RovaneTDDriveStage;
    using PostFirstTube = RovaneTDPostFirstTubeStage;
    using ToneStack = RovaneTDToneStackStage;
    static constexpr double outputScale = -0.5;
};
template <class Tubes>
struct RovaneTDChannelZero : Tubes
{
    using FirstStage = RovaneTDEFirstStage;
    using SecondStage = NoStage;
    using Drive = RovaneTDEDriveStage;
    using PostFirstTube = RovaneTDEPostFirstTubeStage;
    using ToneStack = RovaneTDEToneStackStage;
    static constexpr double outputScale = -0.8;
};

class RovaneTDAllStages : public RovaneTDCircuit<RovaneTDChannelOne<RovaneTDNormalTube>>
{
};
class RovaneTDBiasAllStages : public RovaneTDCircuit<RovaneTDChannelOne<RovaneTDBiasTube>>
{
};
class RovaneTDEAllStages : public RovaneTDCircuit<RovaneTDChannelZero<RovaneTDNormalTube>>
{
};
class RovaneTDEBiasAllStages : public RovaneTDCircuit<RovaneTDChannelZero<RovaneTDBiasTube>>
{
};

QORBIT_EXTERN_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelOne<RovaneTDNormalTube>>)
QORBIT_EXTERN_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelOne<RovaneTDBiasTube>>)
QORBIT_EXTERN_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelZero<RovaneTDNormalTube>>)
QORBIT_EXTERN_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelZero<RovaneTDBiasTube>>)

// The curves the four circuits read, loaded off the audio thread: the
// normal tubes' one curve and the bias tubes' table.
struct RovaneTDCurves
{
    SharedCurve<Tube1TableData> tube;
    SharedCurve<Tube2TableDataPCA> biasTube;

    // "RTD00TP1Output.dat", then "RTD00TP2.meta" and ".dat": true only when all loaded.
    bool load (const juce::File& folder);
};
