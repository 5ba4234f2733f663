#pragma once

#include "modules/frame/ModuleFrame.h"
#include "modules/pedals/frame/PedalWetPath.h"

// Where a pedal keeps its frame parameters: on at 0, the input volume at 1,
// its own knobs, then DryWet and Oversampling; a channel selector (a
// three-channel pedal) or none.
struct PedalLayout
{
    int dryWet;
    int oversampling;
    int channel = -1;
    // Zero samples through a chain before it is heard, also after a clear
    // from outside (the second generation of pedals, and every pedal with
    // channels).
    bool warmUp = false;

    static constexpr int onBypass = 0;
    static constexpr int inputVolume = 1;
};

// The frame of every pedal: the module frame (fades, rebuild behind a fade to
// silence, warm-ups, channels) with the pedal's wet path around its channels
// (PedalWetPath). A pedal kind derives from it as from ModuleFrame: its
// channels, what its knobs reach, its curves.
class PedalFrame : public ModuleFrame
{
public:
    PedalFrame (const PedalLayout& layout, const ParameterTable& table);

    // The input meter, 0..1 (the panel's).
    float getInputMeterLevel() const { return wet.meterLevel(); }
    const PedalWetPath& getWetPath() const { return wet; }
    // Where the frame parameters are (the panel's pop-over).
    const PedalLayout& layout() const { return pedalLayout; }

protected:
    FrameWetPath* wetPath() override { return &wet; }

private:
    static ModuleFrameConfig frameConfig (const PedalLayout& layout);

    const PedalLayout pedalLayout;
    PedalWetPath wet;
};
