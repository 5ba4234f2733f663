#pragma once

#include "modules/amps/saffrane/SaffraneChannel.h"
#include "modules/amps/saffrane/SaffraneStages.h"

// The Saffrane C channel amplifiers: input stage, Gain, the tone, presence
// and master network, a saturating one-pole, the fed-back shaper and an
// output gain, the result in single precision.

class SaffraneCCleanChannel : public SaffraneChannel<SaffraneCCleanChannel>
{
public:
    auto steps()
    {
        return stages (input, gainStage, toneStack, scaledBy (0.038), saturation, preShaperHighPass, shaper,
                       outputHighPass, scaledBy (0.75), toSinglePrecision());
    }

    void calcTSPresenceMaster() { toneStack.calc(); }

    SaffraneCInput input;
    SaffraneCGain gainStage;
    SaffraneCTSPresenceMaster toneStack;
    TanhOnePoleStage<SaffraneRules::cleanC> saturation;
    FixedHighPass<20> preShaperHighPass;
    ShaperFeedbackStage<SaffraneRules::cleanCShaper> shaper;
    FixedHighPass<20> outputHighPass;
};

// Two 130 Hz high-passes ahead, a second saturating one-pole between the
// gain stage and the network.
class SaffraneCLeadChannel : public SaffraneChannel<SaffraneCLeadChannel>
{
public:
    auto steps()
    {
        return stages (firstInputHighPass, secondInputHighPass, input, gainStage, scaledBy (0.25), firstSaturation,
                       toneStack, scaledBy (0.014), secondSaturation, preShaperHighPass, shaper, outputHighPass,
                       scaledBy (1.2), toSinglePrecision());
    }

    void calcTSPresenceMaster() { toneStack.calc(); }

    FixedHighPass<130> firstInputHighPass, secondInputHighPass;
    SaffraneCInput input;
    SaffraneCGain gainStage;
    TanhOnePoleStage<SaffraneRules::leadCFirst> firstSaturation;
    SaffraneCTSPresenceMaster toneStack;
    TanhOnePoleStage<SaffraneRules::leadCSecond> secondSaturation;
    FixedHighPass<20> preShaperHighPass;
    ShaperFeedbackStage<SaffraneRules::leadCShaper> shaper;
    FixedHighPass<20> outputHighPass;
};

// The chain objects, compiled once in SaffraneChannels.cpp.
#define QORBIT_SAFFRANE_C_CHAIN_OBJECTS(X)                                                         \
    X (SaffraneCCleanChannel)                                                                      \
    X (SaffraneCLeadChannel)
QORBIT_SAFFRANE_C_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
