#pragma once

#include "modules/pedals/frame/BiasBlendChannel.h"
#include "modules/pedals/frame/ChannelPedal.h"
#include "modules/pedals/preamp/rovane_td/RovaneTDStages.h"

// The Rovane TD Preamp's ten parameters: the channel pedals' frame around
// Gain, Bias, Low, High and Level, which both channels share.
namespace RovaneTDParameters
{
enum Index
{
    onBypass,
    inputVolume,
    channelType,
    gain,
    bias,
    low,
    high,
    level,
    dryWet,
    oversampling,
    count
};

inline constexpr ParameterRow knobs[] { FrameRows::knob ("Gain"), FrameRows::knob ("Bias"), FrameRows::knob ("Low"),
                                        FrameRows::knob ("High"), FrameRows::knob ("Level") };
inline constexpr auto rows = ChannelPedalParameters::rowsWith (2, knobs);
inline constexpr ParameterTable table { rows };
inline constexpr PedalLayout layout = ChannelPedalParameters::layoutOf (count);
} // namespace RovaneTDParameters

using RovaneTDChannel0 = BiasBlendChannel<RovaneTDEAllStages, RovaneTDEBiasAllStages>;
using RovaneTDChannel1 = BiasBlendChannel<RovaneTDAllStages, RovaneTDBiasAllStages>;

// The Rovane TD Preamp core: two channels, each a normal and a biased
// circuit blended by Bias, on the channel pedal frame. Its curves
// (RovaneTDCurves) are read in the constructor, one copy each for the two
// normal and the two biased circuits; without them the module passes its
// input through.
class RovaneTDPreamp : public ChannelPedalOf<RovaneTDChannel0, RovaneTDChannel1>
{
public:
    explicit RovaneTDPreamp (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The service stops before the tables it plays on go.
    ~RovaneTDPreamp() override { stopService(); }

    RovaneTDChannel0& channelZero = channelObject<0>();
    RovaneTDChannel1& channelOne = channelObject<1>();

    const RovaneTDCurves& getCurves() const { return tables; }

protected:
    void pushParameter (int index, float value) override;
    void recomputeParameter (int index, int channelIndex) override;
    void applyLiveParameters (int channelIndex) override;

private:
    RovaneTDCurves tables;
};
