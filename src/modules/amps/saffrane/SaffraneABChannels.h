#pragma once

#include "modules/amps/saffrane/SaffraneABStages.h"
#include "modules/amps/saffrane/SaffraneChannel.h"

// The Saffrane A and B channel amplifiers.

namespace SaffraneRules
{
// A's lead preamp shaper on the second curve: QSLUT2 ((1.585 x - f) 20),
// f low-passed at 60 Hz.
inline constexpr FeedbackRule leadAPreamp { 1.585, 1.0, 20.0, 60.0 };
// B's clean shaper has its presence stage inside the loop, then x 0.175.
inline constexpr double cleanBAfterPresence = 0.175;
} // namespace SaffraneRules

// Volume and tone network, a saturating one-pole, master and presence, the
// fed-back shaper.
class SaffraneACleanChannel : public SaffraneChannel<SaffraneACleanChannel>
{
public:
    auto steps()
    {
        return stages (inputHighPass, gainToneStack, scaledBy (0.25), saturation, postSaturationHighPass, scaledBy (4.0),
                       masterPresence, shaper, outputHighPass, scaledBy (1.25), toSinglePrecision());
    }

    FixedHighPass<50> inputHighPass;
    SaffraneACleanGainTS gainToneStack;
    TanhOnePoleStage<SaffraneRules::cleanA> saturation;
    FixedHighPass<20> postSaturationHighPass;
    SaffraneAMasterPresence masterPresence;
    ShaperFeedbackStage<SaffraneRules::cleanAShaper> shaper;
    FixedHighPass<20> outputHighPass;
};

// The gain network, a fed-back preamp shaper on the second curve, the
// saturating one-pole, the tone stack, master and presence, the power shaper.
class SaffraneALeadChannel : public SaffraneChannel<SaffraneALeadChannel>
{
public:
    auto steps()
    {
        return stages (gainStage, preampShaper, scaledBy (5.0), postPreampHighPass, saturation, toneStack,
                       scaledBy (4.0), masterPresence, shaper, outputHighPass, scaledBy (2.0), toSinglePrecision());
    }

    SaffraneALeadGain gainStage;
    FeedbackCurveStage<QSLUT2Curve, SaffraneRules::leadAPreamp> preampShaper;
    FixedHighPass<250> postPreampHighPass;
    TanhOnePoleStage<SaffraneRules::leadA> saturation;
    SaffraneALeadTS toneStack;
    SaffraneAMasterPresence masterPresence;
    ShaperFeedbackStage<SaffraneRules::leadAShaper> shaper;
    FixedHighPass<20> outputHighPass;
};

// Gain stage, tone stack, a saturating one-pole, the shaper with the
// presence stage inside its loop, an inverting output gain and the master.
// The presence stage runs inside the shaper's step, so the parts are listed.
class SaffraneBCleanChannel : public SaffraneChannel<SaffraneBCleanChannel>
{
public:
    SaffraneBCleanChannel() { shaper.inside.stage = &presenceStage; }
    // The shaper points at this object's own presence stage.
    SaffraneBCleanChannel (const SaffraneBCleanChannel&) = delete;
    SaffraneBCleanChannel& operator= (const SaffraneBCleanChannel&) = delete;

    auto steps()
    {
        return stages (gainStage, toneStack, scaledBy (0.0003), saturation, postSaturationHighPass, shaper,
                       outputHighPass, scaledBy (-1.6), master, toSinglePrecision());
    }
    auto parts()
    {
        return std::tie (gainStage, toneStack, saturation, postSaturationHighPass, shaper, presenceStage,
                         outputHighPass, master);
    }

    SaffraneBGain gainStage;
    SaffraneBTS toneStack;
    TanhOnePoleStage<SaffraneRules::cleanB> saturation;
    FixedHighPass<20> postSaturationHighPass;
    SaffraneBPresence presenceStage;
    ShaperFeedbackStage<SaffraneRules::cleanBShaper,
                        InsideLoop<SaffraneBPresence, SaffraneRules::cleanBAfterPresence>> shaper;
    FixedHighPass<20> outputHighPass;
    SaffraneBMaster master;
};

// The presence stage after the output high-pass instead of inside the loop.
class SaffraneBLeadChannel : public SaffraneChannel<SaffraneBLeadChannel>
{
public:
    auto steps()
    {
        return stages (gainStage, toneStack, scaledBy (0.05), saturation, postSaturationHighPass, shaper,
                       outputHighPass, presenceStage, scaledBy (-0.1), master, toSinglePrecision());
    }

    SaffraneBGain gainStage;
    SaffraneBTS toneStack;
    TanhOnePoleStage<SaffraneRules::leadB> saturation;
    FixedHighPass<20> postSaturationHighPass;
    ShaperFeedbackStage<SaffraneRules::leadBShaper> shaper;
    FixedHighPass<20> outputHighPass;
    SaffraneBPresence presenceStage;
    SaffraneBMaster master;
};

// The chain objects, compiled once in SaffraneChannels.cpp.
#define QORBIT_SAFFRANE_AB_CHAIN_OBJECTS(X)                                                        \
    X (SaffraneACleanChannel)                                                                      \
    X (SaffraneALeadChannel)                                                                       \
    X (SaffraneBCleanChannel)                                                                      \
    X (SaffraneBLeadChannel)
QORBIT_SAFFRANE_AB_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
