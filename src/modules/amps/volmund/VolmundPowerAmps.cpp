/*
 * Configures the power amp's two passes, feedback and output, and keeps their shared controls
 * equal in both. The amp chosen at construction fixes which filter designs the stages use. Later,
 * sendValues hands the stored presence and bias to the stages again, so another control that must
 * survive such a resend has to be stored as well.
 */
#include "modules/amps/volmund/VolmundPowerAmps.h"

#include "modules/frame/ChainWalk.h"

#include <algorithm>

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
    // Matches setFixedBiasOf at presence 0.5: 0.5 * -6 - 48 = -51.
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
    // Presence 0 gives -54, 0.5 gives -51 and 1 gives -48.
    const float fixed = (1.0f - presence) * -6.0f + -48.0f;
    powerTube.setFixedBias (fixed);
    powerTubeLast.setFixedBias (fixed);
}

void VolmundPowerAmp::setBias (float v)
{
    // Kept so that sendValues can send it again.
    biasValue = v;
    powerTube.setBias (v);
    powerTubeLast.setBias (v);
}

void VolmundPowerAmp::setSag (float v)
{
    powerTube.setSag (v);
    powerTubeLast.setSag (v);
}

void VolmundPowerAmp::fixedSetup()
{
    // One filter's rate sets all three corners, so the three must run at the same rate.
    const float rate = outputHighPass.getSampleRate();
    phaseInverterHighPass.setFrequency (belowNyquist (7.2343f, rate));
    phaseInverterHighPassLast.setFrequency (belowNyquist (7.2343f, rate));
    outputHighPass.setFrequency (belowNyquist (10.0f, rate));
}

void VolmundPowerAmp::sendValues()
{
    presenceStage.setSettings (settings);
    // Replaces the constructor's -51 with the value for the stored presence.
    setFixedBiasOf (settings.presence);
    setBias (biasValue);
}

// The feedback is computed from the same sub-sample: no delay in the loop.
QORBIT_CHAIN_FORMS (OversampledChain<VolmundPowerAmp>)

QORBIT_CHAIN_OBJECT (VolmundPowerAmp)
