#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/SharedCurveData.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"

#include <array>

// The Rovane XT Preamp's two channels, each one oversampled chain in double
// precision. The clean channel: x 1.58, the coupling network after the (not
// modelled) first tube, the second tube and its 16 kHz low-pass, a coupling
// network, the Edge network, the third tube behind its 954 Hz low-pass, the
// Gain pot, the fourth tube and its low-pass, the Low / High / Level tone
// stack, a 10 Hz high-pass and x -0.16. The boost channel puts a 1.59 Hz
// high-pass, a first tube, an 11980 Hz low-pass and the BoostLevel network
// in place of the first coupling network, and ends on x +0.16. Polynomials
// in ascending powers of s, denominator first.

inline constexpr FixedAnalog<2> rovaneXTPostFirstTubeDesign { { 1.0, 0.003514, 1.7028e-6 }, { 0.0, 0.0015, 7.26e-7 } };
// 3.3 / 5.1 of the lows, all of the highs.
inline constexpr FixedAnalog<1> rovaneXTPostSecondTubeDesign { { 5.1e6, 498.96 }, { 3.3e6, 498.96 } };

class RovaneXTPostFirstTubeStage : public FixedAnalogStage<SZBase2s, rovaneXTPostFirstTubeDesign>
{
};
class RovaneXTPostSecondTubeStage : public FixedAnalogStage<SZBase1s, rovaneXTPostSecondTubeDesign>
{
};

// The BoostLevel network: a 250 kOhm pot on the 81-law split into its two
// legs; third order.
void rovaneXTBoostDesign (float boostLevel, double* den, double* num);
class RovaneXTGainStage : public KnobStage<ModSZBase3y, rovaneXTBoostDesign, StagePot::gain>
{
};

// The Edge network: R = 1 MOhm x (1 - edge), linear; third order.
class RovaneXTEdgeStage : public ModSZBase3y
{
public:
    RovaneXTEdgeStage() { reset(); }

    void setEdge (float value) { edge = value; }
    void calc() override;

    static void design (float edge, double* den, double* num);

private:
    float edge = 0.0f;
};

// The Gain pot: 100 kOhm on the 361-law split into its two legs; first order.
class RovaneXTLevelStage : public ModSZBase1y
{
public:
    RovaneXTLevelStage() { reset(); }

    void setLevel (float value) { gain = value; }
    void calc() override;

    static void design (float gain, double* den, double* num);

private:
    float gain = 0.0f;
};

// The tone stack: Low (1 MOhm on the 81-law), High (1 MOhm linear) and the
// 100 kOhm linear master, Level; third order and passive.
class RovaneXTToneStackStage : public ModSZBase3y
{
public:
    RovaneXTToneStackStage() { reset(); }

    void setLow (float value) { low = value; }
    void setHigh (float value) { high = value; }
    void setMaster (float value) { master = value; }
    void calc() override;

    static void design (float low, float high, float master, double* den, double* num);

private:
    float low = 0.0f, high = 0.0f, master = 0.0f;
};

// The part both channels share from the second tube on. The tables belong
// to the core and outlive the chain.
template <class Derived>
class RovaneXTChain : public OversampledChain<Derived>
{
public:
    static constexpr double inputScale = 1.58;
    static constexpr float tubeLowPassHz = 16000.0f, thirdLowPassHz = 954.0f, outputHighPassHz = 10.0f;

    void setCurves (const Tube2TableDataPCA& second, const Tube2TableDataPCA& third, const Tube1TableData& fourth)
    {
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
        fourthTube.setTableData (fourth);
    }

    // Stored, and handed to the stages; they act at the matching calc.
    void setEdge (float v) { edgeStage.setEdge (edge = v); }
    void setGain (float v) { gainStage.setLevel (gain = v); }
    void setLow (float v) { toneStack.setLow (low = v); }
    void setHigh (float v) { toneStack.setHigh (high = v); }
    void setLevel (float v) { toneStack.setMaster (level = v); }
    void calcEdge() { edgeStage.calc(); }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }

    // For tests.
    RovaneXTEdgeStage& getEdgeStage() { return edgeStage; }
    RovaneXTLevelStage& getGainStage() { return gainStage; }
    RovaneXTToneStackStage& getToneStack() { return toneStack; }
    const Tube2TableReaderPCA& getSecondTube() const { return secondTube; }
    const Tube2TableReaderPCA& getThirdTube() const { return thirdTube; }

