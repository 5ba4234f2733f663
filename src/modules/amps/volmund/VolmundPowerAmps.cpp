#include "modules/amps/volmund/VolmundPowerAmps.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace
{
// Fixed corners stay below Nyquist at the lowest host rates.
float belowNyquist (float hz, float rate)
{
    return std::min (hz, 0.45f * rate);
}
} // namespace

VolmundPowerAmp::VolmundPowerAmp (Amp amp)
    : prePhaseInverter (amp == Amp::c ? VolmundDesigns::prePhaseInverterC : VolmundDesigns::prePhaseInverterAB),
      presenceStage (amp == Amp::a   ? VolmundDesigns::presenceA
                     : amp == Amp::b ? VolmundDesigns::presenceB
                                     : VolmundDesigns::presenceC),
      postPresence (amp == Amp::c ? VolmundDesigns::postPresenceC : VolmundDesigns::postPresenceAB)
{
    powerTube.setFixedBias (-51.0f);
    powerTubeLast.setFixedBias (-51.0f);
    powerTube.setBiasRange (30.0f);
    transformer.setZsZp ((double) (1.0f / 45.0f));
    reset();
}

void VolmundPowerAmp::setCurves (const Tube1TableData& pi, const Tube1TableData& power, const Tube1TableData& piLast,
                                 const Tube1TableData& powerLast)
{
    phaseInverter.setTableData (pi);
    powerTube.setTableData (power);
    phaseInverterLast.setTableData (piLast);
    powerTubeLast.setTableData (powerLast);
}

void VolmundPowerAmp::setFixedBiasOf (float presence)
{
    const float fixed = (1.0f - presence) * -6.0f + -48.0f;
    powerTube.setFixedBias (fixed);
    powerTubeLast.setFixedBias (fixed);
}

void VolmundPowerAmp::setPresenceNetwork (float v)
{
    settings.presence = v;
    presenceStage.setSettings (settings);
}

void VolmundPowerAmp::setPresence (float v)
{
    setPresenceNetwork (v);
    setFixedBiasOf (v);
}

void VolmundPowerAmp::setBias (float v)
{
    biasValue = v;
    powerTube.setBias (v);
    powerTubeLast.setBias (v);
}

void VolmundPowerAmp::setSag (float v)
{
    powerTube.setSag (v);
    powerTubeLast.setSag (v);
}

void VolmundPowerAmp::setChannel (int c)
{
    settings.channel = c;
    presenceStage.setSettings (settings);
}

void VolmundPowerAmp::setSampleRate (float fs)
{
    DspBase::setSampleRate (fs);
    for (auto* t : { &sendTube, &phaseInverter, &phaseInverterLast })
        t->setSampleRate (fs);
    powerTube.setSampleRate (fs);
    powerTubeLast.setSampleRate (fs);
    transformer.setSampleRate (fs);
    transformerLast.setSampleRate (fs);
    for (auto* f : { &phaseInverterHighPass, &phaseInverterHighPassLast, &outputHighPass })
        f->setSampleRate (fs);
    outputStage.setSampleRate (fs);
    prePhaseInverter.setSampleRate (fs);
    presenceStage.setSampleRate (fs);
    postPresence.setSampleRate (fs);
    setOversamplingSampleRate (fs);
}

void VolmundPowerAmp::resetBuffer()
{
    outputStage.resetBuffer();
    prePhaseInverter.resetBuffer();
    phaseInverterHighPass.resetBuffer();
    powerTube.resetBuffer();
    transformer.resetBuffer();
    presenceStage.resetBuffer();
    postPresence.resetBuffer();
    phaseInverterHighPassLast.resetBuffer();
    powerTubeLast.resetBuffer();
    transformerLast.resetBuffer();
    outputHighPass.resetBuffer();
    resetOversamplingBuffer();
}

void VolmundPowerAmp::resetCoeffs()
{
    outputStage.resetCoeffs();
    prePhaseInverter.resetCoeffs();
    phaseInverterHighPass.resetCoeffs();
    powerTube.resetCoeffs();
    presenceStage.resetCoeffs();
    postPresence.resetCoeffs();
    phaseInverterHighPassLast.resetCoeffs();
    powerTubeLast.resetCoeffs();
    outputHighPass.resetCoeffs();
    resetOversamplingCoeffs();
}

void VolmundPowerAmp::calc()
{
    const float rate = outputHighPass.getSampleRate();
    phaseInverterHighPass.setFrequency (belowNyquist (7.2343f, rate));
    phaseInverterHighPassLast.setFrequency (belowNyquist (7.2343f, rate));
    outputHighPass.setFrequency (belowNyquist (10.0f, rate));
    sendTube.calc();
    outputStage.calc();
    prePhaseInverter.calc();
    phaseInverter.calc();
    phaseInverterHighPass.calc();
    powerTube.calc();
    transformer.calc();
    presenceStage.calc();
    postPresence.calc();
    phaseInverterLast.calc();
    phaseInverterHighPassLast.calc();
    powerTubeLast.calc();
    transformerLast.calc();
    outputHighPass.calc();
}

void VolmundPowerAmp::configureForRate (float rate, int power)
{
    presenceStage.setSettings (settings);
    setFixedBiasOf (settings.presence);
    setBias (biasValue);
    outputStage.setSampleRate (rate);
    prePhaseInverter.setSampleRate (rate);
    phaseInverterHighPass.setSampleRate (rate);
    presenceStage.setSampleRate (rate);
    postPresence.setSampleRate (rate);
    phaseInverterHighPassLast.setSampleRate (rate);
    outputHighPass.setSampleRate (rate);
    for (auto* t : { &sendTube, &phaseInverter, &phaseInverterLast })
        t->setOversampling (power);
    powerTube.setOversampling (power);
    powerTubeLast.setOversampling (power);
    transformer.setOversampling (power);
    transformerLast.setOversampling (power);
}

// Written once for one sample or a pair, or runs of them (SubSampleBlock),
// whose stages are walked as one skewed group. The feedback is computed from
// the same sub-sample: no delay in the loop.
template <class... X>
void VolmundPowerAmp::chain (X&... x)
{
    std::array<std::common_type_t<X...>, sizeof...(X)> feedback;
    through (stages (outputStage, prePhaseInverter, copyInto (feedback),
                     aside (feedback, [this] (auto&... f) { phaseInverter.process (f...); }),
                     aside (feedback, [this] (auto&... f) { phaseInverterHighPass.processHP (f...); }),
                     aside (feedback, [this] (auto&... f) { powerTube.process (f...); }),
                     aside (feedback, [this] (auto&... f) { transformer.process (f...); }),
                     aside (feedback, [this] (auto&... f) { presenceStage.process (f...); }),
                     aside (feedback, [this] (auto&... f) { postPresence.process (f...); }),
                     joinWith (feedback, [] (double& v, double f) { v -= f; }), phaseInverterLast,
                     eachSample ([this] (auto&... v) { phaseInverterHighPassLast.processHP (v...); }), powerTubeLast,
                     transformerLast, eachSample ([this] (auto&... v) { outputHighPass.processHP (v...); })),
             x...);
}

QORBIT_CHAIN_FORMS (VolmundPowerAmp)
