#pragma once

#include "modules/pedals/frame/ChannelPedal.h"
#include "modules/pedals/preamp/rovane_xt/RovaneXTStages.h"

// The Rovane XT Preamp's eleven parameters: the channel pedals' frame with
// the boost switch as its channel selector, around BoostLevel (the boost
// channel's alone), Edge, Gain, Low, High and Level (both channels').
namespace RovaneXTParameters
{
enum Index
{
    onBypass,
    inputVolume,
    boostOffOn,
    boostLevel,
    edge,
    gain,
    low,
    high,
    level,
    dryWet,
    oversampling,
    count
};

inline constexpr ParameterRow knobs[] { FrameRows::knob ("BoostLevel"), FrameRows::knob ("Edge"),
                                        FrameRows::knob ("Gain"),       FrameRows::knob ("Low"),
                                        FrameRows::knob ("High"),       FrameRows::knob ("Level") };
inline constexpr auto rows = ChannelPedalParameters::rowsWith (ChannelPedalParameters::switchRow ("BoostOffOn"), knobs);
inline constexpr ParameterTable table { rows };
inline constexpr PedalLayout layout = ChannelPedalParameters::layoutOf (count);

enum Channel
{
    cleanChannel,
    boostChannel
};
} // namespace RovaneXTParameters

// The Rovane XT Preamp core: the clean channel (0) and the boost channel
// (1), each its whole circuit as one oversampled chain, on the channel pedal
// frame. Its four tube curves are read in the constructor, in this order:
// "RXT00TP1Output.dat" (the boost's first tube), "RXT00TP2", "RXT00TP3" and
// "RXT00TP4Output.dat" (one copy each, which both channels read); without
// all of them the module passes its input through.
class RovaneXTPreamp : public ChannelPedal<RovaneXTAllStages, RovaneXTBoostAllStages>
{
public:
    explicit RovaneXTPreamp (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The service stops before the tables it plays on go.
    ~RovaneXTPreamp() override { stopService(); }

    RovaneXTAllStages& clean = object<RovaneXTParameters::cleanChannel>();
    RovaneXTBoostAllStages& boost = object<RovaneXTParameters::boostChannel>();

    const RovaneXTCurves& getCurves() const { return tables; }

protected:
    void pushParameter (int index, float value) override;
    void recomputeParameter (int index, int channelIndex) override;

private:
    RovaneXTCurves tables;
};
