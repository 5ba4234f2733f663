#pragma once

#include "modules/amps/brisane/ChannelAmplifier.h"

// The Brisane I channel amplifiers, and the clean channel all three amps
// share. The Brisane I lead channels: input high-pass, drive, Gain^2, the second curve, the saturating
// low-pass, tone stack, the low shelf and the fed-back third curve.

namespace BrisaneRules
{
inline constexpr FeedbackRule clean { 1.0, 0.125, 12.5, 62.5 };
inline constexpr FeedbackRule leadI { 1.0, 0.125, 12.5, 125 };
} // namespace BrisaneRules

// What tells the clean channels of the three amps apart besides the stack.
struct CleanVoice
{
    double drive;
    bool singlePrecisionOutput;
};

// The clean channel of every Brisane amp: tone stack, drive, Gain, the
// fed-back first curve, output high-pass and Master.
template <class ToneStack, const CleanVoice& voice>
class CleanChannel : public ChannelAmplifier<CleanChannel<ToneStack, voice>>
{
public:
    static constexpr ChannelAmplifierTraits traits {};
    static constexpr bool gainSquared = false;

    auto steps()
    {
        if constexpr (voice.singlePrecisionOutput)
            return stages (toneStack, scaledBy (voice.drive), gainVolume, feedback, outputHighPass, master,
                           toSinglePrecision());
        else
            return stages (toneStack, scaledBy (voice.drive), gainVolume, feedback, outputHighPass, master);
    }

    ToneStack toneStack;
    BlockStartVolume gainVolume;
    FeedbackCurveStage<QBLUT1Curve, BrisaneRules::clean> feedback;
    FixedHighPass<40> outputHighPass;
    BlockStartVolume master;
};

namespace BrisaneVoices
{
inline constexpr CleanVoice cleanI { 12.5, false };
inline constexpr CleanVoice cleanII { 12.5, true };
inline constexpr CleanVoice cleanIII { 7.5, true };
} // namespace BrisaneVoices

using BrisaneICleanChannel = CleanChannel<BrisaneICleanLeadTS, BrisaneVoices::cleanI>;

// What tells the Lead from the Lead Boost.
struct BrisaneILeadVoice
{
    int inputHighPassHz;
    int saturationHz;
};

namespace BrisaneVoices
{
inline constexpr BrisaneILeadVoice lead { 1250, 10000 };
inline constexpr BrisaneILeadVoice leadBoost { 950, 15000 };
} // namespace BrisaneVoices

template <const BrisaneILeadVoice& voice, class ToneStack>
class BrisaneILeadChannelOf : public ChannelAmplifier<BrisaneILeadChannelOf<voice, ToneStack>>
{
public:
    static constexpr ChannelAmplifierTraits traits {};
    static constexpr bool gainSquared = true;

    auto steps()
    {
        return stages (inputHighPass, scaledBy (50.0), gainVolume, driveCurve, saturation, toneStack, scaledBy (0.25),
                       lowShelf, feedback, outputHighPass, scaledBy (2.0), master, toSinglePrecision());
    }

    FixedHighPass<voice.inputHighPassHz> inputHighPass;
    BlockStartVolume gainVolume;
    QBLUT2Curve driveCurve;
    SaturatingLowPass<voice.saturationHz> saturation;
    ToneStack toneStack;
    BrisaneILowShelf lowShelf;
    FeedbackCurveStage<QBLUT3Curve, BrisaneRules::leadI> feedback;
    FixedHighPass<40> outputHighPass;
    BlockStartVolume master;
};

using BrisaneILeadChannel = BrisaneILeadChannelOf<BrisaneVoices::lead, BrisaneICleanLeadTS>;
using BrisaneILeadBoostChannel = BrisaneILeadChannelOf<BrisaneVoices::leadBoost, BrisaneILeadBoostTS>;

// The chain objects, compiled once in BrisaneChannels.cpp.
#define QORBIT_BRISANE_I_CHAIN_OBJECTS(X)                                                          \
    X (BrisaneICleanChannel)                                                                       \
    X (BrisaneILeadChannel)                                                                        \
    X (BrisaneILeadBoostChannel)
QORBIT_BRISANE_I_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
