#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/preamp/bass_gnarvel/GnarvelPreampParameters.h"
#include "modules/pedals/preamp/bass_gnarvel/GnarvelPreampStages.h"

// The Bass Gnarvel Preamp core: the whole circuit as one oversampled object
// on the warm-up pedal frame. Its two tube tables ("BGNT1", "BGNT2") are read
// in the constructor, in that order; without both the module passes its
// input through.
class GnarvelPreamp : public ToneStackPedal<GnarvelPreampAllStages>
{
public:
    explicit GnarvelPreamp (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The service stops before the tables it plays on go.
    ~GnarvelPreamp() override { stopService(); }

private:
    SharedCurve<Tube2TableDataPCA> firstTube, secondTube;
};
