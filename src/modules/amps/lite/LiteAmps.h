#pragma once

#include "modules/amps/brisane/BrisaneCores.h"
#include "modules/amps/brisane/ChannelAmplifier.h"
#include "modules/amps/lite/LiteStages.h"

// The Lite channel amplifiers, one design: band limit, Gain network, triode,
// shaping polynomial, tone stack, coupling network, pentode, presence,
// Master and the output high-pass, with a 20 kHz band limit pair before and
// after each curve and at both ends. The channels differ in the channel
// index of their networks and five gains.
struct LiteVoice
{
    const char* name;
    int channel;
    double k1, k2, k3, k4, k5;
};

namespace LiteVoices
{
inline constexpr LiteVoice clean { "LiteAmpClean", 0, 5.0, 1.5, 120.0, 4.0, -2.75 };
inline constexpr LiteVoice crunch { "LiteAmpCrunch", 1, 1000.0, 1.05, 50.0, 4.0, -1.0 };
inline constexpr LiteVoice lead { "LiteAmpLead", 2, 6000.0, 1.05, 100.0, 2.0, -1.0 };
} // namespace LiteVoices

template <const LiteVoice& voice>
class LiteAmp : public ChannelAmplifier<LiteAmp<voice>>
{
public:
    static constexpr ChannelAmplifierTraits traits { .presenceStage = true };
    LiteAmp()
    {
        this->name = voice.name;
        gainStage.setChannel (voice.channel);
        postGain.setChannel (voice.channel);
    }

    auto steps()
    {
        return stages (limits[0], limits[1], gainStage, scaledBy (voice.k1), limits[2], limits[3], triode, shaping(),
                       limits[4], limits[5], toneStack, scaledBy (voice.k2), postGain, scaledBy (voice.k3), limits[6],
                       limits[7], pentode, limits[8], limits[9], presenceStage, master, scaledBy (voice.k4),
                       postMaster, limits[10], limits[11], scaledBy (voice.k5));
    }

    LiteGain gainStage;
    LitePostGain postGain;
    LiteTonestack toneStack;
    LitePresence presenceStage;
    BlockStartVolume master;
    LitePostMaster postMaster;
    PointSymmetric<NrmTube> triode;
    PointSymmetric<NrmPentode> pentode;
    LiteLowPass limits[12];

private:
    static auto shaping()
    {
        return eachSample (
            [] (auto&... v)
            { ((v = ((0.445770802765903 * v - 0.262760944760536) * v - 1.08150605597883) * v), ...); });
    }
};

using LiteAmpClean = LiteAmp<LiteVoices::clean>;
using LiteAmpCrunch = LiteAmp<LiteVoices::crunch>;
using LiteAmpLead = LiteAmp<LiteVoices::lead>;

// The Lite core: the three-channel frame with a Presence knob, the wet path
// amplifier (0.8 x input).
namespace LiteParameters
{
enum Index
{
    onBypass,
    channel,
    gain,
    low,
    mid,
    high,
    presence,
    master,
    oversampling,
    count
};

inline constexpr auto rows = FrameRows::amplifier (3, { FrameRows::knob ("Presence"), FrameRows::knob ("Master") });
static_assert (rows.size() == count);
inline constexpr ParameterTable table { rows };

extern const ThreeChannelAmpLayout layout;
} // namespace LiteParameters

using Lite = ThreeChannelAmpCore<LiteParameters::layout, LiteAmpClean, LiteAmpCrunch, LiteAmpLead>;

// The chain objects, compiled once in ModuleAmpLiteModel.cpp.
#define QORBIT_LITE_CHAIN_OBJECTS(X)                                                               \
    X (LiteAmpClean)                                                                               \
    X (LiteAmpCrunch)                                                                              \
    X (LiteAmpLead)
QORBIT_LITE_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
