#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/frame/WarmUpPedal.h"
#include "modules/pedals/fuzz/luna_crumb/LunaCrumbStages.h"

// The Luna Crumb Fuzz core: the whole circuit as one oversampled object on
// the warm-up pedal frame, its knobs Sustain, Tone and Level. Both clipping
// stages read the one diode curve "FLCD1Output.dat"; without it the module
// passes its input through.
class LunaCrumbFuzz : public WarmUpPedal<LunaCrumbAllStages>
{
public:
    explicit LunaCrumbFuzz (const juce::File& folder = CurveTableFiles::defaultFolder());

private:
    SharedCurve<Tube1TableData> diode;
};
