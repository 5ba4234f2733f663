#pragma once

#include "modules/amps/saffrane/SaffraneChannel.h"
#include "modules/amps/saffrane/SaffraneStages.h"

// The Saffrane C channel amplifiers: input stage, Gain, the tone, presence
// and master network, a saturating one-pole, the fed-back shaper and an
// output gain, the result in single precision.

class JCAmpCleanV2 : public SaffraneChannel<JCAmpCleanV2>
{
public:
    auto steps()
    {
        return stages (input, gainStage, toneStack, scaledBy (0.038), saturation, preShaperHighPass, shaper,
                       outputHighPass, scaledBy (0.75), toSinglePrecision());
    }

    void calcTSPresenceMaster() { toneStack.calc(); }

    JCInput input;
    JCGain gainStage;
    JCTSPresenceMaster toneStack;
    TanhOnePoleStage<SaffraneRules::cleanC> saturation;
    FixedHighPass<20> preShaperHighPass;
    ShaperFeedbackStage<SaffraneRules::cleanCShaper> shaper;
    FixedHighPass<20> outputHighPass;
};

// Two 130 Hz high-passes ahead, a second saturating one-pole between the
// gain stage and the network.
class JCAmpLeadV2 : public SaffraneChannel<JCAmpLeadV2>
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
    JCInput input;
    JCGain gainStage;
    TanhOnePoleStage<SaffraneRules::leadCFirst> firstSaturation;
    JCTSPresenceMaster toneStack;
    TanhOnePoleStage<SaffraneRules::leadCSecond> secondSaturation;
    FixedHighPass<20> preShaperHighPass;
    ShaperFeedbackStage<SaffraneRules::leadCShaper> shaper;
    FixedHighPass<20> outputHighPass;
};

// The chain objects, compiled once in SaffraneChannels.cpp.
#define QORBIT_SAFFRANE_C_CHAIN_OBJECTS(X)                                                         \
    X (JCAmpCleanV2)                                                                               \
    X (JCAmpLeadV2)
QORBIT_SAFFRANE_C_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
