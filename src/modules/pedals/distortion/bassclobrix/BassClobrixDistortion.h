#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/pedals/distortion/bassclobrix/BassClobrixStages.h"
#include "modules/pedals/frame/ToneStackPedal.h"

// The Bass Clobrix Distortion core: the whole circuit as one oversampled
// object on the warm-up pedal frame, so that the chain's 4.7 bias has settled
// in every filter before the chain is heard. Its diode and transistor curves
// ("CXDD1", "CXDT1") are read in the constructor, in that order; without
// both the module passes its input through.
class BassClobrixDistortion : public ToneStackPedal<BassClobrixAllStages>
{
public:
    explicit BassClobrixDistortion (const juce::File& folder = CurveTableFiles::defaultFolder());
    // The service stops before the curves it plays on go.
    ~BassClobrixDistortion() override { stopService(); }

private:
    SharedCurve<Tube1TableData> diodeCurve, transistorCurve;
};
