#pragma once

#include "modules/amps/brisane/BrisaneIChannels.h"

// The lead channel with two saturating sections, shared by the Brisane II
// and III amps: the Gain network, a drive, the first interstage network, the
// second curve and a saturating low-pass, the second interstage network, a
// drive, the second curve and a saturating low-pass again, tone stack, the
// fed-back third curve, output high-pass, an output gain, Master and a
// single-precision result.
struct TwoSectionVoice
{
    double gainDrive, interstageDrive;
    int firstCornerHz, secondCornerHz;
    double outputGain;
};

template <class GainStage, class FirstInterstage, class SecondInterstage, class ToneStack, const FeedbackRule& rule,
          const TwoSectionVoice& voice>
class TwoSectionLead
    : public ChannelAmplifier<TwoSectionLead<GainStage, FirstInterstage, SecondInterstage, ToneStack, rule, voice>>
{
public:
    static constexpr ChannelAmplifierTraits traits {};
    auto steps()
    {
        return stages (gainStage, scaledBy (voice.gainDrive), firstInterstage, firstCurve, firstSaturation,
                       secondInterstage, scaledBy (voice.interstageDrive), secondCurve, secondSaturation, toneStack,
                       feedback, outputHighPass, scaledBy (voice.outputGain), master, toSinglePrecision());
    }

    GainStage gainStage;
    FirstInterstage firstInterstage;
    SecondInterstage secondInterstage;
    QBLUT2Curve firstCurve, secondCurve;
    SaturatingLowPass<voice.firstCornerHz> firstSaturation;
    SaturatingLowPass<voice.secondCornerHz> secondSaturation;
    ToneStack toneStack;
    FeedbackCurveStage<QBLUT3Curve, rule> feedback;
    FixedHighPass<40> outputHighPass;
    BlockStartVolume master;
};
