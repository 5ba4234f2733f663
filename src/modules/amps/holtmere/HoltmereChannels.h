#pragma once

#include "dsp/filters/OnePole.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/OversampledChain.h"
#include "modules/amps/holtmere/HoltmereStages.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// The Holtmere preamps and power amps, each an oversampled object of its own
// described once by its chain. Knob setters store the settings and hand them
// to the stages; a recalc of a setting recomputes the stages that read it
// (their targets reach the audio thread through the ramped bases'
// hand-over). Bias and Sag act at the next sub-sample, on the thread that
// processes.
enum class HoltmereAmp
{
    a,
    b,
    c
};

template <class Derived>
class HoltmereChain : public OversampledChain<Derived>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true };
    void recalc (unsigned setting) { recalcReaders (*this, setting); }

    void sendValues() { sendSettings (*this, settings); }

protected:
    // A knob outside 0..1 is held to it (a negative volume would put a pole
    // in the right half-plane); a non-finite one leaves the settings as they
    // were.
    template <class F>
    void update (float v, F&& change)
    {
        if (! std::isfinite (v))
            return;
        change (settings, std::clamp (v, 0.0f, 1.0f));
        sendValues();
    }

    // Fixed corners stay below Nyquist at the lowest host rates.
    static float belowNyquist (float hz, float rate) { return std::min (hz, 0.45f * rate); }

private:
    HoltmereSettings settings;
};

// A normal path (first tube, low-pass, volume network) beside a boost path
// (first tube, low-pass, volume network, second tube, low-pass, tone stack,
// Amp A's high shelf or Amp C's pre-third-tube network), mixed and scaled.
template <HoltmereAmp amp>
class HoltmerePreAmp : public HoltmereChain<HoltmerePreAmp<amp>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    HoltmerePreAmp();

    void setNormalVolume (float v) { this->update (v, [] (auto& s, float k) { s.normalVolume = k; }); }
    void setBoostVolume (float v) { this->update (v, [] (auto& s, float k) { s.boostVolume = k; }); }
    void setBoostLow (float v) { this->update (v, [] (auto& s, float k) { s.boostLow = k; }); }
    void setBoostHigh (float v) { this->update (v, [] (auto& s, float k) { s.boostHigh = k; }); }

    // Both first tubes read the first curve.
    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second)
    {
        firstNormalTube.setTableData (first);
        firstBoostTube.setTableData (first);
        secondTube.setTableData (second);
    }

    auto steps()
    {
        const auto mix = [] (double& v, double n) { v = mixGain * (n + v); };
        if constexpr (amp == HoltmereAmp::a)
            return stages (copyInto (normal, 0.8), aside (normal, firstNormalTube), aside (normal, normalLowPass),
                           aside (normal, normalVolume), firstBoostTube, boostLowPass, boostVolume, secondTube,
                           secondLowPass, toneStack, lastStage, joinWith (normal, mix));
        else if constexpr (amp == HoltmereAmp::b)
            return stages (copyInto (normal), aside (normal, firstNormalTube), aside (normal, normalLowPass),
                           aside (normal, normalVolume), firstBoostTube, boostLowPass, boostVolume, secondTube,
                           secondLowPass, toneStack, joinWith (normal, mix));
        else
            return stages (copyInto (normal), aside (normal, firstNormalTube), aside (normal, normalLowPass),
                           aside (normal, normalVolume), firstBoostTube, boostLowPass, boostVolume, scaledBy (0.446),
                           secondTube, secondLowPass, toneStack, lastStage, joinWith (normal, mix));
    }
    void fixedSetup();

    static constexpr double mixGain = amp == HoltmereAmp::c ? 32.0 : 3.2;

private:
    using NormalVolume = HoltmereStage<std::conditional_t<amp == HoltmereAmp::b, ModSZBase1y, ModSZBase2y>>;
    using LastStage = HoltmereStage<std::conditional_t<amp == HoltmereAmp::c, SZBase1s, SZBase2s>>;

    Tube2TableReaderPCA firstNormalTube, firstBoostTube, secondTube;
    OnePole normalLowPass;
    NormalVolume normalVolume;
    OnePole boostLowPass;
    HoltmereStage<ModSZBase2y> boostVolume;
    OnePole secondLowPass;
    HoltmereStage<ModSZBase3y> toneStack;
    // Amp B has none: never on its path.
    LastStage lastStage;
    SideBranch normal;
};

// 1.59 Hz (Amp B: 15.91 Hz) high-pass, phase inverter, 15 kHz low-pass,
// tone-cut and master network, push-pull stage with sag and bias, 15 kHz
// low-pass, output transformer, 10 Hz high-pass.
template <HoltmereAmp amp>
class HoltmerePowerAmp : public HoltmereChain<HoltmerePowerAmp<amp>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    HoltmerePowerAmp();

    void setToneCut (float v) { this->update (v, [] (auto& s, float k) { s.toneCut = k; }); }
    void setMaster (float v) { this->update (v, [] (auto& s, float k) { s.master = k; }); }
    void setBias (float v)
    {
        if (std::isfinite (v))
            powerStage.setBias (std::clamp (v, 0.0f, 1.0f));
    }
    void setSag (float v)
    {
        if (std::isfinite (v))
            powerStage.setSag (std::clamp (v, 0.0f, 1.0f));
    }

    void setCurves (const Tube2TableDataPCA& inverter, const Tube2TableDataPCA& power)
    {
        phaseInverter.setTableData (inverter);
        powerStage.setTableData (power);
    }

    auto steps()
    {
        return stages (inputHighPass, phaseInverter, inverterLowPass, toneCutMaster, powerStage, powerLowPass,
                       transformer, outputHighPass);
    }
    void fixedSetup();

    // For tests: the operating point's parts.
    float getFixedBias() const { return powerStage.getFixedBias(); }
    float getBiasOffset() const { return powerStage.getBiasOffset(); }

private:
    using ToneCutMaster = HoltmereStage<std::conditional_t<amp == HoltmereAmp::c, ModSZBase2y, ModSZBase3y>>;

    OnePoleHighpass inputHighPass;
    Tube2TableReaderPCA_VinVc phaseInverter;
    OnePole inverterLowPass;
    ToneCutMaster toneCutMaster;
    TubePP2PCASagBias powerStage;
    OnePole powerLowPass;
    TransformerSS transformer;
    OnePoleHighpass outputHighPass;
};

using HoltmereAPreAmp = HoltmerePreAmp<HoltmereAmp::a>;
using HoltmereBPreAmp = HoltmerePreAmp<HoltmereAmp::b>;
using HoltmereCPreAmp = HoltmerePreAmp<HoltmereAmp::c>;
using HoltmereAPowerAmp = HoltmerePowerAmp<HoltmereAmp::a>;
using HoltmereBPowerAmp = HoltmerePowerAmp<HoltmereAmp::b>;
using HoltmereCPowerAmp = HoltmerePowerAmp<HoltmereAmp::c>;

// The chain objects, compiled once in HoltmereChannels.cpp.
#define QORBIT_HOLTMERE_CHAIN_OBJECTS(X)                                                           \
    X (HoltmerePreAmp<HoltmereAmp::a>)                                                             \
    X (HoltmerePreAmp<HoltmereAmp::b>)                                                             \
    X (HoltmerePreAmp<HoltmereAmp::c>)                                                             \
    X (HoltmerePowerAmp<HoltmereAmp::a>)                                                           \
    X (HoltmerePowerAmp<HoltmereAmp::b>)                                                           \
    X (HoltmerePowerAmp<HoltmereAmp::c>)
QORBIT_HOLTMERE_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