protected:
    void sendSharedValues()
    {
        edgeStage.setEdge (edge);
        gainStage.setLevel (gain);
        toneStack.setLow (low);
        toneStack.setHigh (high);
        toneStack.setMaster (level);
    }
    void sharedSetup()
    {
        secondLowPass.setFrequency (tubeLowPassHz);
        thirdLowPass.setFrequency (thirdLowPassHz);
        fourthLowPass.setFrequency (tubeLowPassHz);
        outputHighPass.setFrequency (outputHighPassHz);
    }

    float edge = 0.0f, gain = 0.0f, low = 0.0f, high = 0.0f, level = 0.0f;
    // From the second tube to the output high-pass, in chain order.
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    RovaneXTPostSecondTubeStage postSecond;
    RovaneXTEdgeStage edgeStage;
    Tube2TableReaderPCA thirdTube;
    OnePole thirdLowPass;
    RovaneXTLevelStage gainStage;
    Tube1TableReader fourthTube;
    OnePole fourthLowPass;
    RovaneXTToneStackStage toneStack;
    OnePoleHighOutput outputHighPass;
};

// The clean channel (BoostOffOn off).
class RovaneXTAllStages : public RovaneXTChain<RovaneXTAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr double outputScale = -0.16;

    auto steps()
    {
        return stages (scaledBy (inputScale), postFirst, secondTube, secondLowPass, postSecond, edgeStage, thirdTube,
                       thirdLowPass, gainStage, fourthTube, fourthLowPass, toneStack, outputHighPass,
                       scaledBy (outputScale));
    }
    void sendValues() { sendSharedValues(); }
    void fixedSetup() { sharedSetup(); }

private:
    RovaneXTPostFirstTubeStage postFirst;
};

// The boost channel (BoostOffOn on): its own first tube and BoostLevel
// network before the clean channel's second tube.
class RovaneXTBoostAllStages : public RovaneXTChain<RovaneXTBoostAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr double outputScale = 0.16;
    static constexpr float inputHighPassHz = 1.59f, firstLowPassHz = 11980.0f;

    void setFirstCurve (const Tube1TableData& first) { firstTube.setTableData (first); }

    void setBoostLevel (float v) { boostStage.setGain (boostLevel = v); }
    void calcBoost() { boostStage.calc(); }

    auto steps()
    {
        return stages (scaledBy (inputScale), inputHighPass, firstTube, firstLowPass, boostStage, secondTube,
                       secondLowPass, postSecond, edgeStage, thirdTube, thirdLowPass, gainStage, fourthTube,
                       fourthLowPass, toneStack, outputHighPass, scaledBy (outputScale));
    }
    void sendValues()
    {
        boostStage.setGain (boostLevel);
        sendSharedValues();
    }
    void fixedSetup()
    {
        inputHighPass.setFrequency (inputHighPassHz);
        firstLowPass.setFrequency (firstLowPassHz);
        sharedSetup();
    }

    // For tests.
    RovaneXTGainStage& getBoostStage() { return boostStage; }

private:
    float boostLevel = 0.0f;
    OnePoleHighOutput inputHighPass;
    Tube1TableReader firstTube;
    OnePole firstLowPass;
    RovaneXTGainStage boostStage;
};

// Compiled once, in RovaneXTStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (RovaneXTAllStages)
QORBIT_EXTERN_CHAIN_OBJECT (RovaneXTBoostAllStages)

// The four tube curves, loaded off the audio thread; both channels read the
// last three.
struct RovaneXTCurves
{
    SharedCurve<Tube1TableData> first;
    SharedCurve<Tube2TableDataPCA> second, third;
    SharedCurve<Tube1TableData> fourth;

    // "RXT00TP1Output.dat", "RXT00TP2" (".meta", ".dat"), "RXT00TP3", then
    // "RXT00TP4Output.dat"; the first failure ends the loading: true only
    // when all loaded.
    bool load (const juce::File& folder);
};
