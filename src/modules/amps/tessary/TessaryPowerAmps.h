#pragma once

#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/StageKind.h"
#include "modules/frame/OversampledChain.h"
#include "modules/amps/tessary/TessaryStages.h"

// What the six Tessary power amps differ in.
struct TessaryPowerAmpConstants
{
    float inputHighPass;
    float interStageHighPass;
    double feedbackGain;
    float outputGain;
};

// Fourth tube, push-pull power stage with bias and sag, and global negative
// feedback through the presence network, between fixed high- and low-passes.
// Presence acts at the next calcPresence; Bias and Sag at the next sub-sample
// (the owner sets them on the thread that processes). The loop closes one
// sub-sample late, so the chain walks sample by sample.
class TessaryPowerAmp : public OversampledChain<TessaryPowerAmp>
{
public:
    explicit TessaryPowerAmp (const TessaryPowerAmpConstants& constants);

    void setCurves (const Tube1TableData& fourth, const Tube1TableData& power)
    {
        fourthTube.setTableData (fourth);
        powerStage.setTableData (power);
    }

    void setPresence (float v)
    {
        presenceValue = v;
        presenceStage.setPresence (v);
    }
    void setBias (float v)
    {
        biasValue = v;
        powerStage.setBias (v);
    }
    void setSag (float v)
    {
        sagValue = v;
        powerStage.setSag (v);
    }
    void calcPresence() { presenceStage.calc(); }

    auto parts()
    {
        return std::tie (inputHighPass, inputLowPass, feedbackHighPass, fourthTube, interStageHighPass, powerStage,
                         presenceStage, outputHighPass);
    }
    void sendValues();
    void fixedSetup();
    void onResetBuffer() { feedback[0] = feedback[1] = 0.0; }
    float outputGain() const { return constants.outputGain; }
    // One sample or a pair.
    template <class... X>
    void chain (X&... x);
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .outputGain = true, .walksRuns = false };

private:
    TessaryPowerAmpConstants constants;
    float presenceValue = 0.0f, sagValue = 0.0f, biasValue = 0.0f;
    Tube1TableReader fourthTube;
    TubePP1SagBias powerStage;
    OnePoleHighpass inputHighPass, interStageHighPass, feedbackHighPass;
    TessaryPresenceStage presenceStage;
    OnePoleHighpass outputHighPass;
    OnePoleLowpass inputLowPass;
    double feedback[2] {};
};

namespace TessaryPowerAmps
{
inline constexpr TessaryPowerAmpConstants aClean { 4.0f, 7.0f, 0.02236067977, 0.0010625f };
inline constexpr TessaryPowerAmpConstants aDrive { 4.0f, 7.0f, 0.02236067977, 0.00075f };
inline constexpr TessaryPowerAmpConstants bClean { 7.0f, 32.88f, 0.039, 0.001875f };
inline constexpr TessaryPowerAmpConstants bDrive { 7.0f, 32.88f, 0.039, 0.000625f };
inline constexpr TessaryPowerAmpConstants cClean { 4.0f, 15.0f, 0.048507125, 0.003f };
inline constexpr TessaryPowerAmpConstants cDrive { 4.0f, 15.0f, 0.048507125, 0.00105f };
} // namespace TessaryPowerAmps

using TessaryACleanPowerAmp = StageKind<TessaryPowerAmp, TessaryPowerAmps::aClean>;
using TessaryADrivePowerAmp = StageKind<TessaryPowerAmp, TessaryPowerAmps::aDrive>;
using TessaryBCleanPowerAmp = StageKind<TessaryPowerAmp, TessaryPowerAmps::bClean>;
using TessaryBDrivePowerAmp = StageKind<TessaryPowerAmp, TessaryPowerAmps::bDrive>;
using TessaryCCleanPowerAmp = StageKind<TessaryPowerAmp, TessaryPowerAmps::cClean>;
using TessaryCDrivePowerAmp = StageKind<TessaryPowerAmp, TessaryPowerAmps::cDrive>;

// Compiled once, in TessaryPowerAmps.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (TessaryPowerAmp)
