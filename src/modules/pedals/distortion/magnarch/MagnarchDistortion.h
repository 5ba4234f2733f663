#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/distortion/magnarch/MagnarchChains.h"
#include "modules/pedals/distortion/magnarch/MagnarchParameters.h"

// The Magnarch Distortion core: three channels, each its whole circuit as
// one oversampled chain, on the pedal frame (ChannelType picks the one that
// plays; a switch warms the new chain up and crossfades to it). The knobs
// are stored in all three chains and recomputed in the playing one. Its two
// curves ("MQD00D1", channels 0 and 1, and "MQD00D2", channel 2) are read in
// the constructor; without both the module passes its input through.
class MagnarchDistortion : public PedalFrame
{
public:
    explicit MagnarchDistortion (const juce::File& folder = CurveTableFiles::defaultFolder());
    ~MagnarchDistortion() override { stopService(); }

    ObjectChannel<MagnarchDriveAllStages> drive;
    ObjectChannel<MagnarchGovernorAllStages> governor;
    ObjectChannel<MagnarchShredAllStages> shred;

protected:
    int numChannels() const override { return 3; }
    FrameChannel& channel (int index) override;
    void pushParameter (int index, float value) override;
    void recomputeParameter (int index, int channelIndex) override;

private:
    SharedCurve<Tube1TableData> firstCurve, secondCurve;
};
