#pragma once

#include "dsp/filters/OnePole.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/StageKind.h"
#include "modules/frame/OversampledStage.h"
#include "modules/amps/volmund/VolmundStages.h"

// The Volmund power amps: after the output and pre-phase-inverter filters
// the signal takes two passes through phase inverter, high-pass, push-pull
// stage with bias and sag, and output transformer; the first (feedback)
// pass continues through the presence network and a band-pass and is
// subtracted, within the same sub-sample, before the second (output) pass.
//
// Presence and (Amp C) the voicing act at the next calc; Bias, Sag and the
// fixed bias that Presence sets act at the next sub-sample, and so belong to
// the thread that processes (the owner's live parameters).
class VolmundPowerAmp : public OversampledStage<VolmundPowerAmp>
{
public:
    enum class Amp
    {
        a,
        b,
        c
    };

    explicit VolmundPowerAmp (Amp amp);

    void setCurves (const Tube1TableData& phaseInverter, const Tube1TableData& power,
                    const Tube1TableData& phaseInverterLast, const Tube1TableData& powerLast);
    // The send stage's curve never shapes the sound: an owner may leave it out.
    void setSendCurve (const Tube1TableData& send) { sendTube.setTableData (send); }

    // Stored, and the stage's setting; the fixed bias follows at once.
    void setPresence (float v);
    // The two halves of setPresence for an owner whose threads split them:
    // the network's setting (acts at the next calc) and the fixed bias (acts
    // at the next sub-sample, on the thread that processes).
    void setPresenceNetwork (float v);
    void setFixedBiasOf (float presence);
    void setBias (float v);
    void setSag (float v);
    void setChannel (int c);
    void calcPresence() { presenceStage.calc(); }
    void calcChannel() { presenceStage.calc(); }

    float getFixedBias() const { return powerTube.getFixedBias(); }
    float getBiasOffset (bool last) const { return last ? powerTubeLast.getBiasOffset() : powerTube.getBiasOffset(); }

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void recalcOversamplingCoeffs() override { rebuildOversampling(); }

    void fillCoeffs() { presenceStage.fillCoeffs(); }
    float outputGain() const { return 0.08f; }
    void configureForRate (float rate, int power);
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    VolmundStageSettings settings;
    float biasValue = 0.5f;
    Tube1TableReader sendTube; // loaded, never on a path
    VolmundFixed1 outputStage { VolmundDesigns::outputStage };
    VolmundFixed3 prePhaseInverter;
    Tube1TableReader phaseInverter;
    OnePole phaseInverterHighPass;
    TubePP1SagBias powerTube;
    TransformerSS transformer;
    VolmundRamped4 presenceStage;
    VolmundFixed2 postPresence;
    Tube1TableReader phaseInverterLast;
    OnePole phaseInverterHighPassLast;
    TubePP1SagBias powerTubeLast;
    TransformerSS transformerLast;
    OnePole outputHighPass;
};

namespace VolmundPowerAmps
{
inline constexpr VolmundPowerAmp::Amp a = VolmundPowerAmp::Amp::a, b = VolmundPowerAmp::Amp::b, c = VolmundPowerAmp::Amp::c;
} // namespace VolmundPowerAmps

using MBMVC1PowerAmp = StageKind<VolmundPowerAmp, VolmundPowerAmps::a>;
using MBMVC2PowerAmp = StageKind<VolmundPowerAmp, VolmundPowerAmps::b>;
using MBMVC3PowerAmp = StageKind<VolmundPowerAmp, VolmundPowerAmps::c>;
