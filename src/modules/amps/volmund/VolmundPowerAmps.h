#pragma once

#include "dsp/filters/OnePole.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/StageKind.h"
#include "modules/frame/OversampledChain.h"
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
class VolmundPowerAmp : public OversampledChain<VolmundPowerAmp>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .outputGain = true };
    enum class Amp
    {
        a,
        b,
        c
    };

    explicit VolmundPowerAmp (Amp amp);

    void setCurves (const Tube1TableData& phaseInverter, const Tube1TableData& power,
                    const Tube1TableData& phaseInverterLast, const Tube1TableData& powerLast);
    // The send stage's curve never shapes the sound.
    void setSendCurve (const Tube1TableData& send) { sendTube.setTableData (send); }

    // Stored, and the stage's setting; the fixed bias follows at once.
    void setPresence (float v)
    {
        setPresenceNetwork (v);
        setFixedBiasOf (v);
    }
    // The two halves of setPresence for an owner whose threads split them:
    // the network's setting (acts at the next calc) and the fixed bias (acts
    // at the next sub-sample, on the thread that processes).
    void setPresenceNetwork (float v) { updatePresence ([v] (auto& s) { s.presence = v; }); }
    void setFixedBiasOf (float presence);
    void setBias (float v);
    void setSag (float v);
    void setChannel (int c) { updatePresence ([c] (auto& s) { s.channel = c; }); }
    void calcPresence() { presenceStage.calc(); }
    void calcChannel() { presenceStage.calc(); }

    float getFixedBias() const { return powerTube.getFixedBias(); }
    float getBiasOffset (bool last) const { return last ? powerTubeLast.getBiasOffset() : powerTube.getBiasOffset(); }

    auto steps()
    {
        return stages (outputStage, prePhaseInverter, copyInto (feedback), aside (feedback, phaseInverter),
                       aside (feedback, phaseInverterHighPass), aside (feedback, powerTube), aside (feedback, transformer),
                       aside (feedback, presenceStage), aside (feedback, postPresence),
                       joinWith (feedback, [] (double& v, double f) { v -= f; }), phaseInverterLast,
                       phaseInverterHighPassLast, powerTubeLast, transformerLast, outputHighPass);
    }
    void sendValues();
    void fixedSetup();
    float outputGain() const { return 0.08f; }

private:
    template <class F>
    void updatePresence (F&& change)
    {
        change (settings);
        presenceStage.setSettings (settings);
    }

    VolmundStageSettings settings;
    float biasValue = 0.5f;
    Tube1TableReader sendTube; // loaded, never on a path
    VolmundFixed1 outputStage { VolmundDesigns::outputStage };
    VolmundFixed3 prePhaseInverter;
    Tube1TableReader phaseInverter;
    OnePoleHighOutput phaseInverterHighPass;
    TubePP1SagBias powerTube;
    TransformerSS transformer;
    VolmundRamped4 presenceStage;
    VolmundFixed2 postPresence;
    Tube1TableReader phaseInverterLast;
    OnePoleHighOutput phaseInverterHighPassLast;
    TubePP1SagBias powerTubeLast;
    TransformerSS transformerLast;
    OnePoleHighOutput outputHighPass;
    SideBranch feedback;
};

namespace VolmundPowerAmps
{
inline constexpr VolmundPowerAmp::Amp a = VolmundPowerAmp::Amp::a, b = VolmundPowerAmp::Amp::b, c = VolmundPowerAmp::Amp::c;
} // namespace VolmundPowerAmps

using VolmundAPowerAmp = StageKind<VolmundPowerAmp, VolmundPowerAmps::a>;
using VolmundBPowerAmp = StageKind<VolmundPowerAmp, VolmundPowerAmps::b>;
using VolmundCPowerAmp = StageKind<VolmundPowerAmp, VolmundPowerAmps::c>;

// Compiled once, in VolmundPowerAmps.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (VolmundPowerAmp)
