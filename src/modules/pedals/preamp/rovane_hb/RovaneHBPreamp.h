#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/frame/ChannelPedal.h"
#include "modules/pedals/preamp/rovane_hb/RovaneHBStages.h"

// The Rovane HB Preamp's ten parameters: the channel pedals' frame around
// its clean channel's Level and its drive channel's four knobs.
namespace RovaneHBParameters
{
enum Index
{
    onBypass,
    inputVolume,
    channelType,
    cleanLevel,
    driveGain,
    driveLow,
    driveHigh,
    driveLevel,
    dryWet,
    oversampling,
    count
};

inline constexpr ParameterRow knobs[] { FrameRows::knob ("CleanLevel"), FrameRows::knob ("DriveGain"),
                                        FrameRows::knob ("DriveLow"), FrameRows::knob ("DriveHigh"),
                                        FrameRows::knob ("DriveLevel") };
inline constexpr auto rows = ChannelPedalParameters::rowsWith (2, knobs);
inline constexpr ParameterTable table { rows };
inline constexpr PedalLayout layout = ChannelPedalParameters::layoutOf (count);

enum Channel
{
    cleanChannel,
    driveChannel
};
} // namespace RovaneHBParameters

// The Rovane HB Preamp core: a clean channel (0) and a drive channel (1),
// each its whole circuit as one oversampled chain, on the channel pedal
// frame. Its four tube curves are read in the constructor, in this order:
// "RHB00TP1" (the first tube of both channels, one copy), "RHB00TP2",
// "RHB00TP3" and "RHB00TP4Output.dat"; without all four the module passes
// its input through.
class RovaneHBPreamp : public ChannelPedal<RovaneHBCleanAllStages, RovaneHBAllStages>
{
public:
    explicit RovaneHBPreamp (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The service stops before the tables it plays on go.
    ~RovaneHBPreamp() override { stopService(); }

    RovaneHBCleanAllStages& clean = object<RovaneHBParameters::cleanChannel>();
    RovaneHBAllStages& drive = object<RovaneHBParameters::driveChannel>();

protected:
    void pushParameter (int index, float value) override;
    void recomputeParameter (int index, int channelIndex) override;

private:
    SharedCurve<Tube2TableDataPCA> firstTube, secondTube, thirdTube;
    SharedCurve<Tube1TableData> fourthTube;
};
